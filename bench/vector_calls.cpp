// A fixed number of calls of one routine on one pool of VectorPools.h, in
// shuffled order, for instruction counts under callgrind:
//   vector_calls names|sentences|pages strcasecmp|stricomp|SSE2|AVX2|AVX512BW|nothing CALLS
// bench/vector_callgrind.sh takes the difference of CALLS and 0 calls.

#include "VectorPools.h"
#include "modern/VectorRoutines.h"
#include "stricomp.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The driver's own cost per call: a routine that reads nothing.
[[gnu::noinline]] int Nothing(const char*, const char*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vector_calls WORKLOAD ROUTINE CALLS\n");
        return 2;
    }
    const std::map<std::string, const Pool& (*)()> pools = {
        {"names", &Names}, {"sentences", &Sentences}, {"pages", &Pages}};
    const std::map<std::string, int (*)(const char*, const char*)> routines = {
        {"strcasecmp", &strcasecmp}, {"stricomp", &stricomp},           {"SSE2", &StrIComp_VEC_SSE2_1},
        {"AVX2", &StrIComp_VEC_AVX2_1}, {"AVX512BW", &StrIComp_VEC_AVX512BW_1}, {"nothing", &Nothing}};
    if (pools.count(argv[1]) == 0 || routines.count(argv[2]) == 0) {
        std::fprintf(stderr, "unknown workload or routine\n");
        return 2;
    }
    const Pool& pool = pools.at(argv[1])();
    int (*const routine)(const char*, const char*) = routines.at(argv[2]);
    const long calls = std::atol(argv[3]);
    std::vector<std::size_t> order(pool.first.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    long negative = 0;
    for (long call = 0; call < calls; ++call) {
        const std::size_t i = order[static_cast<std::size_t>(call) % order.size()];
        negative += routine(pool.first[i].c_str(), pool.second[i].c_str()) < 0;
    }
    std::printf("%ld negative\n", negative);
    return 0;
}
