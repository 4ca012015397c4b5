#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <stdexcept>

namespace registry {
namespace {

CandidateFunction current = nullptr;

} // namespace

int EntryCount()
{
    return static_cast<int>(Entries().size());
}

CandidateFunction CurrentCandidate()
{
    return current;
}

void SelectCandidate(int index)
{
    if (index < 0 || index >= EntryCount())
        throw std::runtime_error("Invalid Function Number");
    current = Entries()[static_cast<std::size_t>(index)].function;
}

char AlignmentDigit(CandidateFunction function)
{
    const auto address = reinterpret_cast<std::uintptr_t>(function);
    return "0123456789ABCDEF"[address & 0xF];
}

} // namespace registry
