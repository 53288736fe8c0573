#pragma once
// What the statistics screen sets over its backdrop, from the player's
// records: the title; the totals over every difficulty (boards played and
// cleared, layouts cleared of the 65, the best run of clears); the
// difficulty whose table is shown, between the screen file's two arrows;
// one page of the table, a row for each layout in Journey order (its
// number, name, boards cleared of played, best time and best score, a dash
// for what is not there yet, dim for a layout never played); and which
// layouts the page holds. Five pages of thirteen layouts.

#include "rules/Point.h"
#include "rules/RecordBook.h"

class TextSheet;

class StatisticsPage {
public:
    static constexpr int kRowsPerPage = 13;
    static constexpr int kPages = (RecordBook::kLayouts + kRowsPerPage - 1) / kRowsPerPage;

    // The tags of the sheet's texts: a table row is tagged with its row on
    // the page (0 to 12), the others with these.
    enum Tag : int {
        kTitle = 100,
        kTotals = 101,  // headings and figures, in turn
        kDifficulty = 102,
        kHeadings = 103,
        kPageLine = 104,
        kTotalsNote = 105,  // that the totals count every difficulty
    };

    // Page `page` (any number: it wraps round the five) for `difficulty`
    // (held to 0..2) set in `sheet`, the backdrop's corner at `origin`.
    static void layOut(TextSheet& sheet, const RecordBook& book, int difficulty, int page, const Point& origin);

    // The page `step` pages on from `page`, round the five.
    static int turn(int page, int step);
};
