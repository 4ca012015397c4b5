// The shared library as a program loads it: in a child process each, with
// the environment set before the load.

#include "library/LibraryRoutines.h"
#include "library/RoutineChoice.h"
#include "library/SourceTreeWinners.h"
#include "library/public/stricomp.h"
#include "sysinfo/MachineTag.h"
#include "tests/platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <vector>

namespace library_test {
namespace {

// The caller supplies the function's type and nothing checks it against the library's own
// definition, so a signature changed in the public header has to be changed at each call here by
// hand.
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
        // Unsetting matters as much as setting: a value present in the environment the tests were
        // started from would otherwise decide the choice in the child.
        if (forced != nullptr)
            setenv("STRICOMP_IMPLEMENTATION", forced, 1);
        else
            unsetenv("STRICOMP_IMPLEMENTATION");
        // RTLD_NOW resolves the library's undefined functions during the load, so a missing one is
        // reported here and not at some later call.
        void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        // The loader's message becomes the child's result, so a failed load shows up as readable
        // text in the comparison that follows.
        if (library == nullptr)
            return std::string("error: ") + dlerror();
        // The pair tells a comparison that ignores case from a plain byte comparison: 'a' is 97
        // and 'B' is 66, so by bytes "a" would come second, while ignoring case it comes first.
        const int sign = Symbol<int (*)(const char*, const char*)>(library, "stricomp")("a", "B");
        return std::string(Symbol<const char* (*)()>(library, "stricomp_active_name")()) + "|" +
               std::to_string(Symbol<int (*)()>(library, "stricomp_active_reason")()) + "|" +
               Symbol<const char* (*)()>(library, "stricomp_active_reason_text")() + "|" +
               Symbol<const char* (*)()>(library, "stricomp_machine_tag")() + "|" + std::to_string(sign < 0);
    });
}

// Works out in the test process what the loaded library should report, using the same choice
// function and the source tree's winners table. The tests then compare that text with what the
// child process read through the exported functions.
class LoadedLibraryTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, and so ahead of the MachineTag and RoutineUsable
    // calls made in these tests.
    static void SetUpTestSuite() { sysinfo::InitializeTamborelCPUID(); }

    // The fields and separators must stay in step with LoadAndDescribe. The closing 1 is fixed
    // because "a" sorts before "B" whichever routine was chosen.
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
    // The cast gives the null entry the same type as the names, without which the braced list has
    // no single element type. The names cover a lettered copy, a bare algorithm, the reference, an
    // unknown name and two vector routines. Whether those two can run depends on the machine,
    // which Expected takes into account.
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
        // The loop goes one past the last index on purpose: with 20 routines it yields 21
        // characters, and the last must be 0 because no routine has that index.
        for (std::size_t index = 0; index <= library::Routines().size(); ++index)
            flags += std::to_string(routineUsable(index));
        return flags;
    });
    std::string expected;
    for (std::size_t index = 0; index < library::Routines().size(); ++index)
        expected += library::RoutineUsable(index, sysinfo::SystemCpuIdSource()) ? "1" : "0";
    // The flags are compared as text, so the exported function has to return exactly 1 for a
    // usable routine, not just some nonzero value.
    EXPECT_EQ(usable, expected + "0");
    // The last three routines are the vector ones; the rest must run on any processor the tests
    // run on. The 3 has to change when a vector routine is added or removed.
    EXPECT_EQ(usable.substr(0, library::Routines().size() - 3), std::string(library::Routines().size() - 3, '1'));
}

TEST_F(LoadedLibraryTest, AnEmptyForcedNameCountsAsUnset)
{
    // The expectation is built with null and not with "", because ChooseRoutine treats an empty
    // name as an unknown one. The library has to turn the empty value into null before it chooses.
    EXPECT_EQ(LoadAndDescribe(""), Expected(nullptr));
}

TEST_F(LoadedLibraryTest, ForcedRoutineIsTheOneCalled)
{
    const std::string forced = LoadAndDescribe("StrIComp_QVR_IA32_17_b");
    // The forced "_b" copy is reported under the name of the "_a" entry that stands for its
    // algorithm.
    EXPECT_EQ(forced.substr(0, forced.find('|')), "StrIComp_QVR_IA32_17_a");
    // Takes the single character after the first separator, which holds the whole reason as long
    // as STRICOMP_FORCED has one digit.
    EXPECT_EQ(forced.substr(forced.find('|') + 1, 1), std::to_string(STRICOMP_FORCED));
}

// Does nothing when called; its address is what the test looks for after the load.
void HostHandler(int) {}

// After loading, the host's actions of the signals a fault guard would take
// (SIGILL and SIGABRT here) and its signal stack are what they were, and
// stricomp runs in a handler.
TEST_F(LoadedLibraryTest, KeepsTheHostsSignalHandlingAndRunsInAHandler)
{
    const std::string outcome = platform_test::RunInChild([] {
        struct sigaction host{};
        host.sa_handler = HostHandler;
        sigemptyset(&host.sa_mask);
        sigaction(SIGILL, &host, nullptr);
        sigaction(SIGABRT, &host, nullptr);
        stack_t before{};
        // With a null first argument sigaltstack only reports the current stack, just as sigaction
        // with a null new action only reports the current handler. Neither query disturbs what is
        // being checked.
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
        // These two are static because a lambda converts to a plain signal handler only if it
        // captures nothing.
        static int (*compare)(const char*, const char*) = nullptr;
        // Starts at 7 so that a handler that never ran cannot pass for one that got the expected
        // 0.
        static volatile sig_atomic_t handlerResult = 7;
        // Looked up before the signal is raised, since dlsym is not among the functions a signal
        // handler may call.
        compare = Symbol<int (*)(const char*, const char*)>(library, "stricomp");
        struct sigaction user{};
        user.sa_handler = [](int) { handlerResult = compare("hello", "HELLO"); };
        sigemptyset(&user.sa_mask);
        sigaction(SIGUSR1, &user, nullptr);
        // raise returns only after the handler has run in this thread, so handlerResult is set by
        // the time it is read below.
        raise(SIGUSR1);
        return std::string(after.sa_handler == HostHandler && abortAfter.sa_handler == HostHandler ? "handler kept" : "handler changed") + "|" +
               (stackAfter.ss_flags == before.ss_flags && stackAfter.ss_sp == before.ss_sp ? "stack kept"
                                                                                              : "stack changed") +
               "|" + std::to_string(handlerResult);
    });
    EXPECT_EQ(outcome, "handler kept|stack kept|0");
}

// "unloaded" when dlclose took the library out of the process, which a
// thread-local with a destructor, a unique symbol or a second reference prevents.
std::string Unloaded(void* library)
{
    if (dlclose(library) != 0)
        return std::string("dlclose: ") + dlerror();
    // RTLD_NOLOAD gives a handle only if the library is still in the process and never loads it
    // anew.
    void* again = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (again == nullptr)
        return "unloaded";
    // The successful probe added a reference of its own, which is given back here.
    dlclose(again);
    return "still loaded";
}

// Every function called, from this thread and from another, and the library closed.
TEST_F(LoadedLibraryTest, DlcloseUnloadsTheLibrary)
{
    const std::string outcome = platform_test::RunInChild([] {
        void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return std::string("error: ") + dlerror();
        const auto compare = Symbol<int (*)(const char*, const char*)>(library, "stricomp");
        // Starts nonzero so that only a comparison made in the thread can produce the 0 checked
        // below.
        int fromThread = 1;
        std::thread([&] { fromThread = compare("abc", "ABC"); }).join();
        const auto routines = Symbol<const stricomp_routine* (*)()>(library, "stricomp_routines")();
        const std::size_t count = Symbol<std::size_t (*)()>(library, "stricomp_routine_count")();
        const auto usable = Symbol<int (*)(std::size_t)>(library, "stricomp_routine_usable");
        int signs = 0;
        // A routine this processor cannot run counts as right without being called, so the sum
        // equals count exactly when each usable routine puts "a" before "B".
        for (std::size_t index = 0; index < count; ++index)
            signs += !usable(index) || routines[index].function("a", "B") < 0;
        // The results are dropped; the calls matter because an object built on a first call could
        // be what keeps the library loaded.
        Symbol<const char* (*)()>(library, "stricomp_active_name")();
        Symbol<const char* (*)()>(library, "stricomp_active_reason_text")();
        Symbol<const char* (*)()>(library, "stricomp_machine_tag")();
        // Evaluated before the library is closed, since compare and the routine pointers lead into
        // its code and are invalid once it is gone.
        const bool right = fromThread == 0 && compare("x", "y") < 0 && signs == static_cast<int>(count);
        return std::string(right ? "compared" : "compared wrongly") + "|" + Unloaded(library);
    });
    EXPECT_EQ(outcome, "compared|unloaded");
}

constexpr std::array<int, 5> kFaultSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
std::atomic<long> handledSignals{0};

// Returning is fine for these signals here because they come from raise; after a real fault the
// same instruction would run again. Relaxed order is enough for a plain count.
void CountingHandler(int)
{
    handledSignals.fetch_add(1, std::memory_order_relaxed);
}

// While the library is loaded and closed again 1,000 times, three threads
// raise and handle the signals a fault guard takes, checking that each one
// reached the host's handler and that the host's action stayed in place. A
// library that took those signals for a moment, even handing them back, is
// caught by the action check or kills the process with a raised signal.
TEST_F(LoadedLibraryTest, LoadingNeverTakesTheHostsSignalsFromOtherThreads)
{
    const std::string outcome = platform_test::RunInChild([] {
        struct sigaction host{};
        host.sa_handler = CountingHandler;
        sigemptyset(&host.sa_mask);
        // The handlers go in before the raising threads start, as the default action of these
        // signals would end the process.
        for (const int signalNumber : kFaultSignals)
            sigaction(signalNumber, &host, nullptr);
        std::atomic<bool> loading{true};
        std::atomic<long> missed{0};
        std::atomic<long> taken{0};
        std::vector<std::thread> raisers;
        for (int thread = 0; thread < 3; ++thread) {
            raisers.emplace_back([&, thread] {
                // Each thread starts at a different signal, SIGSEGV, SIGBUS or SIGILL, and then
                // cycles through all five, so the threads do not start in step on one signal.
                for (std::size_t round = static_cast<std::size_t>(thread); loading.load(); ++round) {
                    const int signalNumber = kFaultSignals[round % kFaultSignals.size()];
                    const long before = handledSignals.load();
                    raise(signalNumber);
                    // The handler runs in the raising thread before raise returns, so an unchanged
                    // count means the signal went elsewhere.
                    if (handledSignals.load() == before)
                        missed.fetch_add(1);
                    struct sigaction now{};
                    sigaction(signalNumber, nullptr, &now);
                    if (now.sa_handler != CountingHandler)
                        taken.fetch_add(1);
                }
            });
        }
        int loads = 0;
        int unloads = 0;
        for (int round = 0; round < 1000; ++round) {
            void* library = dlopen(DOVI_STRICOMP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
            // Leaving the loop early still reaches the shutdown below, and the load count then
            // falls short of 1000.
            if (library == nullptr)
                break;
            loads += Symbol<int (*)(const char*, const char*)>(library, "stricomp")("Load", "lOAD") == 0;
            // Confirming that the library is gone each time ensures that the next dlopen is a full
            // load and not just another reference.
            unloads += Unloaded(library) == "unloaded";
        }
        // Must come before the joins, because the raising threads loop until they see it.
        loading = false;
        for (std::thread& raiser : raisers)
            raiser.join();
        // The check that signals were handled guards against an empty success, where no thread
        // raised anything and so none were missed.
        return std::to_string(loads) + " loads|" + std::to_string(unloads) + " unloads|" +
               (handledSignals.load() > 0 ? "signals handled" : "no signal handled") + "|" +
               std::to_string(missed.load()) + " missed|" + std::to_string(taken.load()) + " taken";
    });
    EXPECT_EQ(outcome, "1000 loads|1000 unloads|signals handled|0 missed|0 taken");
}

} // namespace
} // namespace library_test
