// The program's version as an ELF note, the counterpart of a version
// resource: owner "DovIZuraVU", type 1, and four 32-bit words, the file
// version (major << 16 | minor, release << 16 | build) followed by the
// product version in the same layout. The section is allocated and kept
// from garbage collection, so it lands in the program's note segment.
#define DOVI_VERSION_HIGH ((DOVI_VERSION_MAJOR << 16) | DOVI_VERSION_MINOR)
#define DOVI_VERSION_LOW ((DOVI_VERSION_RELEASE << 16) | DOVI_VERSION_BUILD)

        .section .note.dovizuravu.version, "aR", @note
        .balign 4
        .long 2f - 1f           // size of the owner name, its zero included
        .long 4f - 3f           // size of the description
        .long 1                 // note type: version
1:      .asciz "DovIZuraVU"
2:      .balign 4
3:      .long DOVI_VERSION_HIGH
        .long DOVI_VERSION_LOW
        .long DOVI_VERSION_HIGH
        .long DOVI_VERSION_LOW
4:      .balign 4

        .section .note.GNU-stack, "", @progbits
