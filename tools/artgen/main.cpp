// artgen: draws every picture of Tessark and writes them, ready for the bag
// packer, into a staging folder: Data/ for Data.bag, ExpansionPack/ for
// ExpansionPack.bag and the loose window icon. Optionally also a contact
// sheet of the tiles and mock-ups of the play screen.
#include "Art.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Goes to stdout with exit code 0 for --help, and to stderr with exit code 2 when the command line
// can't be used.
const char kUsage[] =
    "usage: artgen --out FOLDER [--contact-sheet FILE.png] [--mockups FOLDER] [--jobs N]\n"
    "       artgen --icons FOLDER\n"
    "\n"
    "Draws every picture of the game and writes them under FOLDER:\n"
    "  FOLDER/Data/...            the entries of Data.bag\n"
    "  FOLDER/ExpansionPack/...   the entries of ExpansionPack.bag\n"
    "  FOLDER/32_4.bmp            the window icon\n"
    "Options:\n"
    "  --contact-sheet FILE.png   also write a sheet of every tile, overlay and shadow\n"
    "  --mockups FOLDER           also write play-screen mock-ups into FOLDER\n"
    "  --jobs N                   drawing threads (default: the number of processors)\n"
    "  --icons FOLDER             draw only the desktop icons, FOLDER/16x16.png to\n"
    "                             FOLDER/256x256.png (with transparent corners)\n"
    "  --help                     show this text\n"
    "The output is the same, byte for byte, on every run.\n";

// Works from the outermost folder inwards: "a/b/c" tries "a", then "a/b", then "a/b/c", because
// mkdir makes one level at a time. On failure, error names the level that could not be made.
bool makeFolders(const std::string& path, std::string& error)
{
    std::string partial;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        partial = path.substr(0, slash == std::string::npos ? path.size() : slash);
        // The empty test skips the piece before a leading slash. EEXIST counts as success, so a
        // run can write into folders left by an earlier one.
        if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create folder " + partial + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

bool writeWhole(const std::string& path, const std::string& bytes, std::string& error)
{
    // Parent folders are made on the way, so a file name may itself contain subfolders.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !makeFolders(path.substr(0, slash), error))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The result is kept rather than returned at once, so that the file is closed even after a
    // short write.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes what is still buffered, so a full disk may show up only here.
    if (std::fclose(file) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Returns the exit code, so main can report and leave in one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string outFolder, sheetPath, mockupFolder, iconFolder;
    // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed
    // to draw anything.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches an option's value and moves i past it, so the loop doesn't read the value as
        // another option. A missing or empty value gives false.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return !into.empty();
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--out") {
            if (!value(outFolder))
                return fail("--out needs a folder");
        } else if (arg == "--contact-sheet") {
            if (!value(sheetPath))
                return fail("--contact-sheet needs a file name");
        } else if (arg == "--mockups") {
            if (!value(mockupFolder))
                return fail("--mockups needs a folder");
        } else if (arg == "--icons") {
            if (!value(iconFolder))
                return fail("--icons needs a folder");
        } else if (arg == "--jobs") {
            std::string n;
            // The order matters: empty text, signs and letters are turned away before stoul
            // converts. Both 0 and 65 are refused.
            if (!value(n) || n.find_first_not_of("0123456789") != std::string::npos || std::stoul(n) == 0 ||
                std::stoul(n) > 64)
                return fail("--jobs needs a number from 1 to 64");
            threads = unsigned(std::stoul(n));
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::string error;
    // Icon mode stands alone: it can't be combined with the other outputs, and it returns before
    // the fonts are loaded.
    if (!iconFolder.empty()) {
        if (!outFolder.empty() || !sheetPath.empty() || !mockupFolder.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (!makeFolders(iconFolder, error) || !art::writeDesktopIcons(iconFolder, error))
            return fail(error);
        return 0;
    }
    if (outFolder.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Comes before the workers start, so a font failure ends the run with nothing written.
    if (!art::loadFonts(error))
        return fail(error);

    // The list must be complete before the first thread starts, because the workers read it
    // without a lock.
    std::vector<art::Job> jobs;
    art::addTileJobs(jobs);
    art::addInterfaceJobs(jobs);
    art::addBackdropJobs(jobs);

    // Shared by all workers, so whatever a job does to it must stand being done from several
    // threads at once.
    art::Output output;
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Each fetch of next hands out an index once, so no job runs twice. With three jobs
            // and two workers, 0, 1 and 2 are drawn, and 3 and 4 end the loops.
            for (size_t i = next++; i < jobs.size(); i = next++)
                jobs[i](output);
        });
    // The pictures are complete only after every join; reading output earlier would race with the
    // drawing.
    for (auto& worker : workers)
        worker.join();

    for (const auto& file : output.files()) {
        // With --out build, a Data entry lands under build/Data/, an expansion entry under
        // build/ExpansionPack/ and anything else directly in build/.
        const char* root = file.bag == art::Bag::Data ? "/Data/" : file.bag == art::Bag::Expansion ? "/ExpansionPack/" : "/";
        if (!writeWhole(outFolder + root + file.name, file.bytes, error))
            return fail(error);
    }
    if (!sheetPath.empty() && !art::writeContactSheet(output, sheetPath, error))
        return fail(error);
    if (!mockupFolder.empty() && (!makeFolders(mockupFolder, error) || !art::writeMockups(output, mockupFolder, error)))
        return fail(error);
    return 0;
}
