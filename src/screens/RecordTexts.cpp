/*
 * Turns layouts, difficulties, times and records into the strings the screens show, filling
 * string-table templates by named fields. The functions keep no state and build on one another:
 * choiceLine() writes its time with time() and its difficulty with difficultyName(), and a time of
 * 0 comes back as the text of notThere(). Layouts count from 0 in the calls and from 1 in the
 * texts.
 */
#include "screens/RecordTexts.h"

#include "files/Format.h"
#include "files/resourcestrings.h"
#include "rules/Journey.h"
#include "ui/DisplayText.h"

#include <algorithm>

namespace {

// The difficulty select's own names.
constexpr uint32_t kDifficultyNames[RecordBook::kDifficulties] = {199, 202, 208};

}  // namespace

std::string RecordTexts::layoutName(int layout)
{
    return resourcestrings_get(Journey::layoutNameText(layout));
}

std::string RecordTexts::layoutNumber(int layout)
{
    return countOf(uint64_t(Journey::hold(layout).index) + 1, Journey::kLevels);
}

std::string RecordTexts::layoutCaption(int layout)
{
    const int held = Journey::hold(layout).index;
    return DisplayText::fill(resourcestrings_get(kLayoutCaption), {{"n", std::to_string(held + 1)},
                                                                    {"all", std::to_string(Journey::kLevels)},
                                                                    {"name", layoutName(held)}});
}

std::string RecordTexts::countOf(uint64_t n, uint64_t all)
{
    return DisplayText::fill(resourcestrings_get(kCountOf), {{"n", std::to_string(n)}, {"all", std::to_string(all)}});
}

std::string RecordTexts::difficultyName(int difficulty)
{
    return resourcestrings_get(kDifficultyNames[std::clamp(difficulty, 0, RecordBook::kDifficulties - 1)]);
}

// The milliseconds are cut to whole seconds, not rounded, so 999 gives "0:00" while 0 gives the
// dash. For 3729000 ms, 3729 seconds make 1 hour, 3729 / 60 % 60 = 2 minutes and 9 seconds:
// "1:02:09".
std::string RecordTexts::time(uint32_t ms)
{
    if (ms == 0)
        return notThere();
    const uint32_t seconds = ms / 1000;
    const uint32_t hours = seconds / 3600;
    if (hours > 0)
        return Format::str("%u:%02u:%02u", unsigned(hours), unsigned(seconds / 60 % 60), unsigned(seconds % 60));
    return Format::str("%u:%02u", unsigned(seconds / 60), unsigned(seconds % 60));
}

std::string RecordTexts::notThere()
{
    return resourcestrings_get(kNotThere);
}

std::string RecordTexts::choiceLine(const RecordBook& book, int layout, int difficulty)
{
    difficulty = std::clamp(difficulty, 0, RecordBook::kDifficulties - 1);
    int shown = -1;
    if (book.record(layout, difficulty).cleared > 0) {
        shown = difficulty;
    } else {
        // The fastest clear on another difficulty.
        for (int d = 0; d < RecordBook::kDifficulties; ++d) {
            const LayoutRecord& r = book.record(layout, d);
            // A tie keeps the lower difficulty, as the comparison is strict. The shown < 0 test
            // has to come first, or the first clear found would be compared with the record of
            // difficulty -1.
            if (r.cleared > 0 && (shown < 0 || r.bestTimeMs < book.record(layout, shown).bestTimeMs))
                shown = d;
        }
    }
    if (shown < 0)
        return resourcestrings_get(kNotCleared);
    return DisplayText::fill(resourcestrings_get(kClearedBestTime),
                             {{"time", time(book.record(layout, shown).bestTimeMs)},
                              {"difficulty", difficultyName(shown)}});
}

std::string RecordTexts::beatenText(const RecordBook::Beaten& beaten, int layout, uint32_t run)
{
    const std::string name = layoutName(layout);
    std::string text;
    // The newline goes before a line and not after it, so a single beaten record gives one line
    // with no blank one below.
    const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    if (beaten.time)
        add(DisplayText::fill(resourcestrings_get(kBestTimeBeaten), {{"name", name}}));
    if (beaten.score)
        add(DisplayText::fill(resourcestrings_get(kBestScoreBeaten), {{"name", name}}));
    if (beaten.streak)
        add(DisplayText::fill(resourcestrings_get(kRunBeaten), {{"name", name}, {"run", std::to_string(run)}}));
    return text;
}
