/*
 * Keeps a table of CPUID register values per processor, finds one processor in it by name, and
 * reduces such a name to its letters and digits. The table is built by the first call that asks
 * for it and then shared by every caller through const references, so a lookup hands out a row of
 * the table itself and not a copy. A lookup goes through the rows in order and throws when no name
 * matches. The name reduction does not use the table and works on whatever text it is given.
 */
#include "tests/sysinfo/RecordedProcessors.h"

namespace sysinfo_test {

// Register values recorded on real processors (EAX, EBX, ECX, EDX per leaf;
// leaf 4 is sub-leaf 0), copied from the public dumps named above each row
// as collected in the project's shared CPUID data. Only leaves up to the
// highest one each processor reports are present.
const std::vector<RecordedProcessor>& RecordedProcessors()
{
    // Being local to the function, the table is built on the first call, and C++ guarantees that
    // this happens once even when threads race. Code that runs during static initialization can
    // therefore call this too. The hex number in each name is EAX of leaf 1 without its leading
    // zeros, such as 20FB1 for 0x00020FB1, so change both together. Leaves may be absent below the
    // highest one as well: the Pentium III row has no leaf 3 and no 0x8000xxxx leaves. Readers
    // must expect a missing key. A leaf listed twice in a row would silently become one map entry.
    static const std::vector<RecordedProcessor> processors = {
        // Intel Pentium M (Dothan, 6D6): anrieff/libcpuid tests/intel/ia-32/p6/dothan-pentium-m.test @ 959edc34e742
        {"Intel Pentium M (Dothan, 6D6)",
         {
             {0x00000000, {0x00000002, 0x756E6547, 0x6C65746E, 0x49656E69}},
             {0x00000001, {0x000006D6, 0x00000816, 0x00000180, 0xAFE9F9BF}},
             {0x00000002, {0x02B3B001, 0x000000F0, 0x00000000, 0x2C04307D}},
             {0x80000000, {0x80000004, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000001, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000002, {0x20202020, 0x20202020, 0x65746E49, 0x2952286C}},
             {0x80000003, {0x6E655020, 0x6D756974, 0x20295228, 0x7270204D}},
             {0x80000004, {0x7365636F, 0x20726F73, 0x30362E31, 0x007A4847}},
         }},
        // Intel Core Duo T2400 (Yonah, 6E8): anrieff/libcpuid tests/intel/ia-32/p6/yonah-core-duo-t2400.test @ 0ce318ee58db
        {"Intel Core Duo T2400 (Yonah, 6E8)",
         {
             {0x00000000, {0x0000000A, 0x756E6547, 0x6C65746E, 0x49656E69}},
             {0x00000001, {0x000006E8, 0x01020800, 0x0000C1A9, 0xBFE9FBFF}},
             {0x00000002, {0x02B3B001, 0x000000F0, 0x00000000, 0x2C04307D}},
             {0x00000004, {0x04000121, 0x01C0003F, 0x0000003F, 0x00000001}},
             {0x80000000, {0x80000008, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000001, {0x00000000, 0x00000000, 0x00000000, 0x00100000}},
             {0x80000002, {0x756E6547, 0x20656E69, 0x65746E49, 0x2952286C}},
             {0x80000003, {0x55504320, 0x20202020, 0x20202020, 0x54202020}},
             {0x80000004, {0x30303432, 0x20402020, 0x33382E31, 0x007A4847}},
             {0x80000005, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000006, {0x00000000, 0x00000000, 0x08006040, 0x00000000}},
             {0x80000008, {0x00002020, 0x00000000, 0x00000000, 0x00000000}},
         }},
        // Intel Pentium 4 2.40GHz (Northwood, F27): InstLatx64/InstLatx64 GenuineIntel/GenuineIntel0000F27_P4_Nortwood_CPUID.txt @ ddff8a9210c9
        {"Intel Pentium 4 2.40GHz (Northwood, F27)",
         {
             {0x00000000, {0x00000002, 0x756E6547, 0x6C65746E, 0x49656E69}},
             {0x00000001, {0x00000F27, 0x00010809, 0x00004400, 0xBFEBFBFF}},
             {0x00000002, {0x665B5101, 0x00000000, 0x00000000, 0x007B7040}},
             {0x80000000, {0x80000004, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000001, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000002, {0x20202020, 0x20202020, 0x20202020, 0x6E492020}},
             {0x80000003, {0x286C6574, 0x50202952, 0x69746E65, 0x52286D75}},
             {0x80000004, {0x20342029, 0x20555043, 0x30342E32, 0x007A4847}},
         }},
        // Intel Pentium III 450 (Katmai, 673): InstLatx64/InstLatx64 GenuineIntel/GenuineIntel0000673_P3_Katmai_CPUID.txt @ ddff8a9210c9
        {"Intel Pentium III 450 (Katmai, 673)",
         {
             {0x00000000, {0x00000003, 0x756E6547, 0x6C65746E, 0x49656E69}},
             {0x00000001, {0x00000673, 0x00000000, 0x00000000, 0x0387F9FF}},
             {0x00000002, {0x03020101, 0x00000000, 0x00000000, 0x0C040843}},
         }},
        // AMD Athlon 64 X2 3800+ (Manchester, 20FB1): InstLatx64/InstLatx64 AuthenticAMD/AuthenticAMD0020FB1_K8_Manchester_CPUID.txt @ ddff8a9210c9
        {"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)",
         {
             {0x00000000, {0x00000001, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x00000001, {0x00020FB1, 0x00020800, 0x00000001, 0x178BFBFF}},
             {0x80000000, {0x80000018, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x80000001, {0x00020FB1, 0x00000150, 0x00000003, 0xE3D3FBFF}},
             {0x80000002, {0x20444D41, 0x6C687441, 0x74286E6F, 0x3620296D}},
             {0x80000003, {0x32582034, 0x61754420, 0x6F43206C, 0x50206572}},
             {0x80000004, {0x65636F72, 0x726F7373, 0x30383320, 0x00002B30}},
             {0x80000005, {0xFF08FF08, 0xFF20FF20, 0x40020140, 0x40020140}},
             {0x80000006, {0x00000000, 0x42004200, 0x02008140, 0x00000000}},
             {0x80000008, {0x00003028, 0x00000000, 0x00000001, 0x00000000}},
         }},
        // AMD Athlon 64 2800+ (ClawHammer, F4A): anrieff/libcpuid tests/amd/k8/amd-athlon-64-processor-2800+.test @ 87bc7194607f
        {"AMD Athlon 64 2800+ (ClawHammer, F4A)",
         {
             {0x00000000, {0x00000001, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x00000001, {0x00000F4A, 0x00000800, 0x00000000, 0x078BFBFF}},
             {0x80000000, {0x80000018, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x80000001, {0x00000F4A, 0x00000106, 0x00000000, 0xE1D3FBFF}},
             {0x80000002, {0x20444D41, 0x6C687441, 0x74286E6F, 0x3620296D}},
             {0x80000003, {0x72502034, 0x7365636F, 0x20726F73, 0x30303832}},
             {0x80000004, {0x0000002B, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000005, {0xFF08FF08, 0xFF20FF20, 0x40020140, 0x40020140}},
             {0x80000006, {0x00000000, 0x42004200, 0x02008140, 0x00000000}},
             {0x80000008, {0x00003028, 0x00000000, 0x00000000, 0x00000000}},
         }},
        // AMD Ryzen 7 1800X (Summit Ridge, 800F11): anrieff/libcpuid tests/amd/zen/amd-ryzen-7-1800x-eight-core-processor.test @ 790c067401a4
        {"AMD Ryzen 7 1800X (Summit Ridge, 800F11)",
         {
             {0x00000000, {0x0000000D, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x00000001, {0x00800F11, 0x00100800, 0x7ED8320B, 0x178BFBFF}},
             {0x00000002, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
             {0x00000004, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000000, {0x8000001F, 0x68747541, 0x444D4163, 0x69746E65}},
             {0x80000001, {0x00800F11, 0x20000000, 0x35C233FF, 0x2FD3FBFF}},
             {0x80000002, {0x20444D41, 0x657A7952, 0x2037206E, 0x30303831}},
             {0x80000003, {0x69452058, 0x2D746867, 0x65726F43, 0x6F725020}},
             {0x80000004, {0x73736563, 0x2020726F, 0x20202020, 0x00202020}},
             {0x80000005, {0xFF40FF40, 0xFF40FF40, 0x20080140, 0x40040140}},
             {0x80000006, {0x26006400, 0x66006400, 0x02006140, 0x00808140}},
             {0x80000008, {0x00003030, 0x00000007, 0x0000400F, 0x00000000}},
         }},
        // VIA Nano L3050 (Isaiah CNB, 6F8): InstLatx64/InstLatx64 CentaurHauls/CentaurHauls00006F8_CNB_Isaiah_CPUID.txt @ ddff8a9210c9
        {"VIA Nano L3050 (Isaiah CNB, 6F8)",
         {
             {0x00000000, {0x0000000A, 0x746E6543, 0x736C7561, 0x48727561}},
             {0x00000001, {0x000006F8, 0x00010800, 0x008863A9, 0xAFC9FBFF}},
             {0x00000002, {0x02B3B001, 0x00000000, 0x00000000, 0x2C04307D}},
             {0x80000000, {0x80000008, 0x00000000, 0x00000000, 0x00000000}},
             {0x80000001, {0x00000000, 0x00000000, 0x00000001, 0x20100800}},
             {0x80000002, {0x20202020, 0x20202020, 0x20202020, 0x20202020}},
             {0x80000003, {0x20202020, 0x20202020, 0x41495620, 0x6E614E20}},
             {0x80000004, {0x334C206F, 0x40303530, 0x30303831, 0x007A484D}},
             {0x80000005, {0x00000000, 0x08800880, 0x40100140, 0x40100140}},
             {0x80000006, {0x00000000, 0x00000000, 0x04008140, 0x00000000}},
             {0x80000008, {0x00003024, 0x00000000, 0x00000000, 0x00000000}},
         }},
    };
    // The reference stays valid until static objects are destroyed at program exit, and since the
    // vector is const its rows never move. Callers may keep pointers or references to single rows.
    return processors;
}

// The match is exact and case-sensitive over the whole name, including the part in parentheses:
// "Intel Pentium M" alone finds nothing, while "Intel Pentium M (Dothan, 6D6)" finds the first
// row. The returned reference points into the shared table and lives as long as it does.
const RecordedProcessor& RecordedProcessorNamed(std::string_view name)
{
    // Iterating by reference matters here: with a copy as the loop variable, the function would
    // return a reference to an object that ends with the loop step.
    for (const RecordedProcessor& processor : RecordedProcessors()) {
        // The first match wins, so a second row with the same name could never be reached. Names
        // in the table have to be unique.
        if (processor.name == name)
            return processor;
    }
    // An unknown or empty name ends here, so a misspelt name stops the test with the name in the
    // message instead of running it on the wrong data. The view is turned into a std::string first
    // because the text is joined with +.
    throw std::out_of_range("no recorded processor " + std::string(name));
}

// Different names can give the same result, because everything but letters and digits is lost:
// "3800+" and "3800" both become "3800". Names that differ only in spaces or punctuation would
// clash where test names must be unique. Text without any letter or digit gives an empty string.
std::string ProcessorTestName(std::string_view name)
{
    std::string testName;
    // The ranges are spelled out instead of calling std::isalnum, whose answer depends on the
    // locale and which is undefined for negative char values. Bytes outside ASCII are dropped, as
    // is the underscore. "AMD Athlon 64 X2 3800+ (Manchester, 20FB1)" becomes
    // "AMDAthlon64X23800Manchester20FB1", with case and order kept.
    for (const char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            testName += c;
    return testName;
}

} // namespace sysinfo_test
