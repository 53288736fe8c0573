// audiogen: composes and synthesises every sound of the game - the twelve
// pieces of the music playlist and the eleven sound effects - and writes
// them as Ogg Vorbis files into a data folder. Nothing is recorded or read
// from anywhere; the same program always writes the same bytes.
//
//   audiogen [options] DATA_DIR
//
// Exit status: 0 everything written, 1 a sound could not be made or
// written, 2 bad command line.

#include "Catalogue.h"
#include "OggWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace audiogen;

namespace {

const int EXIT_OK = 0;
const int EXIT_FAILED = 1;
const int EXIT_USAGE = 2;

// Music sits at an even integrated loudness, effects at an even loudest
// moment; nothing comes within 1.5 dB of full scale.
const double kMusicLoudness = -19.0;   // LUFS over the whole piece
const double kEffectLoudness = -15.0;  // LUFS over the loudest 400 ms
const double kCeiling = 0.84;          // -1.5 dBFS
const double kMusicQuality = 0.5;
const double kEffectQuality = 0.4;

void printUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: audiogen [options] DATA_DIR\n"
                 "Composes and synthesises the game's music and sound effects and writes\n"
                 "them as Ogg Vorbis files: the music into DATA_DIR/Audio/Music/, the\n"
                 "effects into DATA_DIR/Audio/. The folders are made when missing.\n"
                 "\n"
                 "options:\n"
                 "  --only NAME   make only this sound (may be given more than once);\n"
                 "                NAME as --list prints it, with or without its folder\n"
                 "  --jobs N      worker threads, 1 to 16 (default 2)\n"
                 "  --list        print the name of every sound and exit\n"
                 "  --tunes       print the tunes the music is composed from and exit\n"
                 "  --quiet       print nothing but errors\n"
                 "  --wav         also write each sound as 16-bit WAV beside its Ogg file,\n"
                 "                for inspection\n"
                 "  --help        print this text and exit\n"
                 "\n"
                 "Each sound made prints a line: its file, length in seconds, peak and\n"
                 "RMS level in dBFS, loudness in LUFS (music over the whole piece,\n"
                 "effects over their loudest 400 ms) and size in bytes.\n"
                 "\n"
                 "Exit status: 0 all written, 1 a sound could not be made or written,\n"
                 "2 bad command line.\n");
}

bool makeFolder(const std::string& path, std::string& error)
{
    std::string sofar;
    size_t at = 0;
    while (at != std::string::npos) {
        at = path.find('/', at + 1);
        sofar = path.substr(0, at);
        if (sofar.empty())
            continue;
        if (mkdir(sofar.c_str(), 0777) != 0 && errno != EEXIST) {
            error = "cannot make folder " + sofar + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = path + " is not a folder";
        return false;
    }
    return true;
}

std::string baseName(const std::string& file)
{
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// A fixed stream serial number per file, from its name.
int serialFor(const std::string& file)
{
    uint32_t hash = 2166136261u;
    for (char c : file)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return int(hash & 0x7FFFFFFF);
}

struct Outcome {
    bool ok = false;
    std::string error;
    double seconds = 0, peakDb = 0, rmsDb = 0, loudness = 0;
    long bytes = 0;
};

// A lossy codec codes a file's first samples as if silence lay before
// them, so its error gathers where a loop comes round. (The end is looked
// after when the file is written, by letting the encoder hear the start
// again after it.) So the seam is moved, by turning the loop a little - up
// to half a second before its downbeat, which the game's fade-in covers -
// to where both sides are nearest zero and flattest; there the codec has
// next to nothing to get wrong.
void turnLoopToQuietSeam(Track& track)
{
    const long n = track.frames();
    const long search = std::min(n - 1, framesOf(0.5));
    long best = 0;
    double bestCost = 1e30;
    for (long r = n - search; r <= n; ++r) {
        const size_t at = size_t(r % n), before = size_t((r + n - 1) % n);
        double cost = std::fabs(track.left[at]) + std::fabs(track.right[at]) +
                      2.0 * (std::fabs(track.left[at] - track.left[before]) +
                             std::fabs(track.right[at] - track.right[before]));
        if (cost < bestCost) {
            bestCost = cost;
            best = r % n;
        }
    }
    std::rotate(track.left.begin(), track.left.begin() + best, track.left.end());
    std::rotate(track.right.begin(), track.right.begin() + best, track.right.end());
}

// A few milliseconds of silence ahead of every effect keep the codec's
// smearing of a sharp attack off the very first samples.
void leadIn(Track& track, double seconds)
{
    const size_t lead = size_t(framesOf(seconds));
    track.left.insert(track.left.begin(), lead, 0.0f);
    track.right.insert(track.right.begin(), lead, 0.0f);
}

// Brings a freshly made sound to the common level and keeps its peaks
// under the ceiling. An effect starts and ends at silence, however it was
// made.
void master(Track& track, bool music)
{
    if (!music) {
        fadeEdges(track, 0.0015, 0.015);
        leadIn(track, 0.006);
    }
    double loudness = music ? integratedLoudness(track) : momentaryMaxLoudness(track);
    track.scale(dbToGain((music ? kMusicLoudness : kEffectLoudness) - loudness));
    limitPeaks(track, kCeiling);
    if (music)
        turnLoopToQuietSeam(track);
}

Outcome make(const Recipe& recipe, const std::string& audioFolder, bool wav)
{
    Outcome outcome;
    Track track = recipe.make();
    if (track.frames() == 0) {
        outcome.error = "made no samples";
        return outcome;
    }
    master(track, recipe.music);
    outcome.seconds = track.seconds();
    outcome.peakDb = gainToDb(peakLevel(track));
    outcome.rmsDb = gainToDb(rmsLevel(track));
    outcome.loudness = recipe.music ? integratedLoudness(track) : momentaryMaxLoudness(track);
    const std::string path = audioFolder + "/" + recipe.file;
    if (!writeOgg(path, track, recipe.music ? kMusicQuality : kEffectQuality, serialFor(recipe.file),
                  baseName(recipe.file), outcome.error))
        return outcome;
    outcome.bytes = fileSize(path);
    if (wav && !writeWav(path.substr(0, path.size() - 4) + ".wav", track, outcome.error))
        return outcome;
    outcome.ok = true;
    return outcome;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> only;
    int jobs = 2;
    bool list = false, quiet = false, wav = false, tunes = false;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return EXIT_OK;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--tunes") {
            tunes = true;
        } else if (arg == "--wav") {
            wav = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--only" || arg == "--jobs") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "audiogen: %s needs a value\n", arg.c_str());
                return EXIT_USAGE;
            }
            std::string value = argv[++i];
            if (arg == "--only") {
                only.push_back(value);
            } else {
                char* end = nullptr;
                long n = std::strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0' || n < 1 || n > 16) {
                    std::fprintf(stderr, "audiogen: --jobs wants a number from 1 to 16, not '%s'\n", value.c_str());
                    return EXIT_USAGE;
                }
                jobs = int(n);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "audiogen: unknown option %s (try --help)\n", arg.c_str());
            return EXIT_USAGE;
        } else if (dataDir.empty()) {
            dataDir = arg;
        } else {
            std::fprintf(stderr, "audiogen: one data folder only, not also %s\n", arg.c_str());
            return EXIT_USAGE;
        }
    }

    std::vector<Recipe> recipes = musicRecipes();
    for (Recipe& effect : effectRecipes())
        recipes.push_back(std::move(effect));

    if (tunes) {
        std::fputs(tuneSheet().c_str(), stdout);
        return EXIT_OK;
    }
    if (list) {
        for (const Recipe& recipe : recipes)
            std::printf("%s\n", recipe.file.c_str());
        return EXIT_OK;
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "audiogen: no data folder given (try --help)\n");
        return EXIT_USAGE;
    }

    std::vector<size_t> chosen;
    for (const std::string& name : only) {
        auto found = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) {
            return r.file == name || baseName(r.file) == name;
        });
        if (found == recipes.end()) {
            std::fprintf(stderr, "audiogen: no sound named %s (see --list)\n", name.c_str());
            return EXIT_USAGE;
        }
        chosen.push_back(size_t(found - recipes.begin()));
    }
    if (only.empty())
        for (size_t i = 0; i < recipes.size(); ++i)
            chosen.push_back(i);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    const std::string audioFolder = dataDir + "/Audio";
    std::string error;
    if (!makeFolder(audioFolder + "/Music", error)) {
        std::fprintf(stderr, "audiogen: %s\n", error.c_str());
        return EXIT_FAILED;
    }

    // The longest sounds go first so the threads finish together.
    std::vector<size_t> order = chosen;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return recipes[a].seconds > recipes[b].seconds; });
    std::vector<Outcome> outcomes(recipes.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < order.size(); k = next++)
            outcomes[order[k]] = make(recipes[order[k]], audioFolder, wav);
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 1; t < std::min<int>(jobs, int(order.size())); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    int failed = 0;
    long total = 0;
    for (size_t i : chosen) {
        const Outcome& o = outcomes[i];
        if (!o.ok) {
            std::fprintf(stderr, "audiogen: %s: %s\n", recipes[i].file.c_str(), o.error.c_str());
            ++failed;
            continue;
        }
        total += o.bytes;
        if (!quiet)
            std::printf("%-40s %6.2f s  peak %6.2f dBFS  RMS %6.2f dBFS  %6.2f LUFS  %7ld bytes\n",
                        recipes[i].file.c_str(), o.seconds, o.peakDb, o.rmsDb, o.loudness, o.bytes);
    }
    if (!quiet)
        std::printf("%zu sounds, %ld bytes, %.1f s with %d thread%s\n", chosen.size() - size_t(failed), total,
                    elapsed, jobs, jobs == 1 ? "" : "s");
    return failed == 0 ? EXIT_OK : EXIT_FAILED;
}
