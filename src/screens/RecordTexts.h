#pragma once
// The player's records as the screens write them: a layout's name and its
// place in the Journey ("7 of 65: Helios"), times ("3:41"), the line the
// layout choice shows under its banner, and what the level-completed page
// says when a clear beat a record. Texts come from the string table; a
// layout or difficulty out of range is held to the nearest good one, as the
// Journey's tables hold it.

#include "rules/RecordBook.h"

#include <cstdint>
#include <string>

class RecordTexts {
public:
    // The string-table numbers of these texts.
    static constexpr uint32_t kNotThere = 551;
    static constexpr uint32_t kBestTimeBeaten = 552;
    static constexpr uint32_t kBestScoreBeaten = 553;
    static constexpr uint32_t kRunBeaten = 554;
    static constexpr uint32_t kNotCleared = 555;
    static constexpr uint32_t kClearedBestTime = 556;
    static constexpr uint32_t kCountOf = 545;
    static constexpr uint32_t kLayoutCaption = 557;

    // "Helios": the display name of Journey level `layout`'s layout.
    static std::string layoutName(int layout);
    // "7 of 65" for layout 6.
    static std::string layoutNumber(int layout);
    // "7 of 65: Helios".
    static std::string layoutCaption(int layout);
    // "{n} of {all}" filled in.
    static std::string countOf(uint64_t n, uint64_t all);
    // "Easy", "Normal" or "Hard".
    static std::string difficultyName(int difficulty);
    // A level clock's time: "0:07", "3:41", "1:02:09" from an hour on; the
    // dash for 0 (no time yet).
    static std::string time(uint32_t ms);
    // The dash a figure shows that is not there yet.
    static std::string notThere();

    // What the layout choice says of `layout` with `difficulty` chosen:
    // not cleared yet on any difficulty, or cleared with the best time on
    // the chosen difficulty when it has a clear there, else the fastest on
    // another, which it names.
    static std::string choiceLine(const RecordBook& book, int layout, int difficulty);

    // What a clear of `layout` beat, a line for each record ("New best time
    // for Helios!"), `run` the run of clears it made; empty when it beat
    // nothing.
    static std::string beatenText(const RecordBook::Beaten& beaten, int layout, uint32_t run);
};
