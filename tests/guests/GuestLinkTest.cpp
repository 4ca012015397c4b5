/*
 * Exercises what crosses between the program and a guest's process: byte encodings of outcomes,
 * timings and data signs, and the frames on a socket that carry such bytes. A counting wrapper
 * around the reference StrIComp also pins the number of calls a passing Validate makes. The
 * encoding test fills values with awkward contents, decodes them again and then damages the bytes;
 * the frame test puts one good frame and then plain text into a socket pair.
 */
#include "candidates/StrIComp.h"
#include "guests/GuestLink.h"
#include "guests/GuestProcess.h"
#include "tests/support/ScopedGuests.h"
#include "validation/EntryValidation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace guests_test {
namespace {

// Shared by the wrapper and the first test, which has to reset it before the calls it counts.
std::uint64_t calls = 0;

std::int32_t CountedReference(const char* first, const char* second)
{
    ++calls;
    return StrIComp(first, second);
}

TEST(GuestLink, APassingValidateMakesTheCallsItsProgressIsCountedAgainst)
{
    // Named, so that it lives to the end of the test and spans the ValidateEntry call.
    const support_test::ScopedGuests guest({"counted"}, &CountedReference);
    calls = 0;
    ASSERT_TRUE(validation::ValidateEntry(&CountedReference, validation::RandomGenerator()).passed);
    // An exact match: if a passing Validate gains or loses a single call, the constant has to
    // change with it.
    EXPECT_EQ(calls, guests::kPassingValidateCalls);
}

TEST(GuestLink, AnOutcomeAndATimingCrossTheLinkWholeAndNothingElseDoes)
{
    validation::EntryOutcome outcome;
    outcome.failureMessages = {"Function failed in Validate3 String1: A\xff String2: ", ""};
    // The explicit length 3 keeps the NUL inside the string; the bare literal would stop after "A"
    // and miss an encoding that ends strings at a NUL.
    outcome.firstMismatch = validation::SuiteMismatch{3, std::string("A\0\xff", 3), "", -8, std::nullopt,
                                                      validation::ContractBreach::ChangesArguments,
                                                      validation::ChangedByte{2, -1, 0x61, 0x41}};
    outcome.fault = "Access violation reading 0x10 in test 1";
    outcome.generatorAfter = validation::RandomGenerator(0xDEADBEEF);
    EXPECT_EQ(guests::DecodeOutcome(guests::EncodeOutcome(outcome)), outcome);

    guests::GuestTiming timing;
    // Workloads 1 and 2 get different fields and workload 0 stays at its defaults, so figures that
    // land in the wrong workload show up.
    timing.result.workloads[1].repetitions = {1, -2, 3};
    timing.result.workloads[1].weighted = 17;
    timing.result.workloads[2].cpuNanoseconds = {9};
    timing.result.total = -5;
    timing.result.timingError = "Function returned a wrong result in Benchmark String1: a String2: b";
    timing.lastResults = {{-1, 1}, {0, 0}};
    timing.generatorAfter = validation::RandomGenerator(42);
    const guests::GuestTiming back = guests::DecodeTiming(guests::EncodeTiming(timing));
    EXPECT_EQ(back.result.workloads[1].repetitions, timing.result.workloads[1].repetitions);
    EXPECT_EQ(back.result.workloads[1].weighted, 17);
    EXPECT_EQ(back.result.workloads[2].cpuNanoseconds, timing.result.workloads[2].cpuNanoseconds);
    EXPECT_EQ(back.result.total, -5);
    EXPECT_EQ(back.result.timingError, timing.result.timingError);
    ASSERT_EQ(back.lastResults.size(), 2u);
    EXPECT_EQ(back.lastResults[0].firstOrder, -1);
    EXPECT_EQ(back.generatorAfter, timing.generatorAfter);

    const guests::DataTiming dataTiming{{123456, 16384}, "Access violation reading 0x10"};
    const guests::DataTiming timedBack = guests::DecodeDataTiming(guests::EncodeDataTiming(dataTiming));
    EXPECT_EQ(timedBack.timing.nanoseconds, 123456);
    EXPECT_EQ(timedBack.timing.negatives, 16384);
    EXPECT_EQ(timedBack.fault, dataTiming.fault);
    const guests::DataSigns signs{std::string("\x01\xff\0", 3), ""};
    EXPECT_EQ(guests::DecodeDataSigns(guests::EncodeDataSigns(signs)).signs, signs.signs);
    EXPECT_THROW(guests::DecodeDataSigns(guests::EncodeDataSigns(signs) + "x"), std::runtime_error);

    const std::string bytes = guests::EncodeOutcome(outcome);
    // One byte short and one byte too many both throw: decoding has to use up exactly the bytes it
    // is given.
    EXPECT_THROW(guests::DecodeOutcome(bytes.substr(0, bytes.size() - 1)), std::runtime_error);
    EXPECT_THROW(guests::DecodeOutcome(bytes + "x"), std::runtime_error);
}

TEST(GuestLink, BytesThatAreNoFrameEndTheLink)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_TRUE(guests::SendFrame(ends[0], guests::FrameKind::Progress, guests::EncodeCount(7)));
    const std::string forged = "StrIComp_RTL\t4\tPassed\n";
    ASSERT_EQ(::write(ends[0], forged.data(), forged.size()), static_cast<ssize_t>(forged.size()));
    bool malformed = false;
    const std::optional<guests::Frame> progress = guests::ReceiveFrame(ends[1], &malformed);
    ASSERT_TRUE(progress);
    EXPECT_EQ(guests::DecodeCount(progress->bytes), 7u);
    // The good frame before the text still arrived whole; the text itself yields no frame and sets
    // the flag.
    EXPECT_FALSE(guests::ReceiveFrame(ends[1], &malformed));
    EXPECT_TRUE(malformed);
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace guests_test
