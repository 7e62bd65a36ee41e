// Entry from DOS. The loader leaves CS:IP and SS:SP at the near segment, which
// holds code, data and stack; DS and ES still point at the PSP. The code the
// compiler generates assumes one flat segment, so DS, ES and SS all become
// the near segment before any of it runs.
#include <stdint.h>

extern "C" {
uint16_t load_image_segment;
}

// The processor check runs as plain 8086 code, so that an older processor
// gets the message instead of an invalid instruction. On an 8086 or 80186
// bits 12-15 of FLAGS are stuck at 1; on a 286 in real mode they are stuck at
// 0. A maths coprocessor is not needed: detect_coprocessor looks for one,
// once, and the wave tables are built on it if it is there, in integer
// arithmetic if not (wave_entries.cpp).
asm(R"(
    .pushsection .text.dos_start, "ax"
    .code16
    .globl dos_start
dos_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cli
    movw %ax, %ss
    movw $__stack_top, %sp
    sti

    pushfw
    popw %cx
    movw %cx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je unsupported_machine
    movw %cx, %ax
    orw $0xF000, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    pushw %cx
    popfw
    testw $0xF000, %ax
    jz unsupported_machine

    .code16gcc
    movl $__stack_top, %esp
    movw %cs, %ax
    subw $__near_paragraph, %ax
    movw %ax, %bx
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    cld
    rep stosb %al, %es:(%edi)
    movw %bx, load_image_segment
    calll measure_timer_step
    calll detect_coprocessor
    calll main
    movb $0x4C, %ah
    int $0x21

    .code16
unsupported_machine:
    movw $unsupported_message, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
    .code16gcc
    .popsection

    .pushsection .rodata.dos_start, "a"
unsupported_message:
    .ascii "Cobalt needs an 80386 processor or later.\r\n$"
    .popsection
)");
