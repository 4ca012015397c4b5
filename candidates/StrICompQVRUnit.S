/* QVR family, hand-written copies: IA32_10, IA32_15, IA32_16, IA32_17 and
 * IA32_18 in their four alignment copies, with the module's five fillers, in
 * the module's code order.
 *
 * All fold both bytes through the family's table (QVRUpperCaseTable, a
 * pointer to 256 bytes) and return exactly -1, 0 or +1. The comparison step
 * at a position: u1 = T[c1] in al, u2 = T[c2] in cl; unequal goes to the
 * decision; equal advances both pointers, then tests u1 for 0 and after it
 * u2, which only decides whether to go on. No byte beyond either terminator
 * is read, since equal folded bytes are zero only at the common end. */

#include "candidates/AlignmentCopy.inc"

/* The decision after a difference; the flags are those of cmpb %cl, %al. */
.macro QVR_DECISION
    ja .Labove\@
    movl $-1, %eax
    ret
.Labove\@:
    movl $1, %eax
    ret
.endm

/* The lookups with the table address held in rdx: u1 in al, u2 in cl. */
.macro QVR_LOOKUP
    movzbl (%rdi), %eax
    movzbl (%rdx,%rax), %eax
    movzbl (%rsi), %ecx
    movzbl (%rdx,%rcx), %ecx
.endm

/* After equal folded bytes (IA32_10, IA32_15): the advance and the end
 * tests, whose back branch returns to \compare. */
.macro QVR_ADVANCE_AND_END_TESTS compare
    incq %rdi
    incq %rsi
    testb %al, %al
    jz .Lequal\@
    testb %cl, %cl
    jnz \compare
.Lequal\@:
    xorl %eax, %eax
    ret
.endm

/* IA32_10: the table address for String2's bytes is held in r8; the one for
 * String1's bytes is fetched again at every position. Equal bytes branch
 * forward to the advance and the end tests, whose back branch returns to the
 * top; a difference falls through into the decision. */
.macro QVR_IA32_10 name, offset
    COPY_BEGIN \name, \offset
    movq QVRUpperCaseTable(%rip), %r8
.Lcompare\@:
    movq QVRUpperCaseTable(%rip), %rdx
    movzbl (%rdi), %eax
    movzbl (%rdx,%rax), %eax
    movzbl (%rsi), %ecx
    movzbl (%r8,%rcx), %ecx
    cmpb %cl, %al
    je .Ladvance\@
    QVR_DECISION
.Ladvance\@:
    QVR_ADVANCE_AND_END_TESTS .Lcompare\@
    COPY_END \name
.endm

/* IA32_15: IA32_10 with the table address fetched once for both strings, and
 * no-ops after the decision that are never executed: they put the advance
 * step, the target of the branch on equal bytes, 48 bytes after the entry.
 * The x86-64 code before it is shorter than the IA-32 original, so the
 * placement, not the count of seven, decides how many there are (.org
 * fails the build should the code ever outgrow it). */
.macro QVR_IA32_15 name, offset
    COPY_BEGIN \name, \offset
    movq QVRUpperCaseTable(%rip), %rdx
.Lcompare\@:
    QVR_LOOKUP
    cmpb %cl, %al
    je .Ladvance\@
    QVR_DECISION
    .org \name + 48, 0x90
.Ladvance\@:
    QVR_ADVANCE_AND_END_TESTS .Lcompare\@
    COPY_END \name
.endm

/* One position of the fall-through loops (table address in rdx): the
 * comparison, the forward branch on a difference, the advance and the test
 * of u1; the caller adds the test of u2. */
.macro QVR_POSITION decide, equal
    QVR_LOOKUP
    cmpb %cl, %al
    jne \decide
    incq %rdi
    incq %rsi
    testb %al, %al
    jz \equal
.endm

/* IA32_16, IA32_17 and IA32_18: the table address fetched once; equal bytes
 * fall straight through to the advance and the end tests, a difference
 * branches forward to the decision. One, two or three positions per
 * iteration; the back branch follows the last one. */
.macro QVR_FALL_THROUGH name, offset, positions
    COPY_BEGIN \name, \offset
    movq QVRUpperCaseTable(%rip), %rdx
.Lcompare\@:
    .rept \positions - 1
    QVR_POSITION .Ldecide\@, .Lequal\@
    testb %cl, %cl
    jz .Lequal\@
    .endr
    QVR_POSITION .Ldecide\@, .Lequal\@
    testb %cl, %cl
    jnz .Lcompare\@
.Lequal\@:
    xorl %eax, %eax
    ret
.Ldecide\@:
    QVR_DECISION
    COPY_END \name
.endm

.macro QVR_IA32_16 name, offset
    QVR_FALL_THROUGH \name, \offset, 1
.endm

.macro QVR_IA32_17 name, offset
    QVR_FALL_THROUGH \name, \offset, 2
.endm

.macro QVR_IA32_18 name, offset
    QVR_FALL_THROUGH \name, \offset, 3
.endm

    .section .text.sorted.dovi.1qvr.2,"axR",@progbits

    QVR_IA32_10 StrIComp_QVR_IA32_10_a, 12
    QVR_IA32_10 StrIComp_QVR_IA32_10_b, 4
    FILLER QVR_Filler_1
    QVR_IA32_10 StrIComp_QVR_IA32_10_c, 0
    QVR_IA32_10 StrIComp_QVR_IA32_10_d, 8

    QVR_IA32_15 StrIComp_QVR_IA32_15_a, 0
    QVR_IA32_15 StrIComp_QVR_IA32_15_b, 4
    QVR_IA32_15 StrIComp_QVR_IA32_15_c, 8
    QVR_IA32_15 StrIComp_QVR_IA32_15_d, 12

    QVR_IA32_16 StrIComp_QVR_IA32_16_a, 0
    QVR_IA32_16 StrIComp_QVR_IA32_16_b, 8
    FILLER QVR_Filler_2
    QVR_IA32_16 StrIComp_QVR_IA32_16_c, 4
    QVR_IA32_16 StrIComp_QVR_IA32_16_d, 12

    QVR_IA32_17 StrIComp_QVR_IA32_17_a, 4
    QVR_IA32_17 StrIComp_QVR_IA32_17_b, 8
    QVR_IA32_17 StrIComp_QVR_IA32_17_c, 12
    QVR_IA32_17 StrIComp_QVR_IA32_17_d, 0

    QVR_IA32_18 StrIComp_QVR_IA32_18_a, 4
    FILLER QVR_Filler_3
    QVR_IA32_18 StrIComp_QVR_IA32_18_b, 8
    FILLER QVR_Filler_4
    QVR_IA32_18 StrIComp_QVR_IA32_18_c, 12
    FILLER QVR_Filler_5
    QVR_IA32_18 StrIComp_QVR_IA32_18_d, 0

    .section .note.GNU-stack,"",@progbits
