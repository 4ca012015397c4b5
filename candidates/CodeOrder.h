/* Code order of the field's routines, for the C++ and the assembly files.
 *
 * The linker places the sections named .text.sorted.* sorted by name, so
 * the name of the section a routine lies in fixes its place:
 *
 *     .text.sorted.dovi.<module>.<part>
 *
 * <module> (DOVI_MODULE_<family> below) is the module's place in the layout
 * and its family. <part> orders the routines within a module: its
 * initialisation routine, its portable copies and fillers, its hand-written
 * copies and fillers, its finalisation routine. Within one section the
 * routines keep the order of the field table: all portable copies come from
 * one C++ file compiled with -fno-toplevel-reorder, all hand-written ones
 * from one assembly file, each expanding the table row by row.
 *
 * Plain preprocessor definitions only: the assembly files include this too. */

#pragma once

#define DOVI_MODULE_RTL 0rtl
#define DOVI_MODULE_QVR 1qvr
#define DOVI_MODULE_MEZ 2mez
#define DOVI_MODULE_TAW 3taw

#define DOVI_PART_INITIALIZATION 0
#define DOVI_PART_PORTABLE 1
#define DOVI_PART_HAND_WRITTEN 2
#define DOVI_PART_FINALIZATION 3
