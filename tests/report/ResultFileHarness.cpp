// Hostile-environment figures for result files, run by hand (not a test):
//
//   result_file_harness kills N   N writers killed at random moments while
//                                 they add runs to a 2 MB result file, by
//                                 SIGKILL, SIGTERM, SIGINT and SIGHUP in turn
//   result_file_harness race N    N pairs of writers that add one run each
//                                 to the same file at the same moment
//   result_file_harness faults    every failing file call injected once
//   result_file_harness huge G    one run added to a sparse result file of
//                                 G GiB, in a child whose peak resident size
//                                 is printed with the time it took
//   result_file_harness dense G   the same with G GiB of written lines
//
// It works in a fresh folder under the temporary folder and prints counts:
// kills that fell inside a write (from the temporary file's creation to the
// return of its rename, so a kill during the rename counts though it leaves
// no temporary file), per signal and in all; torn files (content other than
// the earlier runs followed by whole runs); temporary files left right after
// the kill and after the next write; lost runs; per fault, whether the old
// file was kept, a temporary file left and the error named.

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileReader.h"
#include "report/ResultFile.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/report/FakeRunHeaderSource.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace report_test {
namespace {

namespace fs = std::filesystem;
using platform_test::FaultyFileCalls;
using platform_test::FileCall;

const std::vector<std::string> kLines = {"StrIComp_RTL\t4\tPassed"};

// The bytes one run adds.
std::string OneRun(const fs::path& folder)
{
    report::ResultFileBuffer buffer;
    report_test::FakeRunHeaderSource header;
    const fs::path scratch = folder / "one-run.txt";
    report::WriteResultFile(buffer, scratch, report::RunKind::Validation, kLines, header);
    fs::remove(scratch);
    return buffer.LastRun();
}

std::size_t TemporaryFiles(const fs::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".tmp";
    return count;
}

// True when content is earlier followed by nothing but whole runs.
bool Whole(const std::string& content, const std::string& earlier, const std::string& run, std::size_t& runs)
{
    if (content.compare(0, earlier.size(), earlier) != 0 || (content.size() - earlier.size()) % run.size() != 0)
        return false;
    runs = (content.size() - earlier.size()) / run.size();
    for (std::size_t i = 0; i < runs; ++i)
        if (content.compare(earlier.size() + i * run.size(), run.size(), run) != 0)
            return false;
    return true;
}

// Marks the time between a temporary file's creation and its rename in
// memory the parent can read after the kill.
class MarkingFileCalls final : public platform::FileCalls {
public:
    explicit MarkingFileCalls(std::atomic<int>* inside) : inside_(inside) {}
    int OpenAt(int folder, const char* name, int flags, mode_t mode) override
    {
        if ((flags & O_CREAT) != 0 && std::string_view(name).ends_with(".tmp"))
            inside_->store(1);
        return FileCalls::OpenAt(folder, name, flags, mode);
    }
    int RenameAt(int folder, const char* from, const char* to) override
    {
        const int result = FileCalls::RenameAt(folder, from, to);
        inside_->store(0);
        return result;
    }

private:
    std::atomic<int>* inside_;
};

int Kills(const fs::path& folder, int count)
{
    const std::string run = OneRun(folder);
    const std::string earlier(2 << 20, 'e');
    const fs::path file = folder / "StrIComp_1.3.1_Validation_Dothan.txt";
    auto* inside = static_cast<std::atomic<int>*>(
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    const int signals[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
    std::mt19937 random(12345);
    struct PerSignal {
        int kills = 0, inside = 0, left = 0;
    } perSignal[4];
    int insideWrites = 0, torn = 0, leftAfterKill = 0, leftAfterNextRun = 0, notEndedBySignal = 0;
    for (int i = 0; i < count; ++i) {
        platform::ReplaceFileAtomically(file, earlier + "\r\n");
        inside->store(0);
        const pid_t child = ::fork();
        if (child == 0) {
            for (const int each : {SIGINT, SIGTERM, SIGHUP})
                ::signal(each, SIG_DFL);
            MarkingFileCalls calls(inside);
            report::ResultFileBuffer buffer;
            report_test::FakeRunHeaderSource header;
            for (;;)
                report::WriteResultFile(buffer, file, report::RunKind::Validation, kLines, header, {}, calls);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        PerSignal& tally = perSignal[i % 4];
        const int signalNumber = signals[i % 4];
        ::kill(child, signalNumber);
        int status = 0;
        ::waitpid(child, &status, 0);
        notEndedBySignal += !(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber);
        insideWrites += inside->load();
        std::size_t runs = 0;
        torn += !Whole(platform::ReadWholeFile(file), earlier + "\r\n", run, runs);
        const int left = static_cast<int>(TemporaryFiles(folder));
        leftAfterKill += left;
        ++tally.kills;
        tally.inside += inside->load();
        tally.left += left;
        report::ResultFileBuffer buffer;
        report_test::FakeRunHeaderSource header;
        report::WriteResultFile(buffer, file, report::RunKind::Validation, kLines, header);
        leftAfterNextRun += static_cast<int>(TemporaryFiles(folder));
    }
    std::printf("kills %d, inside a write %d, torn files %d, temporary files left after the kill %d (SIGKILL "
                "cannot be caught), after the next run %d, not ended by their signal %d\n",
                count, insideWrites, torn, leftAfterKill, leftAfterNextRun, notEndedBySignal);
    for (int i = 0; i < 4; ++i)
        std::printf("  %-8s kills %d, inside a write %d, temporary files left after the kill %d\n",
                    sigabbrev_np(signals[i]), perSignal[i].kills, perSignal[i].inside, perSignal[i].left);
    return torn + leftAfterNextRun + notEndedBySignal;
}

int Races(const fs::path& folder, int pairs)
{
    const std::string run = OneRun(folder);
    int lost = 0;
    for (int i = 0; i < pairs; ++i) {
        const fs::path file = folder / ("race-" + std::to_string(i) + ".txt");
        int start[2];
        if (::pipe(start) != 0)
            return 1;
        pid_t writers[2];
        for (pid_t& writer : writers) {
            writer = ::fork();
            if (writer == 0) {
                ::close(start[1]);
                char ignored;
                (void)::read(start[0], &ignored, 1);
                report::ResultFileBuffer buffer;
                report_test::FakeRunHeaderSource header;
                report::WriteResultFile(buffer, file, report::RunKind::Validation, kLines, header);
                ::_exit(0);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t writer : writers)
            ::waitpid(writer, nullptr, 0);
        std::size_t runs = 0;
        if (!Whole(platform::ReadWholeFile(file), "", run, runs))
            runs = 0;
        lost += 2 - static_cast<int>(runs);
    }
    std::printf("racing pairs %d, lost runs %d\n", pairs, lost);
    return lost;
}

int Faults(const fs::path& folder)
{
    struct Fault {
        const char* name;
        FileCall call;
        int error;
    };
    const fs::path file = folder / "faults.txt";
    int bad = 0;
    for (const Fault& fault : {
             Fault{"open folder", FileCall::OpenFolder, EACCES}, Fault{"create", FileCall::Create, ENOSPC},
             Fault{"mode", FileCall::ChangeMode, EPERM}, Fault{"write", FileCall::Write, ENOSPC},
             Fault{"sync", FileCall::Sync, EIO}, Fault{"close", FileCall::Close, EIO},
             Fault{"rename", FileCall::Rename, EXDEV}, Fault{"sync folder", FileCall::SyncFolder, EIO},
             Fault{"lock", FileCall::Lock, ENOLCK}, Fault{"read", FileCall::Read, EIO},
         }) {
        platform::ReplaceFileAtomically(file, "old\r\n");
        FaultyFileCalls calls(fault.call, fault.error);
        report::ResultFileBuffer buffer;
        report_test::FakeRunHeaderSource header;
        std::string error = "(none)";
        try {
            report::WriteResultFile(buffer, file, report::RunKind::Validation, kLines, header, {}, calls);
        } catch (const platform::FileError& raised) {
            error = raised.what();
        }
        const bool kept = platform::ReadWholeFile(file) == "old\r\n";
        const std::size_t left = TemporaryFiles(folder);
        std::printf("%-12s old file kept %-3s temporary files left %zu  %s\n", fault.name, kept ? "yes" : "no", left,
                    error.c_str());
        bad += (!kept && fault.call != FileCall::SyncFolder) || left != 0 || error == "(none)";
    }
    return bad;
}

int Huge(const fs::path& folder, int gibibytes, bool dense)
{
    const fs::path file = folder / "huge.txt";
    const off_t size = static_cast<off_t>(gibibytes) << 30;
    if (dense) {
        const std::string lines = [] {
            std::string block;
            while (block.size() < (1 << 20))
                block += "StrIComp_RTL\t4\tPassed\r\n";
            return block;
        }();
        platform::ReplaceFileAtomically(file, [&](platform::ReplacementContent& content) {
            for (off_t written = 0; written < size; written += static_cast<off_t>(lines.size()))
                content.Append(lines);
        });
    } else {
        platform::ReplaceFileAtomically(file, "an old run\r\n");
        if (::truncate(file.c_str(), size) != 0)
            return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t writer = ::fork();
    if (writer == 0) {
        report::ResultFileBuffer buffer;
        report_test::FakeRunHeaderSource header;
        try {
            report::WriteResultFile(buffer, file, report::RunKind::Validation, kLines, header);
        } catch (const std::exception& error) {
            std::printf("error: %s\n", error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(writer, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct stat written {};
    ::stat(file.c_str(), &written);
    std::printf("%d GiB: exit %d, peak resident %ld KiB, %.3f s, file %lld bytes in %lld KiB of blocks, "
                "temporary files left %zu\n",
                gibibytes, WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss, seconds,
                static_cast<long long>(written.st_size), static_cast<long long>(written.st_blocks / 2),
                TemporaryFiles(folder));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

} // namespace
} // namespace report_test

int main(int argc, char** argv)
{
    using namespace report_test;
    const std::string mode = argc > 1 ? argv[1] : "";
    const int count = argc > 2 ? std::atoi(argv[2]) : 0;
    const fs::path folder = fs::temp_directory_path() / ("result-file-harness-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    double load[3] = {};
    ::getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    int failures = 0;
    if (mode == "kills" && count > 0)
        failures = Kills(folder, count);
    else if (mode == "race" && count > 0)
        failures = Races(folder, count);
    else if (mode == "faults")
        failures = Faults(folder);
    else if ((mode == "huge" || mode == "dense") && count > 0)
        failures = Huge(folder, count, mode == "dense");
    else {
        std::fprintf(stderr, "usage: result_file_harness kills N | race N | faults | huge G | dense G\n");
        failures = 2;
    }
    fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
