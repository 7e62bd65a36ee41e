; The boot sector of cobalt.img. The BIOS loads it at 0000:7C00 and jumps to
; it with the boot drive in DL. It loads the loader, which fills the reserved
; sectors behind it, and starts it. The fields of the BIOS parameter block are
; set by mformat when the image is made; the values here are those of a
; 1.44 MB floppy, kept so that the file reads as what it is.
;
; 8086 code throughout: the machine's processor is checked by COBALT.EXE
; itself, which must get as far as saying that it needs a 386.

        bits 16
        cpu 8086
%include "boot_layout.inc"

        org BOOT_SECTOR_ADDRESS

        jmp short start
        nop
oem_name                db "COBALT  "
bytes_per_sector        dw 512
sectors_per_cluster     db 1
reserved_sectors        dw 1 + LOADER_SECTORS
fat_count               db 2
root_entries            dw 224
total_sectors           dw 2880
media_descriptor        db 0xF0
sectors_per_fat         dw 9
sectors_per_track       dw 18
head_count              dw 2
hidden_sectors          dd 0
total_sectors_32        dd 0
drive_number            db 0
                        db 0
boot_signature          db 0x29
volume_serial           dd 0
volume_label            db "COBALT     "
file_system_type        db "FAT12   "

start:
        cli
        xor ax, ax
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov sp, BOOT_SECTOR_ADDRESS
        sti
        cld
        jmp 0:normalised            ; some BIOSes enter at 07C0:0000

normalised:
        ; The loader lies in sectors 2 onwards of cylinder 0, head 0: on a
        ; floppy and on a stick alike, wherever the BIOS puts the heads.
        mov di, READ_ATTEMPTS
read_loader:
        mov ax, 0x0200 | LOADER_SECTORS
        mov cx, 0x0002
        mov dh, 0
        mov bx, LOADER_ADDRESS
        int 0x13
        jnc loaded
        xor ax, ax                  ; reset the drive, then try again
        int 0x13
        dec di
        jnz read_loader
        mov si, disk_message
        jmp fail

loaded:
        cmp word [LOADER_ADDRESS], LOADER_MAGIC
        jne not_loader
        jmp LOADER_ADDRESS + 2      ; DL still holds the boot drive

not_loader:
        mov si, loader_message
fail:
        lodsb
        test al, al
        jz stop
        mov ah, 0x0E
        mov bx, 0x0007
        int 0x10
        jmp fail
stop:
        hlt
        jmp stop

disk_message    db "Cobalt: the boot disk cannot be read.", 13, 10, 0
loader_message  db "Cobalt: the loader is missing from this disk.", 13, 10, 0

        times 510 - ($ - $$) db 0
        dw 0xAA55
