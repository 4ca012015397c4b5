/*
 * Gives run header code a machine whose texts do not change, so its output can be compared
 * exactly, and counts how often the processor and the clock are asked for.
 */
#pragma once

#include "report/RunHeader.h"
#include "tests/sysinfo/FakeMachine.h"

#include <stdexcept>

namespace report_test {

// Fixed machine texts; the processor description can be made to fail.
class FakeRunHeaderSource final : public report::RunHeaderSource {
public:
    std::string ExecutableFileName() override { return "DovIZuraVU"; }
    std::string ProgramVersion() override { return "1.3.1"; }
    std::string CompilerSettings() override { return "R- Q- O+"; }
    std::string OperatingSystem() override { return "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP"; }
    std::string Processor() override
    {
        // Counted before the throw, so a failed attempt shows in the count too.
        ++descriptions;
        if (processorFails)
            throw std::runtime_error("Resource temporarily unavailable");
        return "Intel(R) Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, stepping 6), "
               "1600.0 MHz";
    }
    std::string InstructionSet() override { return "Intel MMX SSE SSE2"; }
    std::tm LocalNow() override
    {
        ++clockReadings;
        return {};
    }
    // Returns a reference to the member below, so it is valid as long as this source lives.
    const platform::Locale& Locale() override { return locale; }

    sysinfo_test::FixedLocale locale;
    bool processorFails = false;
    int descriptions = 0;
    int clockReadings = 0;
};

} // namespace report_test
