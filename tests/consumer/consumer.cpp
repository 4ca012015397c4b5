// Sorts words with stricomp from C++, against the static library; prints
// the sorted words and the routine that sorted them. It has a StrIComp of
// its own, as a routine written for the benchmark would: the library's
// names stay inside it.
#include <stricomp.h>

#include <cstdint>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

extern "C" std::int32_t StrIComp(const char* first, const char* second)
{
    return stricomp(first, second);
}

int main()
{
    std::vector<std::string> words = {"delta", "Alpha", "charlie", "BRAVO", "alpha"};
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return StrIComp(a.c_str(), b.c_str()) < 0; });
    for (const std::string& word : words)
        std::cout << word << ' ';
    std::cout << "by " << stricomp_active_name() << '\n';
    return words == std::vector<std::string>{"Alpha", "alpha", "BRAVO", "charlie", "delta"} ? 0 : 1;
}
