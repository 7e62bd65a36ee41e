; A small MZ program laid out by hand, for the boot image's check: it has
; what COBALT.EXE lacks (relocations, a code segment and a stack segment of
; their own) and checks on entry that the loader set it up as DOS's EXEC
; does. It reports through int 21h function 09h, then asks for a DOS service
; that the boot disk does not offer (30h, the DOS version).

        bits 16
        cpu 8086

STACK_BYTES     equ 0x200

header:
        dw "MZ"
        dw (file_end - header) % 512
        dw (file_end - header + 511) / 512
        dw RELOCATION_COUNT
        dw (image - header) / 16
        dw STACK_BYTES / 16             ; the stack lies past the file
        dw 0xFFFF
        dw (file_end - image) / 16      ; SS
        dw STACK_BYTES                  ; SP
        dw 0
        dw entry - code                 ; IP
        dw (code - image) / 16          ; CS
        dw relocation_table - header
        dw 0
relocation_table:
        dw data_segment_operand - code, (code - image) / 16
        dw entry_pointer - data + 2, (data - image) / 16
RELOCATION_COUNT equ ($ - relocation_table) / 4
        align 16, db 0

image:
data:
loaded_message  db "probe: loaded as DOS loads a program", 13, 10, "$"
fault_message   db "probe: check "
fault_digit     db "0 failed", 13, 10, "$"
entry_pointer   dw entry - code, (code - image) / 16
        align 16, db 0

code:
; Ends with the check's number in BP when the comparison before it failed.
%macro check 1
        mov bp, %1
        jne failed
%endmacro
entry:
        mov bx, ds
        add bx, 0x10                    ; the load image follows the prefix
        cmp sp, STACK_BYTES
        check "1"
        mov ax, ds
        mov cx, es
        cmp ax, cx
        check "2"
        cmp word [0x0000], 0x20CD       ; the prefix: int 20h, an empty tail
        check "3"
        cmp word [0x0080], 0x0D00
        check "4"
        mov ax, cs
        sub ax, (code - image) / 16
        cmp ax, bx
        check "5"
        mov ax, ss
        sub ax, (file_end - image) / 16
        cmp ax, bx
        check "6"
        mov ax, bx
        add ax, (data - image) / 16
        mov cx, ax
        db 0xB8                         ; mov ax, the data segment, relocated
data_segment_operand:
        dw (data - image) / 16
        cmp ax, cx
        check "7"
        mov ds, ax
        mov ax, cs
        cmp [entry_pointer - data + 2], ax
        check "8"
        mov dx, loaded_message - data
        mov ah, 0x09
        int 0x21
        mov ah, 0x30
        int 0x21
        mov bp, "9"                     ; the call came back
failed:
        mov bx, cs
        sub bx, (code - image) / 16
        add bx, (data - image) / 16
        mov ds, bx
        mov ax, bp
        mov [fault_digit - data], al
        mov dx, fault_message - data
        mov ah, 0x09
        int 0x21
        mov ax, 0x4C01
        int 0x21
        align 16, db 0
file_end:
