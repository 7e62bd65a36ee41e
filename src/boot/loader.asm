; The loader of cobalt.img: the boot sector loads it from the reserved
; sectors to 0000:7E00. It plays the part of DOS for one program: it finds
; COBALT.EXE in the root directory of the FAT12 floppy, loads it as DOS's EXEC
; does (the MZ header's sizes, its relocations, a program segment prefix, SS:SP
; and CS:IP from the header) and serves the DOS calls the program makes:
; int 21h function 09h (print a string, the processor check's message) and
; 4Ch (exit), and int 20h. Any other DOS call ends with a line on the screen.
; When the program has ended, the screen stays as the program left it and the
; first key typed after that restarts the PC.
;
; Every message goes to the screen through the video BIOS and to the first
; serial port, whose copy the tests read. 8086 code throughout, so that
; COBALT.EXE's own processor check is the one that speaks on an older PC.

        bits 16
        cpu 8086
%include "boot_layout.inc"

        org LOADER_ADDRESS

; The BIOS parameter block, in the boot sector that stays at 0000:7C00.
BPB_SECTORS_PER_CLUSTER equ BOOT_SECTOR_ADDRESS + 13
BPB_RESERVED_SECTORS    equ BOOT_SECTOR_ADDRESS + 14
BPB_FAT_COUNT           equ BOOT_SECTOR_ADDRESS + 16
BPB_ROOT_ENTRIES        equ BOOT_SECTOR_ADDRESS + 17
BPB_SECTORS_PER_FAT     equ BOOT_SECTOR_ADDRESS + 22
BPB_SECTORS_PER_TRACK   equ BOOT_SECTOR_ADDRESS + 24
BPB_HEAD_COUNT          equ BOOT_SECTOR_ADDRESS + 26

; The loader's buffers, free again once the program runs. The file is read
; whole to PROGRAM_FILE_SEGMENT, a multiple of 512 bytes, so that no sector
; read crosses a 64 KiB boundary; its program segment prefix is built in
; front of the load image, over the header that has been read by then.
ROOT_SEGMENT            equ 0x0900      ; 0000:9000, the root directory (7 KiB)
FAT_SEGMENT             equ 0x0AC0      ; 0000:AC00, the first FAT (4.5 KiB)
PROGRAM_FILE_SEGMENT    equ 0x1000

DIRECTORY_ENTRY_BYTES   equ 32
ATTRIBUTE_NOT_A_FILE    equ 0x18        ; a directory or the volume label
DELETED_ENTRY           equ 0xE5
FIRST_BAD_CLUSTER       equ 0xFF7       ; from here on: bad, or end of chain

; The MZ header's fields, as offsets into the file.
MZ_SIGNATURE            equ 0x00
MZ_LAST_PAGE_BYTES      equ 0x02
MZ_PAGES                equ 0x04
MZ_RELOCATIONS          equ 0x06
MZ_HEADER_PARAGRAPHS    equ 0x08
MZ_MIN_PARAGRAPHS       equ 0x0A
MZ_MAX_PARAGRAPHS       equ 0x0C
MZ_SS                   equ 0x0E
MZ_SP                   equ 0x10
MZ_IP                   equ 0x14
MZ_CS                   equ 0x16
MZ_RELOCATION_TABLE     equ 0x18
MZ_HEADER_BYTES         equ 0x1C
MZ_LARGEST_HEADER       equ 0x0FFF      ; paragraphs; the table must lie in one segment

PSP_PARAGRAPHS          equ 0x10
SERIAL_PORT             equ 0x3F8
SERIAL_WAIT_LIMIT       equ 0x4000      ; reads of the status before giving up on a port
WARM_BOOT_FLAG          equ 0x0472

        dw LOADER_MAGIC
        cld
        mov [boot_drive], dl
        call init_serial_port
        call init_disk
        call find_program
        call check_header
        call check_memory
        call read_program
        call apply_relocations
        call build_program_prefix
        call install_dos_services
        mov si, starting_message
        call print_string
        mov ax, [file_bytes]
        mov dx, [file_bytes + 2]
        call print_decimal
        mov si, bytes_message
        call print_line
        jmp start_program

; ---------------------------------------------------------------- the disk

init_disk:
        mov ax, [BPB_SECTORS_PER_TRACK]
        mov [sectors_per_track], ax
        mov ax, [BPB_HEAD_COUNT]
        mov [head_count], ax
        ; A stick may be served as a hard disk whose geometry is not the
        ; floppy's: take the drive's own, and its block addressing where the
        ; BIOS has it.
        mov ah, 0x41
        mov bx, 0x55AA
        mov dl, [boot_drive]
        int 0x13
        jc .geometry
        cmp bx, 0xAA55
        jne .geometry
        test cl, 1
        jz .geometry
        mov byte [use_block_addressing], 1
.geometry:
        push es
        mov ah, 0x08
        mov dl, [boot_drive]
        xor di, di
        mov es, di
        int 0x13
        pop es
        jc .done
        and cx, 0x3F
        jz .done
        mov [sectors_per_track], cx
        mov al, dh
        xor ah, ah
        inc ax
        mov [head_count], ax
.done:
        ; Where the root directory and the data area start.
        mov al, [BPB_FAT_COUNT]
        xor ah, ah
        mul word [BPB_SECTORS_PER_FAT]
        add ax, [BPB_RESERVED_SECTORS]
        mov [root_sector], ax
        mov ax, [BPB_ROOT_ENTRIES]
        mov cl, 4                       ; 16 entries a sector
        add ax, 15
        shr ax, cl
        mov [root_sectors], ax
        add ax, [root_sector]
        mov [data_sector], ax
        ret

; Reads CX sectors from sector AX on to ES:0000 (ES a multiple of 0x20) and
; leaves ES past them. A read goes at most to the end of a track and never
; across a 64 KiB boundary.
read_sectors:
        mov [read_sector], ax
        mov [read_count], cx
.next_chunk:
        cmp word [read_count], 0
        jne .chunk_size
        ret
.chunk_size:
        mov ax, es                      ; sectors to the next 64 KiB boundary
        and ax, 0x0FFF
        mov bx, 0x1000
        sub bx, ax
        mov cl, 5
        shr bx, cl
        mov cx, [read_count]
        cmp cx, bx
        jbe .within_boundary
        mov cx, bx
.within_boundary:
        mov [chunk], cx
        mov word [attempts], READ_ATTEMPTS
        cmp byte [use_block_addressing], 0
        je .by_cylinder_head_sector
        cmp word [chunk], 64
        jbe .block_attempt
        mov word [chunk], 64
.block_attempt:
        mov ax, [chunk]
        mov [packet_count], ax
        mov [packet_segment], es
        mov ax, [read_sector]
        mov [packet_sector], ax
        mov si, disk_address_packet
        mov ah, 0x42
        mov dl, [boot_drive]
        int 0x13
        jnc .chunk_read
        call reset_after_error
        jmp .block_attempt

.by_cylinder_head_sector:
        mov ax, [read_sector]
        xor dx, dx
        div word [sectors_per_track]    ; AX track, DX sector in it from 0
        mov bx, [sectors_per_track]
        sub bx, dx
        cmp [chunk], bx
        jbe .within_track
        mov [chunk], bx
.within_track:
        inc dx
        mov [chs_sector], dl
        xor dx, dx
        div word [head_count]           ; AX cylinder, DX head
        mov [chs_head], dl
        mov [chs_cylinder], ax
.chs_attempt:
        mov ax, [chs_cylinder]
        mov ch, al
        mov cl, 6
        shl ah, cl
        mov cl, [chs_sector]
        or cl, ah
        mov dh, [chs_head]
        mov dl, [boot_drive]
        mov al, [chunk]
        mov ah, 0x02
        xor bx, bx
        int 0x13
        jnc .chunk_read
        call reset_after_error
        jmp .chs_attempt

.chunk_read:
        mov ax, [chunk]
        add [read_sector], ax
        sub [read_count], ax
        mov cl, 5
        shl ax, cl
        mov bx, es
        add bx, ax
        mov es, bx
        jmp .next_chunk

; After a failed read: resets the drive for the next attempt, or gives up.
reset_after_error:
        dec word [attempts]
        jz .give_up
        xor ax, ax
        mov dl, [boot_drive]
        int 0x13
        ret
.give_up:
        mov si, disk_error_message
        jmp stop_with_message

; The sector where cluster AX starts.
cluster_sector:
        sub ax, 2
        mov bl, [BPB_SECTORS_PER_CLUSTER]
        xor bh, bh
        mul bx
        add ax, [data_sector]
        ret

; The cluster after cluster AX in its chain, from the FAT.
next_cluster:
        push ds
        mov bx, ax
        shr bx, 1
        add bx, ax                      ; 12 bits an entry: 1.5 bytes
        mov dx, FAT_SEGMENT
        mov ds, dx
        mov dx, [bx]
        pop ds
        test al, 1
        jz .even
        mov cl, 4
        shr dx, cl
.even:
        and dx, 0x0FFF
        mov ax, dx
        ret

; ------------------------------------------------------------ the program

find_program:
        mov ax, ROOT_SEGMENT
        mov es, ax
        mov ax, [root_sector]
        mov cx, [root_sectors]
        call read_sectors
        mov ax, ROOT_SEGMENT
        mov es, ax
        xor di, di
        mov dx, [BPB_ROOT_ENTRIES]
.entry:
        cmp byte [es:di], 0             ; the end of the directory
        je .missing
        cmp byte [es:di], DELETED_ENTRY
        je .next
        test byte [es:di + 11], ATTRIBUTE_NOT_A_FILE
        jnz .next
        push di
        mov si, program_name
        mov cx, 11
        repe cmpsb
        pop di
        je .found
.next:
        add di, DIRECTORY_ENTRY_BYTES
        dec dx
        jnz .entry
.missing:
        mov si, missing_message
        jmp stop_with_message
.found:
        mov ax, [es:di + 26]
        mov [first_cluster], ax
        mov ax, [es:di + 28]
        mov [file_bytes], ax
        mov ax, [es:di + 30]
        mov [file_bytes + 2], ax
        ; The first FAT, for the file's chain of clusters.
        mov ax, FAT_SEGMENT
        mov es, ax
        mov ax, [BPB_RESERVED_SECTORS]
        mov cx, [BPB_SECTORS_PER_FAT]
        call read_sectors
        ret

; Reads the file's first sector and checks its MZ header against the file.
check_header:
        cmp word [file_bytes + 2], 0
        jne .long_enough
        cmp word [file_bytes], MZ_HEADER_BYTES
        jb not_an_executable
.long_enough:
        mov ax, [first_cluster]
        cmp ax, 2
        jb not_an_executable
        call cluster_sector
        mov cx, 1
        mov bx, PROGRAM_FILE_SEGMENT
        mov es, bx
        call read_sectors
        mov ax, PROGRAM_FILE_SEGMENT
        mov es, ax
        mov ax, [es:MZ_SIGNATURE]
        cmp ax, "MZ"
        je .signed
        cmp ax, "ZM"
        jne not_an_executable
.signed:
        ; The bytes of the file that the header claims: all its pages, the
        ; last one only in part when that count is not 0.
        mov ax, [es:MZ_PAGES]
        test ax, ax
        jz not_an_executable
        mov [pages], ax
        mov bx, [es:MZ_LAST_PAGE_BYTES]
        cmp bx, 511
        ja not_an_executable
        mov cx, 512
        mul cx
        test bx, bx
        jz .whole_pages
        sub ax, 512
        sbb dx, 0
        add ax, bx
        adc dx, 0
.whole_pages:
        mov [claimed_bytes], ax
        mov [claimed_bytes + 2], dx
        ; The header: whole paragraphs, inside the file, the relocation
        ; table inside it.
        mov ax, [es:MZ_HEADER_PARAGRAPHS]
        cmp ax, (MZ_HEADER_BYTES + 15) / 16
        jb not_an_executable
        cmp ax, MZ_LARGEST_HEADER
        ja not_an_executable
        mov [header_paragraphs], ax
        mov cl, 4
        shl ax, cl                      ; header bytes
        cmp word [claimed_bytes + 2], 0
        jne .header_fits
        cmp ax, [claimed_bytes]
        ja not_an_executable
.header_fits:
        mov bx, [es:MZ_RELOCATIONS]
        mov [relocations], bx
        mov cx, [es:MZ_RELOCATION_TABLE]
        mov [relocation_table], cx
        test bx, bx
        jz .fields
        cmp bx, 0x3FFF
        ja not_an_executable
        shl bx, 1
        shl bx, 1
        add bx, cx
        jc not_an_executable
        cmp bx, ax
        ja not_an_executable
.fields:
        mov ax, [es:MZ_MIN_PARAGRAPHS]
        mov [min_paragraphs], ax
        mov ax, [es:MZ_MAX_PARAGRAPHS]
        mov [max_paragraphs], ax
        mov ax, [es:MZ_SS]
        mov [initial_ss], ax
        mov ax, [es:MZ_SP]
        mov [initial_sp], ax
        mov ax, [es:MZ_CS]
        mov [initial_cs], ax
        mov ax, [es:MZ_IP]
        mov [initial_ip], ax
        ; A file shorter than its header says is cut off.
        mov ax, [file_bytes]
        mov dx, [file_bytes + 2]
        cmp dx, [claimed_bytes + 2]
        ja .whole
        jb truncated
        cmp ax, [claimed_bytes]
        jb truncated
.whole:
        ret

not_an_executable:
        mov si, not_mz_message
        jmp stop_with_message

truncated:
        mov si, truncated_message
        call print_string
        mov ax, [file_bytes]
        mov dx, [file_bytes + 2]
        call print_decimal
        mov si, truncated_middle_message
        call print_string
        mov ax, [claimed_bytes]
        mov dx, [claimed_bytes + 2]
        call print_decimal
        mov si, truncated_end_message
        jmp stop_with_message

; Checks that the load image and the least memory the header asks for fit
; below the top of conventional memory, and sets where the memory given to
; the program ends: as much as the header allows, up to that top.
check_memory:
        int 0x12
        mov [memory_kib], ax
        mov cl, 6
        shl ax, cl
        mov [memory_top], ax            ; paragraphs
        mov ax, PROGRAM_FILE_SEGMENT
        add ax, [header_paragraphs]
        mov [load_segment], ax
        sub ax, PSP_PARAGRAPHS
        mov [prefix_segment], ax
        ; The load image's end, in paragraphs: DX:AX from the file's start.
        mov ax, [claimed_bytes]
        mov dx, [claimed_bytes + 2]
        add ax, 15
        adc dx, 0
        mov cx, 4
.to_paragraphs:
        shr dx, 1
        rcr ax, 1
        loop .to_paragraphs
        add ax, PROGRAM_FILE_SEGMENT
        adc dx, 0
        mov [image_end], ax
        mov [image_end + 2], dx
        ; The least memory: the image and the header's minimum. The file is
        ; read in whole sectors, which may go a little further.
        add ax, [min_paragraphs]
        adc dx, 0
        mov bx, [pages]
        mov cl, 5
        mov si, bx
        shl bx, cl
        mov cl, 11
        shr si, cl                      ; the high word of pages x 32
        add bx, PROGRAM_FILE_SEGMENT
        adc si, 0
        cmp si, dx
        jb .needed
        ja .sectors_further
        cmp bx, ax
        jbe .needed
.sectors_further:
        mov ax, bx
        mov dx, si
.needed:
        test dx, dx
        jnz .too_little
        cmp ax, [memory_top]
        ja .too_little
        ; What the program gets: up to its maximum, within the memory there is.
        mov ax, [image_end]
        add ax, [max_paragraphs]
        jc .all_memory
        cmp ax, [memory_top]
        jbe .allotted
.all_memory:
        mov ax, [memory_top]
.allotted:
        mov [allotted_end], ax
        ret
.too_little:
        ; Kibibytes needed, rounded up: DX:AX paragraphs + 63, over 64.
        add ax, 63
        adc dx, 0
        mov cx, 6
.to_kib:
        shr dx, 1
        rcr ax, 1
        loop .to_kib
        push dx
        push ax
        mov si, memory_message
        call print_string
        pop ax
        pop dx
        call print_decimal
        mov si, memory_middle_message
        call print_string
        mov ax, [memory_kib]
        xor dx, dx
        call print_decimal
        mov si, memory_end_message
        jmp stop_with_message

; Reads the file's sectors up to the end of the load image, one run of
; consecutive clusters at a time, to PROGRAM_FILE_SEGMENT.
read_program:
        mov ax, PROGRAM_FILE_SEGMENT
        mov es, ax
        mov ax, [pages]
        mov [sectors_left], ax
        mov ax, [first_cluster]
.run:
        cmp ax, 2                       ; the chain ends before the file does
        jb truncated
        cmp ax, FIRST_BAD_CLUSTER
        jae truncated
        mov [run_start], ax
        mov [run_last], ax
        mov word [run_clusters], 1
.extend:
        mov al, [BPB_SECTORS_PER_CLUSTER]
        xor ah, ah
        mul word [run_clusters]
        cmp ax, [sectors_left]
        jae .read
        mov ax, [run_last]
        call next_cluster
        mov [next_run], ax
        mov bx, [run_last]
        inc bx
        cmp ax, bx
        jne .read
        mov [run_last], ax
        inc word [run_clusters]
        jmp .extend
.read:
        mov al, [BPB_SECTORS_PER_CLUSTER]
        xor ah, ah
        mul word [run_clusters]
        cmp ax, [sectors_left]
        jbe .count
        mov ax, [sectors_left]
.count:
        sub [sectors_left], ax
        push ax
        mov ax, [run_start]
        call cluster_sector
        pop cx
        call read_sectors
        mov ax, [next_run]
        cmp word [sectors_left], 0
        jne .run
        ret

apply_relocations:
        mov cx, [relocations]
        jcxz .done
        mov si, [relocation_table]
        mov dx, [load_segment]
        push ds
        mov ax, PROGRAM_FILE_SEGMENT
        mov ds, ax
.entry:
        lodsw
        mov bx, ax                      ; offset
        lodsw
        add ax, dx                      ; segment, from the load image's start
        mov es, ax
        add [es:bx], dx
        loop .entry
        pop ds
.done:
        ret

build_program_prefix:
        mov es, [prefix_segment]
        xor di, di
        xor ax, ax
        mov cx, 128
        rep stosw
        mov word [es:0x00], 0x20CD      ; int 20h, where a program's return lands
        mov ax, [allotted_end]
        mov [es:0x02], ax
        mov word [es:0x0A], dos_exit    ; the terminate, break and error addresses
        mov word [es:0x0E], dos_exit
        mov word [es:0x12], dos_exit
        mov [es:0x16], es               ; no parent: its own
        mov word [es:0x2C], (environment - $$ + LOADER_ADDRESS) / 16
        mov word [es:0x50], 0x21CD      ; int 21h, retf: the far-call entry to DOS
        mov byte [es:0x52], 0xCB
        mov byte [es:0x81], 0x0D        ; an empty command tail
        ret

install_dos_services:
        cli
        mov word [0x20 * 4], terminate_service
        mov word [0x20 * 4 + 2], 0
        mov word [0x21 * 4], dos_service
        mov word [0x21 * 4 + 2], 0
        sti
        ret

start_program:
        mov bx, [load_segment]
        mov ax, bx
        add ax, [initial_cs]
        mov cx, [initial_ip]
        mov dx, [prefix_segment]
        mov si, bx
        add si, [initial_ss]
        mov di, [initial_sp]
        cli
        mov ss, si
        mov sp, di
        sti
        push ax
        push cx
        mov ds, dx
        mov es, dx
        xor ax, ax                      ; both drive letters of the command line are valid
        retf

; ------------------------------------------------------------ DOS services

dos_service:
        cmp ah, 0x09
        je print_dollar_string
        cmp ah, 0x4C
        je dos_exit
        jmp unsupported_service

; Function 09h: the string at DS:DX up to a "$".
print_dollar_string:
        push si
        push ds
        mov si, dx
.next:
        lodsb
        cmp al, "$"
        je .done
        call put_character
        jmp .next
.done:
        pop ds
        pop si
        iret

terminate_service:
        xor al, al
dos_exit:
        cli
        xor bx, bx
        mov ss, bx
        mov sp, BOOT_SECTOR_ADDRESS
        mov ds, bx
        mov es, bx
        sti
        cld
        mov [exit_status], al
        ; The screen is the program's: the note goes to the serial port only.
        mov byte [to_screen], 0
        mov si, ended_message
        call print_string
        mov al, [exit_status]
        xor ah, ah
        xor dx, dx
        call print_decimal
        mov si, ended_end_message
        call print_line
        jmp restart_on_key

unsupported_service:
        cli
        xor bx, bx
        mov ss, bx
        mov sp, BOOT_SECTOR_ADDRESS
        mov ds, bx
        mov es, bx
        sti
        cld
        mov [service], ah
        mov ax, 0x0003                  ; text mode, whatever the program left
        int 0x10
        mov si, unsupported_message
        call print_string
        mov al, [service]
        call print_hex_byte
        mov si, unsupported_end_message
        jmp stop_with_message

; ------------------------------------------------------------------ output

; A message's last part at SI, then the line's end; then the PC waits.
stop_with_message:
        call print_line
        mov byte [to_screen], 0
        mov si, restart_message
        call print_line
        ; falls through

; Keys typed before the end are dropped; the next one restarts the PC.
restart_on_key:
        mov ah, 0x01
        int 0x16
        jz .wait
        xor ah, ah
        int 0x16
        jmp restart_on_key
.wait:
        xor ah, ah
        int 0x16
        mov word [WARM_BOOT_FLAG], 0x1234
        jmp 0xFFFF:0x0000

print_line:
        call print_string
        mov al, 13
        call put_character
        mov al, 10
        jmp put_character

; The zero-terminated string at SI.
print_string:
        lodsb
        test al, al
        jz .done
        call put_character
        jmp print_string
.done:
        ret

; DX:AX in decimal.
print_decimal:
        mov cx, 10
        xor bx, bx                      ; digits pushed
.divide:
        push ax
        mov ax, dx
        xor dx, dx
        div cx                          ; high word / 10
        mov si, ax
        pop ax
        div cx                          ; (remainder:low word) / 10
        push dx
        inc bx
        mov dx, si
        mov di, ax
        or di, dx
        jnz .divide
.digit:
        pop ax
        add al, "0"
        call put_character
        dec bx
        jnz .digit
        ret

print_hex_byte:
        push ax
        mov cl, 4
        shr al, cl
        call .digit
        pop ax
        and al, 0x0F
.digit:
        add al, "0"
        cmp al, "9"
        jbe .put
        add al, "A" - "0" - 10
.put:
        jmp put_character

; AL to the serial port and, unless [to_screen] is 0, the screen. Keeps
; every register; DS may be anything.
put_character:
        push ax
        push bx
        push cx
        push dx
        push bp
        push si
        push di
        mov ah, al
        mov dx, SERIAL_PORT + 5         ; line status: room to send?
        mov cx, SERIAL_WAIT_LIMIT
.wait:
        in al, dx
        test al, 0x20
        jnz .send
        loop .wait
.send:
        mov dx, SERIAL_PORT
        mov al, ah
        out dx, al
        cmp byte [cs:to_screen], 0
        je .done
        mov ah, 0x0E
        mov bx, 0x0007
        int 0x10
.done:
        pop di
        pop si
        pop bp
        pop dx
        pop cx
        pop bx
        pop ax
        ret

; 115200 bits a second, 8 data bits, no parity, one stop bit.
init_serial_port:
        mov dx, SERIAL_PORT + 3
        mov al, 0x80                    ; the divisor latch
        out dx, al
        mov dx, SERIAL_PORT
        mov al, 1
        out dx, al
        inc dx
        xor al, al
        out dx, al
        mov dx, SERIAL_PORT + 3
        mov al, 0x03
        out dx, al
        inc dx
        out dx, al                      ; DTR and RTS
        ret

; ------------------------------------------------------------------- data

program_name            db "COBALT  EXE"
starting_message        db "Cobalt: starting COBALT.EXE, ", 0
bytes_message           db " bytes.", 0
missing_message         db "Cobalt: COBALT.EXE is not on this disk.", 0
not_mz_message          db "Cobalt: COBALT.EXE is not an MZ executable.", 0
truncated_message       db "Cobalt: COBALT.EXE is truncated: ", 0
truncated_middle_message db " bytes of the ", 0
truncated_end_message   db " its header gives.", 0
memory_message          db "Cobalt: COBALT.EXE needs ", 0
memory_middle_message   db " KiB of memory; this PC has ", 0
memory_end_message      db " KiB.", 0
disk_error_message      db "Cobalt: the boot disk cannot be read.", 0
unsupported_message     db "Cobalt: COBALT.EXE asked for DOS service ", 0
unsupported_end_message db "h, which the boot disk lacks.", 0
ended_message           db "Cobalt: COBALT.EXE ended with status ", 0
ended_end_message       db ".", 0
restart_message         db "Cobalt: a key restarts the PC.", 0

to_screen               db 1
use_block_addressing    db 0

        align 4
disk_address_packet:
                        db 16, 0
packet_count            dw 0
                        dw 0            ; offset
packet_segment          dw 0
packet_sector           dw 0, 0, 0, 0

; The program's environment: no variables, then the program's own name.
        align 16
environment             db 0
                        dw 1
                        db "A:\COBALT.EXE", 0

        align 2
boot_drive              db 0
service                 db 0
exit_status             db 0
chs_sector              db 0
chs_head                db 0
                        db 0
chs_cylinder            dw 0
sectors_per_track       dw 0
head_count              dw 0
root_sector             dw 0
root_sectors            dw 0
data_sector             dw 0
read_sector             dw 0
read_count              dw 0
chunk                   dw 0
attempts                dw 0
first_cluster           dw 0
file_bytes              dw 0, 0
claimed_bytes           dw 0, 0
pages                   dw 0
header_paragraphs       dw 0
relocations             dw 0
relocation_table        dw 0
min_paragraphs          dw 0
max_paragraphs          dw 0
initial_ss              dw 0
initial_sp              dw 0
initial_cs              dw 0
initial_ip              dw 0
memory_kib              dw 0
memory_top              dw 0
load_segment            dw 0
prefix_segment          dw 0
image_end               dw 0, 0
allotted_end            dw 0
sectors_left            dw 0
run_start               dw 0
run_last                dw 0
run_clusters            dw 0
next_run                dw 0

        times LOADER_SECTORS * 512 - ($ - $$) db 0
