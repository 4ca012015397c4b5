/* Exports StrIComp as an array: data, not code. */
__attribute__((visibility("default"))) unsigned char StrIComp[16] = {0xC3};
