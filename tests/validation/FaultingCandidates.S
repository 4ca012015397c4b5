    .text

    .globl ValidationTestReadsAddress16
    .type ValidationTestReadsAddress16, @function
ValidationTestReadsAddress16:
    movl 16, %eax
    ret
    .size ValidationTestReadsAddress16, . - ValidationTestReadsAddress16

    .globl ValidationTestExecutesUd2
    .type ValidationTestExecutesUd2, @function
ValidationTestExecutesUd2:
    ud2
    .size ValidationTestExecutesUd2, . - ValidationTestExecutesUd2

    .section .note.GNU-stack,"",@progbits
