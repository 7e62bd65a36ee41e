/* A DOS MZ executable without relocations.
 *
 * File: the 32-byte header, then the far area (the artwork, paragraph
 * aligned), then the near segment's code, read-only data and data. In memory
 * the near segment goes on with .bss and the stack. The header gives CS and
 * SS as paragraphs from the start of the load image; the DOS loader adds the
 * load segment, so nothing in the file needs fixing up.
 *
 * The coprocessor's code (the x87 libraries) lies in .text on its own, from
 * x87_code_start to x87_code_end, so that a check can tell it apart.
 *
 * Near addresses are offsets from the near segment, which starts at 0. Far
 * addresses start at FAR_BASE, far from any near address; a far byte's
 * distance from far_area_start is its offset in the load image. */
OUTPUT_FORMAT(binary)
EXTERN(dos_start)

HEADER_BYTES = 32;
STACK_BYTES = 8192;
FAR_BASE = 0x100000;

SECTIONS
{
    .mz_header 0 : AT(0)
    {
        SHORT(0x5A4D)                       /* "MZ" */
        SHORT(__file_bytes % 512)           /* bytes in the last 512-byte page */
        SHORT((__file_bytes + 511) / 512)   /* 512-byte pages, the last one counted */
        SHORT(0)                            /* relocation entries */
        SHORT(HEADER_BYTES / 16)            /* header paragraphs */
        SHORT(__memory_paragraphs)          /* least memory needed past the load image */
        SHORT(__memory_paragraphs)          /* and no more, so a child program has room */
        SHORT(__near_paragraph)             /* SS */
        SHORT(__stack_top)                  /* SP */
        SHORT(0)                            /* checksum, unused by DOS */
        SHORT(dos_start)                    /* IP */
        SHORT(__near_paragraph)             /* CS */
        SHORT(0x1C)                         /* where the (empty) relocation table is */
        SHORT(0)                            /* overlay number */
        . = HEADER_BYTES;
    }

    .far_data FAR_BASE : AT(HEADER_BYTES)
    {
        far_area_start = .;
        *(.far_data .far_data.*)
        . = ALIGN(16);
    }
    __near_paragraph = SIZEOF(.far_data) / 16;

    .text 0 : AT(HEADER_BYTES + SIZEOF(.far_data))
    {
        *(.text.dos_start)
        x87_code_start = .;
        *libcobalt_dos_x87*.a:*(.text .text.*)
        x87_code_end = .;
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array :
    {
        __static_constructors_start = .;
        *(.init_array .init_array.* .ctors .ctors.*)
        __static_constructors_end = .;
    }
    __near_file_end = .;
    __file_bytes = HEADER_BYTES + SIZEOF(.far_data) + __near_file_end;

    .bss (NOLOAD) :
    {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    . = ALIGN(16);
    . += STACK_BYTES;
    __stack_top = .;
    __memory_paragraphs = (__stack_top - __near_file_end + 15) / 16;

    /DISCARD/ :
    {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.debug*)
        *(.got) *(.got.plt) *(.igot.plt) *(.iplt) *(.rel.*)
    }
}

ASSERT(__static_constructors_end == __static_constructors_start,
       "the DOS build runs no static constructors: give every static a constant initialiser")
ASSERT(__stack_top <= 0x10000, "code, data and stack do not fit the 64 KiB near segment")
ASSERT(__file_bytes - HEADER_BYTES <= 0x9F000, "the load image is larger than DOS memory")
