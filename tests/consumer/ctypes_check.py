"""Loads libstricomp with ctypes, as the README shows, and checks a few signs.

    python3 ctypes_check.py path/to/libstricomp.so.1
"""
import ctypes
import sys

stricomp = ctypes.CDLL(sys.argv[1])
stricomp.stricomp_active_name.restype = ctypes.c_char_p
cases = [(b"Hello", b"hELLO", 0), (b"a", b"B", -1), (b"Zb", b"AB", 1), (b"", b"A", -1)]
for first, second, sign in cases:
    result = stricomp.stricomp(first, second)
    if (result > 0) - (result < 0) != sign:
        sys.exit(f"stricomp({first!r}, {second!r}) gave {result}")
print("ctypes:", stricomp.stricomp_active_name().decode())
