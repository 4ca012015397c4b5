/*
 * Reads a JSON run file as a stream of parser events and builds at most one benchmark run and one
 * validation run from it. BlockIterator feeds the parser from FileBytes, and the parser calls
 * RunCollector for keys, values and brackets. depth_, section_ and array_ say where in the
 * document the parser stands, and so whether a value belongs to the context, to a row or to
 * neither. TakeRow turns a finished row into a RunLine, and Runs, called after the parse, joins
 * the lines with the context.
 */
#include "results/JsonRunReader.h"

#include "results/FileBytes.h"
#include "results/ImportError.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <limits>
#include <map>
#include <optional>

namespace results {
namespace {

using Json = nlohmann::json;

// The file's bytes as the parser's input, a block at a time.
class BlockIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    BlockIterator() = default;
    // Reads the first block at once, so that an empty file equals the end from the start. A copy
    // has its own block but shares the FileBytes, so just one of the copies may be advanced past
    // its block.
    explicit BlockIterator(FileBytes& bytes) : bytes_(&bytes) { Refill(); }

    const char& operator*() const { return block_[position_]; }
    BlockIterator& operator++()
    {
        if (++position_ == block_.size())
            Refill();
        return *this;
    }
    // Tells only whether both are at the end, which is what a loop over an input range asks; two
    // iterators inside the file compare equal wherever they stand.
    bool operator==(const BlockIterator& other) const { return AtEnd() == other.AtEnd(); }

private:
    bool AtEnd() const { return bytes_ == nullptr || position_ == block_.size(); }
    void Refill()
    {
        block_.clear();
        position_ = 0;
        // The result is not needed: a refill that adds nothing leaves position_ and the block's
        // size both 0, which AtEnd takes for the end.
        bytes_->Append(block_, 0);
    }

    FileBytes* bytes_ = nullptr;
    std::string block_;
    std::size_t position_ = 0;
};

// One value of a row or of the context, as far as the reader cares.
struct Value {
    // Other covers null, fractions and integers too large for the signed type; Text and Integer
    // below treat it like a missing field.
    enum class Type { Text, Integer, Boolean, Other } type = Type::Other;
    std::string text;
    std::int64_t integer = 0;
    bool flag = false;
};

// The fields of one object: only the ones a run takes are kept.
using Fields = std::map<std::string, Value, std::less<>>;

std::string Text(const Fields& fields, std::string_view key)
{
    const auto found = fields.find(key);
    return found != fields.end() && found->second.type == Value::Type::Text ? found->second.text : std::string();
}

std::optional<std::int64_t> Integer(const Fields& fields, std::string_view key)
{
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.type != Value::Type::Integer)
        return std::nullopt;
    return found->second.integer;
}

// Collects a --json file's context and lines as the parser meets them:
// nothing of the document is kept beyond one row.
class RunCollector {
public:
    explicit RunCollector(const std::string& sourceFile) : sourceFile_(sourceFile) {}

    bool null() { return Scalar(Value{}); }
    bool boolean(bool flag) { return Scalar(Value{Value::Type::Boolean, {}, 0, flag}); }
    bool number_integer(std::int64_t number) { return Scalar(Value{Value::Type::Integer, {}, number, false}); }
    bool number_unsigned(std::uint64_t number)
    {
        // Tested before the cast: 9223372036854775808 does not fit and becomes Other instead of a
        // negative number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Scalar(Value{});
        return Scalar(Value{Value::Type::Integer, {}, static_cast<std::int64_t>(number), false});
    }
    bool number_float(double, const std::string&) { return Scalar(Value{}); }
    bool string(std::string& text)
    {
        // FileBytes refuses a raw NUL byte; this finds one written as an escape, which exists only
        // after parsing.
        RefuseNul(text);
        return Scalar(Value{Value::Type::Text, std::move(text), 0, false});
    }
    bool binary(Json::binary_t&) { return Scalar(Value{}); }
    bool key(std::string& name)
    {
        RefuseNul(name);
        // Only keys of the top object open a section, so the same name deeper down changes
        // nothing.
        if (depth_ == 1)
            section_ = name;
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t)
    {
        // depth_ counts the brackets already open, before this one is added: the document opens at
        // 0, the context or a section's array at 1, a row at 2. A row's fields therefore arrive at
        // depth 3.
        if (depth_ == 0)
            document_ = true;
        else if (depth_ == 1 && section_ == "context")
            inContext_ = sawContext_ = true;
        else if (depth_ == 2 && InArraySection())
            row_ = Fields();
        else if (depth_ == 1 && IsArraySection(section_))
            NotAnArray();
        ++depth_;
        return true;
    }
    bool end_object()
    {
        // Lowered first, so that the tests see the depth at which the object was opened.
        --depth_;
        if (depth_ == 1)
            inContext_ = false;
        else if (depth_ == 2 && InArraySection())
            TakeRow();
        // A --benchmark-data file is read elsewhere: no need to read on.
        return !realData_;
    }
    bool start_array(std::size_t)
    {
        if (depth_ == 1 && IsArraySection(section_))
            array_ = section_;
        else if (depth_ == 2 && InArraySection())
            RowOfOtherForm();
        ++depth_;
        return true;
    }
    bool end_array()
    {
        // Leaves the section when its own array closes; an array nested in a row ends at a greater
        // depth and changes nothing.
        if (--depth_ == 1)
            array_.clear();
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error)
    {
        if (error.id == 406)
            throw ImportError(sourceFile_, 0, "not a JSON run file of this program: the number " + token +
                                                  " is beyond the range of a double");
        throw ImportError(sourceFile_, 0, std::string("not a JSON file: ") + error.what());
    }

    std::vector<StoredRun> Runs(const std::string& machineTag);
    bool IsRealData() const { return realData_; }

private:
    static bool IsArraySection(std::string_view key)
    {
        return key == "benchmarks" || key == "benchmark_failures" || key == "validations";
    }
    bool InArraySection() const { return !array_.empty(); }

    bool Scalar(Value value)
    {
        // Values deeper than these two levels, such as those of an object inside a row, match no
        // case and are dropped. A repeated key overwrites, so its last value stays.
        if (depth_ == 2 && inContext_)
            context_[key_] = std::move(value);
        else if (depth_ == 3 && InArraySection() && row_)
            (*row_)[key_] = std::move(value);
        else if (depth_ == 2 && InArraySection())
            RowOfOtherForm();
        else if (depth_ == 1 && IsArraySection(section_))
            NotAnArray();
        return true;
    }

    void RefuseNul(const std::string& text) const
    {
        if (text.find('\0') != std::string::npos)
            throw ImportError(sourceFile_, 0, "a string holds the character U+0000 (\\u0000), as no run file does");
    }

    [[noreturn]] void NotAnArray() const
    {
        throw ImportError(sourceFile_, 0, "\"" + section_ + "\" is not an array");
    }

    [[noreturn]] void RowOfOtherForm() const
    {
        if (array_ == "validations")
            throw ImportError(sourceFile_, 0, "a validation carries no \"passed\"");
        throw ImportError(sourceFile_, 0,
                          array_ == "benchmarks" ? "a benchmark row carries no run number"
                                                 : "a benchmark failure carries no run number");
    }

    // The figure under key in a row, which must be a whole number that fits 32 bits.
    std::int32_t Figure(const Fields& row, const char* key) const
    {
        // Accepts 0 to 2147483647. A figure written as 5.0 arrives as a float, is kept as Other
        // and so is refused.
        const std::optional<std::int64_t> value = Integer(row, key);
        if (!value || *value < 0 || *value > std::numeric_limits<std::int32_t>::max())
            throw ImportError(sourceFile_, 0, std::string("a benchmark row's \"") + key + "\" is not a whole number");
        return static_cast<std::int32_t>(*value);
    }

    void TakeRow();

    std::string sourceFile_;
    int depth_ = 0;
    bool document_ = false; // the top is an object
    std::string section_;
    std::string array_;
    std::string key_;
    bool inContext_ = false;
    Fields context_;
    bool sawContext_ = false;
    std::optional<Fields> row_;
    // Each benchmark run's line, in run order: its figures from its first
    // row, or its failure.
    std::map<std::int64_t, RunLine> benchmarkLines_;
    std::vector<RunLine> validationLines_;
    // Its benchmark rows come from --benchmark-data.
    bool realData_ = false;
};

void RunCollector::TakeRow()
{
    const Fields row = std::move(*row_);
    row_.reset();
    if (array_ == "validations") {
        const auto passed = row.find("passed");
        if (passed == row.end() || passed->second.type != Value::Type::Boolean)
            RowOfOtherForm();
        validationLines_.push_back({Text(row, "entry"), Text(row, "digit"),
                                    passed->second.flag ? LineOutcome::Passed : LineOutcome::Failed});
        return;
    }
    // One such row is enough: end_object then stops the parse, and the lines collected so far are
    // not used.
    if (array_ == "benchmarks" && Text(row, "command") == "Benchmark Data") {
        realData_ = true;
        return;
    }
    const std::optional<std::int64_t> number = Integer(row, "run");
    if (!number)
        RowOfOtherForm();
    if (array_ == "benchmark_failures") {
        // Assigns where the result rows below use emplace: a failure replaces a result of the same
        // run, and a later result does not replace a failure, so the order of the two sections
        // does not matter.
        benchmarkLines_[*number] = RunLine{Text(row, "entry"), Text(row, "digit"), LineOutcome::BenchmarkFailure};
        return;
    }
    const std::string runName = Text(row, "run_name");
    // The last slash divides: "a/b/c" gives the entry "a/b", and the rest is not kept. A slash at
    // 0 would leave the entry empty.
    const std::size_t slash = runName.rfind('/');
    if (slash == std::string::npos || slash == 0)
        throw ImportError(sourceFile_, 0, "a benchmark row's run_name is not \"<entry>/<workload>\"");
    RunLine line{runName.substr(0, slash), Text(row, "alignment_digit"), LineOutcome::Result};
    line.weighted = {Figure(row, "weighted_mixed"), Figure(row, "weighted_prefix"), Figure(row, "weighted_names")};
    line.total = Figure(row, "total");
    if (const std::optional<std::string> fault = ImplausibleFigures(line))
        throw ImportError(sourceFile_, 0, "run " + std::to_string(*number) + ": " + *fault);
    // Of several rows with the same run number the first supplies the figures, though the later
    // ones have been checked as well.
    benchmarkLines_.emplace(*number, std::move(line));
}

// Moves the lines out of the members, so it can serve just one call.
std::vector<StoredRun> RunCollector::Runs(const std::string& machineTag)
{
    if (!document_ || !sawContext_)
        throw ImportError(sourceFile_, 0, "not a JSON run file of this program: it has no context block");
    StoredRun benchmark;
    report::MachineDescription& machine = benchmark.machine;
    machine.machineTag = Text(context_, "machine_tag");
    if (machine.machineTag.empty())
        machine.machineTag = machineTag;
    if (machine.machineTag.empty())
        throw ImportError(sourceFile_, 0, "the context names no machine tag; give one with --machine=TAG");
    machine.processor = Text(context_, "processor");
    machine.operatingSystem = Text(context_, "operating_system");
    machine.programVersion = Text(context_, "program_version");
    machine.compiler = Text(context_, "compiler");
    machine.compilerSettings = Text(context_, "compiler_settings");
    const std::string date = Text(context_, "date");
    const std::size_t split = date.find('T');
    // Without a 'T' split is npos: substr takes the whole text as the date, and the time stays
    // empty.
    benchmark.date = date.substr(0, split);
    benchmark.time = split == std::string::npos ? std::string() : date.substr(split + 1);
    benchmark.sourceFile = sourceFile_;
    // Copied after the shared description, date and source are set, and before kind, position and
    // lines make the two runs differ.
    StoredRun validation = benchmark;
    benchmark.kind = report::RunKind::Benchmark;
    benchmark.sourcePosition = 1;
    // The map yields rising run numbers, but the numbers are not carried over: runs 2, 5 and 9
    // become the first three lines.
    for (auto& [number, line] : benchmarkLines_)
        benchmark.lines.push_back(std::move(line));
    validation.kind = report::RunKind::Validation;
    // Stays 2 even when there is no benchmark run, so the position depends on the kind alone.
    validation.sourcePosition = 2;
    validation.lines = std::move(validationLines_);
    std::vector<StoredRun> runs;
    for (StoredRun* run : {&benchmark, &validation})
        if (!run->lines.empty())
            runs.push_back(std::move(*run));
    if (runs.empty())
        throw ImportError(sourceFile_, 0, "the JSON file holds no runs");
    return runs;
}

} // namespace

std::optional<std::vector<StoredRun>> ReadJsonRuns(const std::filesystem::path& file, const std::string& machineTag,
                                                   platform::FileCalls& calls)
{
    FileBytes bytes(file, "JSON file", calls);
    RunCollector collector(bytes.Name());
    // The returned flag can be ignored: parse_error throws, and the one callback that can return
    // false is end_object, for a --benchmark-data file.
    Json::sax_parse(BlockIterator(bytes), BlockIterator(), &collector);
    // Asked before Runs, as the parse was cut short and may not have met the context.
    if (collector.IsRealData())
        return std::nullopt;
    return collector.Runs(machineTag);
}

} // namespace results
