/*
 * Leaves a report behind when a fatal signal ends the game. Installing builds the report's path
 * and version text in advance and then registers one handler for the listed signals; the handler
 * writes the file, repeats the news on standard error and lets the signal end the process.
 */
#include "platform/CrashReport.h"

#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

// Set once by install, read only by the handler.
std::string reportPath;
std::string reportVersion;

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Returns string literals, so the handler can call it without allocating.
const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV (segmentation fault)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "a fatal signal";
    }
}

// Only write(2) from here on: nothing that allocates or locks.
void say(int fd, const char* text)
{
    // A failed write is dropped, as the handler has nowhere to report it.
    if (::write(fd, text, std::strlen(text)) < 0)
        return;
}

void onFatalSignal(int signal)
{
    // O_TRUNC replaces an earlier report. If opening fails, the message on standard error still
    // goes out.
    const int fd = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        say(fd, "Tessark stopped on ");
        say(fd, signalName(signal));
        say(fd, "\nVersion: ");
        say(fd, reportVersion.c_str());
        say(fd, "\n\nStack:\n");
        void* frames[64];
        const int depth = backtrace(frames, 64);
        // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, depth, fd);
        say(fd, "\nThe last lines the game printed:\n");
        Diagnostics::writeRecent(fd);
        say(fd, "\n");
        ::close(fd);
    }
    say(2, "Tessark stopped on ");
    say(2, signalName(signal));
    say(2, fd >= 0 ? ". A report is in " : ". No report could be written to ");
    say(2, reportPath.c_str());
    say(2, "\n");
    // End as the signal would have: no saving, no exit handlers.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void CrashReport::install(const std::string& folder, const std::string& version)
{
    std::string where = folder;
    // "logs" becomes "logs/" before the file name is added; an empty folder adds no slash, which
    // would point at the root.
    if (!where.empty() && where.back() != '/' && where.back() != '\\')
        where += '/';
    // Both strings must be filled before sigaction below, since the handler may run from then on.
    reportPath = FileSystem::nativePath(where + kFileName);
    reportVersion = version;
    // The first call loads what backtrace needs, which must not happen
    // inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // The default action returns as the handler starts, so the same signal raised again inside it
    // does not start a second report.
    action.sa_flags = SA_RESETHAND;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

const std::string& CrashReport::path()
{
    // Empty until install has run.
    return reportPath;
}
