// The shared library as a program loads it: in a child process each, with
// the environment set before the load.

#include "library/LibraryRoutines.h"
#include "library/RoutineChoice.h"
#include "library/WinnersTable.h"
#include "library/public/stricomp.h"
#include "sysinfo/MachineTag.h"
#include "tests/platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace library_test {
namespace {

template <class Function>
Function Symbol(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

// Loads the library with STRICOMP_IMPLEMENTATION set to forced (unset for
// null) and gives "name|reason|reason text|tag|stricomp("a", "B")".
std::string LoadAndDescribe(const char* forced)
{
    return platform_test::RunInChild([forced] {
        if (forced != nullptr)
            setenv("STRICOMP_IMPLEMENTATION", forced, 1);
        else
            unsetenv("STRICOMP_IMPLEMENTATION");
        void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return std::string("error: ") + dlerror();
        const int sign = Symbol<int (*)(const char*, const char*)>(library, "stricomp")("a", "B");
        return std::string(Symbol<const char* (*)()>(library, "stricomp_active_name")()) + "|" +
               std::to_string(Symbol<int (*)()>(library, "stricomp_active_reason")()) + "|" +
               Symbol<const char* (*)()>(library, "stricomp_active_reason_text")() + "|" +
               Symbol<const char* (*)()>(library, "stricomp_machine_tag")() + "|" + std::to_string(sign < 0);
    });
}

class LoadedLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sysinfo::InitializeTamborelCPUID(); }

    static std::string Expected(const char* forced)
    {
        const std::string tag = sysinfo::MachineTag();
        const library::Choice choice = library::ChooseRoutine(tag, library::SourceTreeWinners(), forced);
        return std::string(library::Routines()[choice.routine].name) + "|" + std::to_string(choice.reason) + "|" +
               library::ReasonText(choice, tag, forced) + "|" + tag + "|1";
    }
};

TEST_F(LoadedLibraryTest, ChoosesAtLoadFromThisMachinesTagAndTheEnvironment)
{
    for (const char* forced : {static_cast<const char*>(nullptr), "StrIComp_MEZ_IA32_2_d", "StrIComp_TAW_Pas_18",
                               "StrIComp_RTL", "NoSuchRoutine", "StrIComp_VEC_AVX2_1", "StrIComp_VEC_AVX512BW_1"})
        EXPECT_EQ(LoadAndDescribe(forced), Expected(forced)) << (forced != nullptr ? forced : "(unset)");
}

// The list says which routines this processor runs, as the choice decides it.
TEST_F(LoadedLibraryTest, TheListSaysWhichRoutinesRun)
{
    const std::string usable = platform_test::RunInChild([] {
        void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return std::string("error: ") + dlerror();
        const auto routineUsable = Symbol<int (*)(std::size_t)>(library, "stricomp_routine_usable");
        std::string flags;
        for (std::size_t index = 0; index <= library::Routines().size(); ++index)
            flags += std::to_string(routineUsable(index));
        return flags;
    });
    std::string expected;
    for (std::size_t index = 0; index < library::Routines().size(); ++index)
        expected += library::RoutineUsable(index, sysinfo::SystemCpuIdSource()) ? "1" : "0";
    EXPECT_EQ(usable, expected + "0");
    EXPECT_EQ(usable.substr(0, library::Routines().size() - 3), std::string(library::Routines().size() - 3, '1'));
}

TEST_F(LoadedLibraryTest, ForcedRoutineIsTheOneCalled)
{
    const std::string forced = LoadAndDescribe("StrIComp_QVR_IA32_17_b");
    EXPECT_EQ(forced.substr(0, forced.find('|')), "StrIComp_QVR_IA32_17_a");
    EXPECT_EQ(forced.substr(forced.find('|') + 1, 1), std::to_string(STRICOMP_FORCED));
}

void HostHandler(int) {}

// Loading identifies the processor under a fault guard; the host's actions
// of every guarded signal (SIGILL and SIGABRT here) and its signal stack are
// what they were, and stricomp runs in a handler.
TEST_F(LoadedLibraryTest, KeepsTheHostsSignalHandlingAndRunsInAHandler)
{
    const std::string outcome = platform_test::RunInChild([] {
        struct sigaction host{};
        host.sa_handler = HostHandler;
        sigemptyset(&host.sa_mask);
        sigaction(SIGILL, &host, nullptr);
        sigaction(SIGABRT, &host, nullptr);
        stack_t before{};
        sigaltstack(nullptr, &before);
        void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return std::string("error: ") + dlerror();
        struct sigaction after{};
        sigaction(SIGILL, nullptr, &after);
        struct sigaction abortAfter{};
        sigaction(SIGABRT, nullptr, &abortAfter);
        stack_t stackAfter{};
        sigaltstack(nullptr, &stackAfter);
        static int (*compare)(const char*, const char*) = nullptr;
        static volatile sig_atomic_t handlerResult = 7;
        compare = Symbol<int (*)(const char*, const char*)>(library, "stricomp");
        struct sigaction user{};
        user.sa_handler = [](int) { handlerResult = compare("hello", "HELLO"); };
        sigemptyset(&user.sa_mask);
        sigaction(SIGUSR1, &user, nullptr);
        raise(SIGUSR1);
        return std::string(after.sa_handler == HostHandler && abortAfter.sa_handler == HostHandler ? "handler kept" : "handler changed") + "|" +
               (stackAfter.ss_flags == before.ss_flags && stackAfter.ss_sp == before.ss_sp ? "stack kept"
                                                                                              : "stack changed") +
               "|" + std::to_string(handlerResult);
    });
    EXPECT_EQ(outcome, "handler kept|stack kept|0");
}

} // namespace
} // namespace library_test
