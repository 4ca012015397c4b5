/*
 * Carries tasks and answers between the program and a guest's process as frames over a socket. A
 * frame is a 16-byte header, kind then body size, followed by the body, which an encoder builds
 * with Writer and the matching decoder takes apart with Reader. Bodies hold no field names or
 * types, so both must go through the fields in the same order and change together. A failed link
 * gives false or no frame, while a body that does not fit its decoder throws std::runtime_error.
 */
#include "guests/GuestLink.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace guests {
namespace {

// No message comes near this; a larger length is no frame.
constexpr std::uint32_t kLongestFrame = 64u << 20;

// Builds a body from 64-bit numbers and texts with their length in front, so a text may hold any
// byte, zero included.
class Writer {
public:
    void Number(std::uint64_t value)
    {
        // Lowest byte first, whatever the machine's own order: 258 goes out as 2, 1 and six zeros.
        for (int shift = 0; shift < 64; shift += 8)
            bytes_ += static_cast<char>(value >> shift);
    }
    void Signed(std::int64_t value) { Number(static_cast<std::uint64_t>(value)); }
    void Text(const std::string& text)
    {
        Number(text.size());
        bytes_ += text;
    }
    // A flag of 0 or 1 goes first and put adds the value only after a 1, so an empty optional
    // takes eight bytes.
    template <class T, class Put>
    void Maybe(const std::optional<T>& value, Put put)
    {
        Number(value.has_value());
        if (value)
            put(*value);
    }
    void Numbers(const std::vector<std::int64_t>& values)
    {
        Number(values.size());
        for (const std::int64_t value : values)
            Signed(value);
    }
    std::string Bytes() && { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Takes a body apart from front to back; at_ never passes the end, because Need runs before bytes
// are taken. It keeps a reference, so the string must outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    std::uint64_t Number()
    {
        Need(8);
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 8)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_++])} << shift;
        return value;
    }
    std::int64_t Signed() { return static_cast<std::int64_t>(Number()); }
    // A 32-bit value was widened with its sign, so -1 arrives as eight bytes of 255 and narrows
    // back to -1.
    std::int32_t Signed32() { return static_cast<std::int32_t>(Signed()); }
    std::string Text()
    {
        const std::uint64_t size = Number();
        Need(size);
        std::string text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    bool Flag() { return Number() != 0; }
    std::vector<std::int64_t> Numbers()
    {
        const std::uint64_t count = Number();
        Need(count * 8);
        std::vector<std::int64_t> values;
        for (std::uint64_t i = 0; i < count; ++i)
            values.push_back(Signed());
        return values;
    }
    // The decoders call this last, so that bytes left over are refused as well as bytes missing.
    void End() const
    {
        if (at_ != bytes_.size())
            throw std::runtime_error("a message longer than its contents");
    }

private:
    void Need(std::uint64_t size) const
    {
        // Written as a subtraction because at_ + size could wrap around for a huge size. With 20
        // bytes and at_ at 16, a size of 4 passes and 5 throws.
        if (size > bytes_.size() - at_)
            throw std::runtime_error("a message cut short");
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// A generator crosses the link as its seed alone and is rebuilt from the low 32 bits.
validation::RandomGenerator GeneratorAt(std::uint64_t seed)
{
    return validation::RandomGenerator(static_cast<std::uint32_t>(seed));
}

// send may take only part of the data, so the loop goes on from the first byte not taken. After
// false, part of a frame may already have gone out.
bool WriteAll(int link, const char* data, std::size_t size)
{
    while (size > 0) {
        // A link whose other end is gone is an answer missing, not a signal that ends the program.
        const ssize_t written = ::send(link, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Fills the whole buffer or fails, also when the stream ends halfway. The failing read's errno is
// left in place, which lets GuestConnection::Next tell a timeout from a closed link.
bool ReadAll(int link, char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(link, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool SendFrame(int link, FrameKind kind, const std::string& bytes)
{
    Writer header;
    header.Number(static_cast<std::uint64_t>(kind));
    header.Number(bytes.size());
    // A 5-byte body makes a frame of 8 + 8 + 5 = 21 bytes.
    const std::string frame = std::move(header).Bytes() + bytes;
    return WriteAll(link, frame.data(), frame.size());
}

// malformed is only ever set to true, so the caller clears it first. It stays untouched when the
// link ends or times out, even in the middle of a body.
std::optional<Frame> ReceiveFrame(int link, bool* malformed)
{
    std::string header(16, '\0');
    if (!ReadAll(link, header.data(), header.size()))
        return std::nullopt;
    Reader reader(header);
    const std::uint64_t kind = reader.Number();
    const std::uint64_t size = reader.Number();
    // Checked before the body's buffer is made, so a wrong size cannot ask for more than 64 MiB. A
    // kind added outside the span from Task to DataChecked would be refused here.
    if (kind < static_cast<std::uint64_t>(FrameKind::Task) || kind > static_cast<std::uint64_t>(FrameKind::DataChecked) ||
        size > kLongestFrame) {
        if (malformed != nullptr)
            *malformed = true;
        return std::nullopt;
    }
    Frame frame{static_cast<FrameKind>(kind), std::string(size, '\0')};
    if (!ReadAll(link, frame.bytes.data(), frame.bytes.size()))
        return std::nullopt;
    return frame;
}

std::string EncodeTask(const GuestTask& task)
{
    Writer writer;
    writer.Number(static_cast<std::uint64_t>(task.kind));
    writer.Text(task.path);
    writer.Text(task.symbol);
    writer.Text(task.name);
    writer.Number(task.generator.Seed());
    writer.Signed(task.outerCounts.mixedStrings);
    writer.Signed(task.outerCounts.prefixChain);
    writer.Signed(task.outerCounts.names);
    writer.Signed(task.frequency);
    return std::move(writer).Bytes();
}

GuestTask DecodeTask(const std::string& bytes)
{
    Reader reader(bytes);
    GuestTask task;
    const std::uint64_t kind = reader.Number();
    // Tested before the cast, so task.kind holds no value past RealData.
    if (kind > static_cast<std::uint64_t>(TaskKind::RealData))
        throw std::runtime_error("a task of no known kind");
    task.kind = static_cast<TaskKind>(kind);
    task.path = reader.Text();
    task.symbol = reader.Text();
    task.name = reader.Text();
    task.generator = GeneratorAt(reader.Number());
    task.outerCounts.mixedStrings = reader.Signed32();
    task.outerCounts.prefixChain = reader.Signed32();
    task.outerCounts.names = reader.Signed32();
    task.frequency = reader.Signed();
    reader.End();
    return task;
}

// The optional parts nest: one flag for the mismatch and, inside it, flags for returned, reference
// and changed. DecodeOutcome has to read them at the same places.
std::string EncodeOutcome(const validation::EntryOutcome& outcome)
{
    Writer writer;
    writer.Number(outcome.passed);
    writer.Number(outcome.failureMessages.size());
    for (const std::string& message : outcome.failureMessages)
        writer.Text(message);
    writer.Maybe(outcome.firstMismatch, [&](const validation::SuiteMismatch& mismatch) {
        writer.Signed(mismatch.testNumber);
        writer.Text(mismatch.string1);
        writer.Text(mismatch.string2);
        writer.Maybe(mismatch.returned, [&](std::int32_t value) { writer.Signed(value); });
        writer.Maybe(mismatch.reference, [&](std::int32_t value) { writer.Signed(value); });
        writer.Number(static_cast<std::uint64_t>(mismatch.breach));
        writer.Maybe(mismatch.changed, [&](const validation::ChangedByte& changed) {
            writer.Signed(changed.string);
            writer.Signed(changed.offset);
            writer.Number(changed.before);
            writer.Number(changed.after);
        });
    });
    writer.Text(outcome.fault);
    writer.Number(outcome.generatorAfter.Seed());
    return std::move(writer).Bytes();
}

validation::EntryOutcome DecodeOutcome(const std::string& bytes)
{
    Reader reader(bytes);
    validation::EntryOutcome outcome;
    outcome.passed = reader.Flag();
    const std::uint64_t messages = reader.Number();
    // A count that is too large ends in an exception: a text takes at least eight bytes, so Need
    // soon finds too few left.
    for (std::uint64_t i = 0; i < messages; ++i)
        outcome.failureMessages.push_back(reader.Text());
    if (reader.Flag()) {
        validation::SuiteMismatch mismatch;
        mismatch.testNumber = reader.Signed32();
        mismatch.string1 = reader.Text();
        mismatch.string2 = reader.Text();
        if (reader.Flag())
            mismatch.returned = reader.Signed32();
        if (reader.Flag())
            mismatch.reference = reader.Signed32();
        const std::uint64_t breach = reader.Number();
        // ChangesArguments is taken as the last breach, so one added behind it has to replace it
        // here.
        if (breach > static_cast<std::uint64_t>(validation::ContractBreach::ChangesArguments))
            throw std::runtime_error("a breach of no known kind");
        mismatch.breach = static_cast<validation::ContractBreach>(breach);
        if (reader.Flag()) {
            validation::ChangedByte changed;
            changed.string = reader.Signed32();
            changed.offset = reader.Signed();
            changed.before = static_cast<unsigned char>(reader.Number());
            changed.after = static_cast<unsigned char>(reader.Number());
            mismatch.changed = changed;
        }
        outcome.firstMismatch = std::move(mismatch);
    }
    outcome.fault = reader.Text();
    outcome.generatorAfter = GeneratorAt(reader.Number());
    reader.End();
    return outcome;
}

// The workloads go without a count, since the decoder fills the ones a new GuestTiming already
// holds. lastResults can vary in length, so its count goes ahead.
std::string EncodeTiming(const GuestTiming& timing)
{
    Writer writer;
    for (const report::WorkloadTiming& workload : timing.result.workloads) {
        writer.Numbers(workload.repetitions);
        writer.Signed(workload.weighted);
        writer.Numbers(workload.cpuNanoseconds);
    }
    writer.Signed(timing.result.total);
    writer.Maybe(timing.result.timingError, [&](const std::string& error) { writer.Text(error); });
    writer.Number(timing.lastResults.size());
    for (const benchmarking::CallResults& last : timing.lastResults) {
        writer.Signed(last.firstOrder);
        writer.Signed(last.reverseOrder);
    }
    writer.Number(timing.generatorAfter.Seed());
    return std::move(writer).Bytes();
}

GuestTiming DecodeTiming(const std::string& bytes)
{
    Reader reader(bytes);
    GuestTiming timing;
    for (report::WorkloadTiming& workload : timing.result.workloads) {
        workload.repetitions = reader.Numbers();
        workload.weighted = reader.Signed32();
        workload.cpuNanoseconds = reader.Numbers();
    }
    timing.result.total = reader.Signed32();
    if (reader.Flag())
        timing.result.timingError = reader.Text();
    const std::uint64_t timed = reader.Number();
    if (timed > report::kWorkloadCount)
        throw std::runtime_error("more workloads than there are");
    for (std::uint64_t i = 0; i < timed; ++i) {
        benchmarking::CallResults last;
        last.firstOrder = reader.Signed32();
        last.reverseOrder = reader.Signed32();
        timing.lastResults.push_back(last);
    }
    timing.generatorAfter = GeneratorAt(reader.Number());
    reader.End();
    return timing;
}

// The fault is sent even when empty, as a length of 0, so the layout stays the same with or
// without one.
std::string EncodeDataTiming(const DataTiming& timing)
{
    Writer writer;
    writer.Signed(timing.timing.nanoseconds);
    writer.Signed(timing.timing.negatives);
    writer.Text(timing.fault);
    return std::move(writer).Bytes();
}

DataTiming DecodeDataTiming(const std::string& bytes)
{
    Reader reader(bytes);
    DataTiming timing;
    timing.timing.nanoseconds = reader.Signed();
    timing.timing.negatives = reader.Signed();
    timing.fault = reader.Text();
    reader.End();
    return timing;
}

// Signs of 3 bytes and an empty fault make 8 + 3 + 8 = 19 bytes.
std::string EncodeDataSigns(const DataSigns& signs)
{
    Writer writer;
    writer.Text(signs.signs);
    writer.Text(signs.fault);
    return std::move(writer).Bytes();
}

DataSigns DecodeDataSigns(const std::string& bytes)
{
    Reader reader(bytes);
    DataSigns signs;
    signs.signs = reader.Text();
    signs.fault = reader.Text();
    reader.End();
    return signs;
}

std::string EncodeCount(std::uint64_t count)
{
    Writer writer;
    writer.Number(count);
    return std::move(writer).Bytes();
}

// GuestConnection::Next reads progress with this, and a body of any length but eight bytes throws
// out of Next.
std::uint64_t DecodeCount(const std::string& bytes)
{
    Reader reader(bytes);
    const std::uint64_t count = reader.Number();
    reader.End();
    return count;
}

} // namespace guests
