/* MEZ family, hand-written copies: IA32_1, IA32_2, IA32_3 and IA32_4 in their
 * four alignment copies, with the one filler that sits between the second
 * and third copies of IA32_3, in the module's code order.
 *
 * All four walk with a single moving address: rsi moves along String2 and
 * String1's byte is read at the distance d = String1 - String2 (rdi), kept
 * as a full 64-bit value, since two strings in this address space may lie
 * more than 4 GiB apart. Each first tests for the same pointer, reading
 * nothing then, and tests the raw bytes before folding: equal raw bytes end
 * the walk only when they are the terminator; unequal ones are folded,
 * and folded bytes that are equal are two forms of one letter, so neither
 * string has ended. No byte beyond either terminator is read.
 *
 * Arithmetic folding: c is a lower-case letter when (c + 0x9F) mod 256, the
 * same as (c - 0x61) mod 256, is below 26; cmpb $26 on that low byte leaves
 * exactly this in the borrow, and cmovb takes the value lowered by 0x20,
 * without a branch. */

#include "candidates/AlignmentCopy.inc"

/* Lowers \value (32 bits; \value64 is the same register) by 0x20 when the
 * low byte \biased, its byte plus 0x9F, is below 26; \lowered is scratch. */
.macro LOWER_WHEN_BIASED_BELOW_26 biased, value, value64, lowered
    leal -0x20(\value64), \lowered
    cmpb $26, \biased
    cmovbl \lowered, \value
.endm

/* Folding steps of the sign algorithms: c1 in eax and c2 in ecx, folded in place. */
.macro FOLD_BY_ARITHMETIC
    leal -0x61(%rax), %edx
    LOWER_WHEN_BIASED_BELOW_26 %dl, %eax, %rax, %r8d
    leal -0x61(%rcx), %edx
    LOWER_WHEN_BIASED_BELOW_26 %dl, %ecx, %rcx, %r8d
.endm

.macro FOLD_BY_TABLE
    leaq MEZUpperCaseTable(%rip), %rdx
    movzbl (%rdx,%rax), %eax
    movzbl (%rdx,%rcx), %ecx
.endm

/* IA32_1 and IA32_2: -1/0/+1, the sign formed without a branch from the
 * borrow of the folded byte comparison (all ones or zero, then bit 0 set). */
.macro MEZ_SIGN_LOOP name, offset, fold
    COPY_BEGIN \name, \offset
    cmpq %rsi, %rdi
    je .Lequal\@
    subq %rsi, %rdi
    jmp .Lcompare\@
.Ladvance\@:
    incq %rsi
.Lcompare\@:
    movzbl (%rsi,%rdi), %eax
    movzbl (%rsi), %ecx
    cmpb %cl, %al
    jne .Lfold\@
    testb %al, %al
    jnz .Ladvance\@
.Lequal\@:
    xorl %eax, %eax
    ret
.Lfold\@:
    \fold
    cmpb %cl, %al
    je .Ladvance\@
    sbbl %eax, %eax
    orl $1, %eax
    ret
    COPY_END \name
.endm

/* Difference steps: c1 in eax and c2 in ecx to r = folded(c1) - folded(c2)
 * in eax. The arithmetic one adds the bias 0x9F to both widened bytes, takes
 * 0x20 off a lower-case one, and subtracts: the bias cancels and is never
 * removed on its own. */
.macro DIFFERENCE_BY_ARITHMETIC
    addl $0x9F, %eax
    addl $0x9F, %ecx
    LOWER_WHEN_BIASED_BELOW_26 %al, %eax, %rax, %edx
    LOWER_WHEN_BIASED_BELOW_26 %cl, %ecx, %rcx, %edx
    subl %ecx, %eax
.endm

.macro DIFFERENCE_BY_TABLE
    FOLD_BY_TABLE
    subl %ecx, %eax
.endm

/* IA32_3 and IA32_4: the difference of the folded bytes, the reference's own
 * result. Both bytes are read and the address advanced before any test. */
.macro MEZ_DIFFERENCE_LOOP name, offset, difference
    COPY_BEGIN \name, \offset
    cmpq %rsi, %rdi
    je .Lequal\@
    subq %rsi, %rdi
.Lcompare\@:
    movzbl (%rsi,%rdi), %eax
    movzbl (%rsi), %ecx
    incq %rsi
    cmpb %cl, %al
    jne .Ldiffer\@
    testb %al, %al
    jnz .Lcompare\@
.Lequal\@:
    xorl %eax, %eax
    ret
.Ldiffer\@:
    \difference
    jz .Lcompare\@
    ret
    COPY_END \name
.endm

.macro MEZ_IA32_1 name, offset
    MEZ_SIGN_LOOP \name, \offset, FOLD_BY_ARITHMETIC
.endm

.macro MEZ_IA32_2 name, offset
    MEZ_SIGN_LOOP \name, \offset, FOLD_BY_TABLE
.endm

.macro MEZ_IA32_3 name, offset
    MEZ_DIFFERENCE_LOOP \name, \offset, DIFFERENCE_BY_ARITHMETIC
.endm

.macro MEZ_IA32_4 name, offset
    MEZ_DIFFERENCE_LOOP \name, \offset, DIFFERENCE_BY_TABLE
.endm

    .section .text.sorted.dovi.2mez.2,"axR",@progbits

    MEZ_IA32_1 StrIComp_MEZ_IA32_1_a, 8
    MEZ_IA32_1 StrIComp_MEZ_IA32_1_b, 4
    MEZ_IA32_1 StrIComp_MEZ_IA32_1_c, 0
    MEZ_IA32_1 StrIComp_MEZ_IA32_1_d, 12

    MEZ_IA32_2 StrIComp_MEZ_IA32_2_a, 8
    MEZ_IA32_2 StrIComp_MEZ_IA32_2_b, 12
    MEZ_IA32_2 StrIComp_MEZ_IA32_2_c, 0
    MEZ_IA32_2 StrIComp_MEZ_IA32_2_d, 4

    MEZ_IA32_3 StrIComp_MEZ_IA32_3_a, 8
    MEZ_IA32_3 StrIComp_MEZ_IA32_3_b, 0
    FILLER MEZ_Filler_4
    MEZ_IA32_3 StrIComp_MEZ_IA32_3_c, 12
    MEZ_IA32_3 StrIComp_MEZ_IA32_3_d, 4

    MEZ_IA32_4 StrIComp_MEZ_IA32_4_a, 12
    MEZ_IA32_4 StrIComp_MEZ_IA32_4_b, 8
    MEZ_IA32_4 StrIComp_MEZ_IA32_4_c, 4
    MEZ_IA32_4 StrIComp_MEZ_IA32_4_d, 0

    .section .note.GNU-stack,"",@progbits
