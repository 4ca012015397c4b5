/*
 * Stands in for the real source of a run header, so that header texts can be compared with fixed
 * strings. It counts the calls for the machine description and for the clock, which lets a test
 * check how often each was asked.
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
    report::MachineDescription Machine() override
    {
        // Counted before the throw, so a failed description counts as well.
        ++descriptions;
        if (processorFails)
            throw std::runtime_error("Resource temporarily unavailable");
        return {"Dothan",
                "Intel(R) Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, stepping 6), "
                "1600.0 MHz",
                "Intel MMX SSE SSE2",
                "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP",
                "1.3.1",
                "GCC12.2.0",
                "R- Q- O+"};
    }
    std::tm LocalNow() override
    {
        ++clockReadings;
        // All fields are zero, so the time is the same on every run.
        return {};
    }
    const platform::Locale& Locale() override { return locale; }

    sysinfo_test::FixedLocale locale;
    bool processorFails = false;
    int descriptions = 0;
    int clockReadings = 0;
};

} // namespace report_test
