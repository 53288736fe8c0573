// A fatal signal leaves a report in the player's folder and ends the game
// as the signal would: run in a child process for each signal.
#include "platform/CrashReport.h"
#include "files/Diagnostics.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that can't be opened gives an empty string, so a report that was never written fails the
// text checks below instead of stopping the test with an error.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CrashReportDeathTest, AFatalSignalLeavesAReportAndEndsAsTheSignalWould)
{
    const struct {
        int signal;
        const char* named;
    } cases[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"}, {SIGBUS, "SIGBUS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ScratchFolder folder;
        // The braces run in a child process, so the installed handlers and the raised signal never
        // touch the test process itself. The pattern is matched against what the child wrote to
        // its error output.
        EXPECT_EXIT(
            {
                CrashReport::install(folder.path(), "Tessark 9.9 - Build test");
                Diagnostics::print("dealing the board of stage %d\n", 7);
                Diagnostics::print("the last words before the fall\n");
                std::raise(c.signal);
            },
            testing::KilledBySignal(c.signal), "A report is in .*tessark-crash.txt");
        // The report is on disk, so it outlives the child and can be read here. Each signal has
        // its own scratch folder, so the report of an earlier case can't satisfy these checks.
        const std::string report = contents(folder.file(CrashReport::kFileName));
        EXPECT_NE(report.find(std::string("Tessark stopped on ") + c.named), std::string::npos) << report;
        EXPECT_NE(report.find("Version: Tessark 9.9 - Build test"), std::string::npos);
        EXPECT_NE(report.find("Stack:\n"), std::string::npos);
        const size_t first = report.find("dealing the board of stage 7\n");
        EXPECT_NE(first, std::string::npos) << "the last lines printed";
        EXPECT_LT(first, report.find("the last words before the fall\n")) << "oldest first";
    }
}

TEST(CrashReportDeathTest, AFolderThatCannotBeWrittenStillEndsTheGameAndSaysSo)
{
    // The child must still die by SIGSEGV itself: an ordinary exit after the message would fail
    // the case.
    EXPECT_EXIT(
        {
            CrashReport::install("/nonexistent/folder", "test");
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "No report could be written to /nonexistent/folder/tessark-crash.txt");
}

}  // namespace
