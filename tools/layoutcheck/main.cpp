// layoutcheck: is every layout we ship playable, and how hard is it?
//
//   layoutcheck [options] FILE...            check these files
//   layoutcheck [options] --journey FOLDER   check the Journey's 65 levels
//
// Each file is read by the game's own reader into a real board: it must
// hold 144 bricks, stay within 8 layers, land inside the board area once
// centred, and be clearable two free tiles at a time. The difficulty
// figures (layers, share of tiles free at the start) are printed per file
// or per level, and --preview draws them with the shipped pictures. The
// game's solver is timed on a few solvable deals of each layout, with the
// faces the game deals.

#include "rules/Journey.h"
#include "LayoutReport.h"
#include "PreviewSheet.h"
#include "files/Format.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Has to stay 0: main() takes any other value from parse() as a reason to leave.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Solvable deals of each layout the solver is timed on, unless told.
constexpr int kDefaultDeals = 3;

// The defaults quoted in this text are typed in by hand, so a change to Geometry or kDefaultDeals
// has to be repeated here.
void usage(FILE* to)
{
    std::fputs(
        "Usage: layoutcheck [options] FILE...\n"
        "       layoutcheck [options] --journey FOLDER\n"
        "\n"
        "Reads layout files with the game's own reader and checks each one: exactly 144\n"
        "bricks, at most 8 layers, every tile inside the board area after the layout is\n"
        "centred, and an order in which the bricks can be removed two free ones at a\n"
        "time. Prints the bounding box, the on-screen extent and the difficulty figures\n"
        "(layers, share of tiles free at the start), and how the game's solver does on\n"
        "solvable deals of each layout: how many it clears, and its time per deal.\n"
        "\n"
        "Options:\n"
        "  --journey FOLDER  check the 65 Journey levels in order, reading their files\n"
        "                    from FOLDER; prints a line per level and per stage\n"
        "  --deals N         solvable deals (seeds 1 to N) of each layout for the solver\n"
        "                    (default 3; 0 leaves the solver out)\n"
        "  --tile WxH        tile picture size in pixels (default 64x75)\n"
        "  --board WxH       board area in pixels (default 1024x600)\n"
        "  --preview FOLDER  also draw preview sheets (PNG) into FOLDER: one per stage\n"
        "                    with --journey, else one per six files; needs --data\n"
        "  --data FOLDER     the built data folder holding Data.bag, ExpansionPack.bag\n"
        "                    and Fonts/times.ttf (for --preview)\n"
        "  -q, --quiet       print only failures and the summary\n"
        "  -h, --help        show this text\n"
        "\n"
        "Exit status: 0 every layout passed, 1 a layout failed a check or the preview\n"
        "could not be written, 2 bad usage.\n",
        to);
}

// Accepts WIDTHxHEIGHT with both from 1 to 99999. On failure `w` and `h` may already have been
// overwritten, so callers should pass temporaries.
bool parseSize(const char* text, int& w, int& h)
{
    char x = 0;
    char extra = 0;
    // The fourth conversion is there to catch trailing text: "64x75" fills three and passes,
    // "64x75p" fills four and "64" just one, and both are refused.
    return std::sscanf(text, "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
           w < 100000 && h < 100000;
}

// After a successful parse() without help, exactly one of `journey` and `files` is filled, and
// `data` is set whenever `preview` is. An empty string means the option was not given.
struct Options {
    Geometry geometry;
    std::string journey;
    std::string preview;
    std::string data;
    bool quiet = false;
    int deals = kDefaultDeals;
    std::vector<std::string> files;
};

// 0 on success, else the exit status to leave with.
int parse(int argc, char** argv, Options& options, bool& help)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option and moves `i` on, so the loop does not see
        // it again. It takes whatever comes next, even with a leading dash: in "--journey -q" the
        // folder is "-q". A null result means the complaint has been printed.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "layoutcheck: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            // Leaves at once with status 0, so nothing after the help option is checked, nor are
            // the rules below the loop. A bad option before it still wins.
            help = true;
            return 0;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--journey" || arg == "--preview" || arg == "--data") {
            // The nested conditional below yields the string that belongs to the option, and the
            // value is assigned to that one. A repeated option overwrites the earlier value.
            const char* v = value("a folder");
            if (v == nullptr)
                return kUsage;
            (arg == "--journey" ? options.journey : arg == "--preview" ? options.preview : options.data) = v;
        } else if (arg == "--deals") {
            const char* v = value("a number of deals");
            if (v == nullptr)
                return kUsage;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            // `end == v` means there were no digits, and a character left at `end` means trailing
            // text, as in "3x". A number too large for long comes back as LONG_MAX or LONG_MIN, so
            // the range test refuses it too.
            if (end == v || *end != '\0' || n < 0 || n > 100000) {
                std::fprintf(stderr, "layoutcheck: --deals wants a number from 0 to 100000, not '%s'\n", v);
                return kUsage;
            }
            options.deals = int(n);
        } else if (arg == "--tile" || arg == "--board") {
            const char* v = value("a size such as 64x75");
            if (v == nullptr)
                return kUsage;
            // Temporaries, so a rejected size leaves the geometry as it was.
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                std::fprintf(stderr, "layoutcheck: %s wants WIDTHxHEIGHT, not '%s'\n", arg.c_str(), v);
                return kUsage;
            }
            if (arg == "--tile") {
                options.geometry.tileWidth = w;
                options.geometry.tileHeight = h;
            } else {
                options.geometry.boardWidth = w;
                options.geometry.boardHeight = h;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here, as it is a single character; it is taken as a file
            // name.
            std::fprintf(stderr, "layoutcheck: unknown option '%s' (see --help)\n", arg.c_str());
            return kUsage;
        } else {
            options.files.push_back(arg);
        }
    }
    // Equal means that both are missing or both are given, and either is an error. `files` being
    // empty then tells which of the two it was.
    if (options.journey.empty() == options.files.empty()) {
        std::fprintf(stderr, options.files.empty() ? "layoutcheck: no layout files given (see --help)\n"
                                                   : "layoutcheck: give either files or --journey, not both\n");
        return kUsage;
    }
    if (!options.preview.empty() && options.data.empty()) {
        std::fprintf(stderr, "layoutcheck: --preview needs --data FOLDER (the built Data folder)\n");
        return kUsage;
    }
    // Checked after the loop, so it covers the defaults as well as --tile. A 7x7 tile passes, a
    // 6x75 one does not.
    if (options.geometry.tileWidth <= 6 || options.geometry.tileHeight <= 6) {
        std::fprintf(stderr, "layoutcheck: a tile must be larger than its 6-pixel edge\n");
        return kUsage;
    }
    return 0;
}

// `quiet` silences passing layouts only; a failure is printed regardless, with each of its
// problems on an indented line.
void printReport(const LayoutReport& report, const std::string& label, bool quiet)
{
    if (report.ok()) {
        if (!quiet)
            std::printf("%s: %s\n", label.c_str(), describe(report).c_str());
        return;
    }
    std::printf("%s: FAIL: %s\n", label.c_str(), describe(report).c_str());
    for (const std::string& problem : report.problems)
        std::printf("    %s\n", problem.c_str());
}

// Cuts at the last dot: "castle.layout" gives "castle" and "a.b.layout" gives "a.b". A name
// without a dot is returned whole.
std::string stem(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

int checkFiles(const Options& options)
{
    // The preview cells point into this vector, so it must be complete before the first cell is
    // made: a later push_back could move the reports.
    std::vector<LayoutReport> reports;
    int failed = 0;
    for (const std::string& file : options.files) {
        reports.push_back(examineLayout(file, options.geometry, options.deals));
        printReport(reports.back(), file, options.quiet);
        failed += reports.back().ok() ? 0 : 1;
    }
    // Printed in quiet mode too, as the summary.
    std::printf("%zu layout(s) checked, %d failed\n", reports.size(), failed);

    bool drawn = true;
    if (!options.preview.empty()) {
        PreviewSheet sheet(options.data, options.geometry);
        // A preview that cannot start makes the run fail even if all the layouts passed.
        if (!sheet.ready()) {
            std::fprintf(stderr, "layoutcheck: no preview: %s\n", sheet.error().c_str());
            return kFailed;
        }
        // Must not exceed the cells PreviewSheet::write() can place, or the surplus would be
        // missing from the sheets.
        const size_t perSheet = 6;
        // Thirteen files give sheets 01, 02 and 03, the last titled "Layouts 13 to 13".
        for (size_t first = 0; first < reports.size(); first += perSheet) {
            std::vector<PreviewCell> cells;
            // Loose files belong to no level, so they all get the backdrop of the first one.
            for (size_t k = first; k < reports.size() && k < first + perSheet; ++k)
                cells.push_back({stem(reports[k].name), std::string("Backgrounds\\") + Journey::backdropFile(0),
                                 &reports[k]});
            const std::string path =
                options.preview + Format::str("/layouts-%02zu.png", first / perSheet + 1);
            // With no chart passed, unused cells stay empty. A sheet that fails does not stop the
            // later ones, but it does turn the exit status to 1.
            if (sheet.write(path, Format::str("Layouts %zu to %zu", first + 1, first + cells.size()), cells, {}, {}))
                std::printf("preview: %s\n", path.c_str());
            else
                drawn = false;
        }
    }
    return failed == 0 && drawn ? kOk : kFailed;
}

int checkJourney(const Options& options)
{
    // Files that occur twice in the Journey are examined once.
    std::map<std::string, LayoutReport> byName;
    // One entry per level, in order, pointing into `byName`. A std::map does not move its elements
    // when others are added, so the pointers stay good while it lives. Levels that share a file
    // share a report.
    std::vector<const LayoutReport*> levels;
    int failed = 0;
    std::printf("stage level  layout            layers  free at start  box (rows, cols)   solver cleared  mean ms  "
                "slowest ms  result\n");
    for (int i = 0; i < Journey::kLevels; ++i) {
        const std::string name = Journey::layoutFile(i);
        auto found = byName.find(name);
        if (found == byName.end())
            found = byName.emplace(name, examineLayout(options.journey + "/" + name, options.geometry, options.deals))
                        .first;
        const LayoutReport& r = found->second;
        levels.push_back(&r);
        // Turns the running index into a stage and a level, both counted from 1. The loops further
        // down go the other way with s * kLevelsPerStage + l.
        const int stage = i / Journey::kLevelsPerStage + 1;
        const int level = i % Journey::kLevelsPerStage + 1;
        // The strings built inside this call live until printf returns, so their c_str() pointers
        // are good for that long.
        if (!options.quiet || !r.ok())
            std::printf("%5d %5d  %-17s %6d  %4d (%3.0f%%)    %2d-%-2d  %2d-%-2d     %9s  %7.2f  %10.2f  %s\n",
                        stage, level, stem(name).c_str(), r.layers, r.freeAtStart, r.freeShare() * 100.0, r.rowMin,
                        r.rowMax, r.colMin, r.colMax,
                        r.dealsTried > 0 ? Format::str("%d/%d", r.dealsCleared, r.dealsTried).c_str() : "-",
                        r.meanMs, r.slowestMs, r.ok() ? "ok" : ("FAIL: " + r.problems.front()).c_str());
        // Counts levels, not files: a faulty file used by two levels adds 2 here but is explained
        // once at the end.
        failed += r.ok() ? 0 : 1;
    }
    // Indexes `levels` by stage, so kStages * kLevelsPerStage must not be greater than kLevels.
    if (!options.quiet) {
        std::printf("\nstage  mean layers  mean free at start\n");
        for (int s = 0; s < Journey::kStages; ++s) {
            double layers = 0, share = 0;
            for (int l = 0; l < Journey::kLevelsPerStage; ++l) {
                layers += levels[size_t(s * Journey::kLevelsPerStage + l)]->layers;
                // The stage figure is the mean of its levels' shares, so each level weighs the
                // same however many bricks it has.
                share += levels[size_t(s * Journey::kLevelsPerStage + l)]->freeShare();
            }
            std::printf("%5d  %11.1f  %17.0f%%\n", s + 1, layers / Journey::kLevelsPerStage,
                        share * 100.0 / Journey::kLevelsPerStage);
        }
    }
    std::printf("%d Journey levels (%zu layout files) checked, %d level(s) failed\n", Journey::kLevels, byName.size(),
                failed);
    if (options.deals > 0) {
        int tried = 0, cleared = 0, unknown = 0;
        double totalMs = 0.0;
        const LayoutReport* slowest = nullptr;
        // Goes over files rather than levels, so the deals of a file that occurs twice are counted
        // once.
        for (const auto& entry : byName) {
            const LayoutReport& r = entry.second;
            tried += r.dealsTried;
            cleared += r.dealsCleared;
            unknown += r.dealsUnknown;
            // Multiplying by the deals undoes the per-file mean: 2.0 ms over 3 deals adds 6.0 ms.
            // The overall mean thus weighs deals, not files.
            totalMs += r.meanMs * r.dealsTried;
            // Files without deals are passed over, since their time of 0 was not measured. On a
            // tie the first by name stays.
            if (r.dealsTried > 0 && (slowest == nullptr || r.slowestMs > slowest->slowestMs))
                slowest = &r;
        }
        // `tried` can be 0 even though deals were asked for, when no layout could be cleared,
        // hence the guard on the division.
        std::printf("solver: %d of %d deals cleared, %d not known within its budget; %.2f ms a deal on average",
                    cleared, tried, unknown, tried > 0 ? totalMs / tried : 0.0);
        if (slowest != nullptr)
            std::printf(", slowest %.2f ms (%s)", slowest->slowestMs, stem(slowest->name).c_str());
        std::printf("\n");
    }
    // Every fault once more, with its whole explanation.
    for (const auto& entry : byName)
        if (!entry.second.ok())
            printReport(entry.second, entry.second.path, true);

    bool drawn = true;
    if (!options.preview.empty()) {
        // Opened once for all stages, as the constructor loads the bags, fonts and tile pictures.
        PreviewSheet sheet(options.data, options.geometry);
        if (!sheet.ready()) {
            std::fprintf(stderr, "layoutcheck: no preview: %s\n", sheet.error().c_str());
            return kFailed;
        }
        // One sheet per stage. Each is handed all levels for the chart, which appears if the
        // stage's own cells leave one free.
        for (int s = 0; s < Journey::kStages; ++s) {
            std::vector<PreviewCell> cells;
            std::vector<size_t> highlight;
            for (int l = 0; l < Journey::kLevelsPerStage; ++l) {
                const int i = s * Journey::kLevelsPerStage + l;
                cells.push_back({Format::str("Level %d: %s", l + 1, stem(Journey::layoutFile(i)).c_str()),
                                 std::string("Backgrounds\\") + Journey::backdropFile(i), levels[size_t(i)]});
                // An index into `levels`, so that the chart marks this stage's bars among all the
                // others.
                highlight.push_back(size_t(i));
            }
            const std::string path = options.preview + Format::str("/journey-stage%02d.png", s + 1);
            if (sheet.write(path, Format::str("Journey, stage %d of %d", s + 1, Journey::kStages), cells, levels,
                            highlight))
                std::printf("preview: %s\n", path.c_str());
            else
                drawn = false;
        }
    }
    // Either a failed level or an unwritten sheet is enough for status 1.
    return failed == 0 && drawn ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    // The preview draws on a hidden screen unless told otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value already in the environment, which is how a user can ask for a real
    // screen. Both have to be set before PreviewSheet calls SDL_Init.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Options options;
    bool help = false;
    // Help also comes back as 0, which is why it is tested separately below.
    if (const int status = parse(argc, argv, options, help)) {
        return status;
    }
    if (help) {
        usage(stdout);
        return kOk;
    }
    // parse() has made sure that one of the two modes was chosen, so an empty folder means there
    // are files.
    return options.journey.empty() ? checkFiles(options) : checkJourney(options);
}
