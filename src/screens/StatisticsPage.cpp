/*
 * Fills a TextSheet with every text of the statistics screen, read from a RecordBook. layOut
 * empties the sheet, brings the difficulty and page into range, then adds the texts from the title
 * down to the page line. The positions are constants measured from the backdrop's corner, and at()
 * shifts them by the origin. Nothing is kept between calls, so showing another page or difficulty
 * takes a fresh layOut; turn works out the wrapped page number for it.
 */
#include "screens/StatisticsPage.h"

#include "files/resourcestrings.h"
#include "screens/RecordTexts.h"
#include "ui/DisplayText.h"
#include "ui/TextSheet.h"

#include <algorithm>
#include <string>

namespace {

using Align = TextSheet::Align;

constexpr SDL_Color kGoldInk = {232, 200, 114, 255};
constexpr SDL_Color kPaleInk = {249, 251, 192, 255};
// A layout never played on the difficulty shown.
constexpr SDL_Color kDimInk = {150, 140, 160, 255};

constexpr uint32_t kTitleText = 540;
// Paired by index with the figures array in layOut: a heading moved or added here needs the same
// change there, and in the loop's count of four.
constexpr uint32_t kTotalHeadings[] = {541, 542, 543, 544};
constexpr uint32_t kLayoutHeading = 546;
constexpr uint32_t kClearedHeading = 547;
constexpr uint32_t kTimeHeading = 548;
constexpr uint32_t kScoreHeading = 549;
constexpr uint32_t kPageLineText = 550;
constexpr uint32_t kTotalsNoteText = 559;

// Where the texts go, from the backdrop's corner (800 x 600).
constexpr SDL_Rect kTitleBox = {60, 44, 680, 40};
constexpr int kTitleSize = 30;
// Right of the title, level with its foot.
constexpr SDL_Rect kTotalsNoteBox = {400, 56, 340, 26};
constexpr int kTotalsNoteSize = 18;
// Four columns of totals, a heading over each figure.
constexpr int kTotalsX = 60;
// Four columns of 170 from x 60 end at 740, the right edge that the title box and the score column
// also keep.
constexpr int kTotalsW = 170;
constexpr int kTotalsHeadingY = 90;
constexpr int kTotalsHeadingH = 24;
constexpr int kTotalsFigureY = 114;
constexpr int kTotalsFigureH = 30;
constexpr int kTotalsHeadingSize = 18;
constexpr int kTotalsFigureSize = 24;
// The difficulty shown, between the screen file's arrows.
constexpr SDL_Rect kDifficultyBox = {330, 150, 140, 32};
constexpr int kDifficultySize = 24;
// The table: its headings, then thirteen rows.
constexpr int kHeadingsY = 190;
constexpr int kRowsY = 214;
// Thirteen rows of 21 from y 214 end at 487, clear of the page line at 512.
constexpr int kRowH = 21;
constexpr int kTableSize = 18;
struct Column {
    int x, w;
    Align align;
};
// The row number is the one column without a heading. It ends at x 100, 12 pixels short of the
// name.
constexpr Column kNumber = {60, 40, Align::Right};
constexpr Column kName = {112, 224, Align::Left};
constexpr Column kCleared = {340, 150, Align::Centre};
constexpr Column kTime = {494, 110, Align::Right};
constexpr Column kScore = {610, 130, Align::Right};
// Which layouts the page holds, between the previous and close buttons.
constexpr SDL_Rect kPageLineBox = {130, 512, 232, 32};
constexpr int kPageLineSize = 18;

SDL_Rect at(const Point& origin, int x, int y, int w, int h)
{
    // Braces refuse to narrow an int to these 16-bit fields, so each value is cast.
    return SDL_Rect{Sint16(origin.x + x), Sint16(origin.y + y), Uint16(w), Uint16(h)};
}

SDL_Rect at(const Point& origin, const SDL_Rect& box)
{
    return at(origin, box.x, box.y, box.w, box.h);
}

void cell(TextSheet& sheet, const Point& origin, const Column& column, int y, const std::string& text,
          const SDL_Color& ink, int tag)
{
    sheet.add(text, at(origin, column.x, y, column.w, kRowH), column.align, kTableSize, ink, tag);
}

}  // namespace

int StatisticsPage::turn(int page, int step)
{
    // In C++ the remainder takes the sign of the dividend, so -1 % 5 is -1; adding kPages and
    // reducing again gives 4. The same is done after the step: from page 0 a step of -1 gives 4,
    // from page 4 a step of 1 gives 0.
    const int held = ((page % kPages) + kPages) % kPages;
    return (((held + step) % kPages) + kPages) % kPages;
}

void StatisticsPage::layOut(TextSheet& sheet, const RecordBook& book, int difficulty, int page, const Point& origin)
{
    sheet.clear();
    difficulty = std::clamp(difficulty, 0, RecordBook::kDifficulties - 1);
    // A step of 0 only wraps: page 7 becomes 2. This has to come before the row range is worked
    // out, or the layout indexes would run past the last record.
    page = turn(page, 0);
    sheet.add(resourcestrings_get(kTitleText), at(origin, kTitleBox), Align::Left, kTitleSize, kGoldInk, kTitle);

    sheet.add(resourcestrings_get(kTotalsNoteText), at(origin, kTotalsNoteBox), Align::Right, kTotalsNoteSize,
              kGoldInk, kTotalsNote);
    const RecordBook::Totals totals = book.totals();
    const std::string figures[] = {
        std::to_string(totals.played),
        std::to_string(totals.cleared),
        RecordTexts::countOf(totals.layoutsCleared, RecordBook::kLayouts),
        std::to_string(totals.bestStreak),
    };
    for (int i = 0; i < 4; ++i) {
        const int x = kTotalsX + i * kTotalsW;
        sheet.add(resourcestrings_get(kTotalHeadings[i]), at(origin, x, kTotalsHeadingY, kTotalsW, kTotalsHeadingH),
                  Align::Centre, kTotalsHeadingSize, kGoldInk, kTotals);
        sheet.add(figures[i], at(origin, x, kTotalsFigureY, kTotalsW, kTotalsFigureH), Align::Centre,
                  kTotalsFigureSize, kPaleInk, kTotals);
    }

    sheet.add(RecordTexts::difficultyName(difficulty), at(origin, kDifficultyBox), Align::Centre, kDifficultySize,
              kPaleInk, kDifficulty);

    cell(sheet, origin, kName, kHeadingsY, resourcestrings_get(kLayoutHeading), kGoldInk, kHeadings);
    cell(sheet, origin, kCleared, kHeadingsY, resourcestrings_get(kClearedHeading), kGoldInk, kHeadings);
    cell(sheet, origin, kTime, kHeadingsY, resourcestrings_get(kTimeHeading), kGoldInk, kHeadings);
    cell(sheet, origin, kScore, kHeadingsY, resourcestrings_get(kScoreHeading), kGoldInk, kHeadings);

    const int first = page * kRowsPerPage;
    // The bound on kLayouts would cut a last page that is not full. Page 4 runs from layout 52 to
    // 64, counted from 0, with the last one included.
    const int last = std::min(first + kRowsPerPage, RecordBook::kLayouts) - 1;
    const std::string dash = RecordTexts::notThere();
    for (int layout = first; layout <= last; ++layout) {
        const int row = layout - first;
        const int y = kRowsY + row * kRowH;
        const LayoutRecord& r = book.record(layout, difficulty);
        // A record with clears but no count of plays is still treated as played, so its figures
        // are not hidden behind a dash.
        const bool played = r.played > 0 || r.cleared > 0;
        const SDL_Color& ink = played ? kPaleInk : kDimInk;
        cell(sheet, origin, kNumber, y, std::to_string(layout + 1), ink, row);
        cell(sheet, origin, kName, y, RecordTexts::layoutName(layout), ink, row);
        cell(sheet, origin, kCleared, y,
             played ? std::to_string(r.cleared) + " / " + std::to_string(r.played) : dash, ink, row);
        // Time and score hang on clears, not plays: a layout played three times and never cleared
        // shows 0 / 3, then two dashes, in the pale ink.
        cell(sheet, origin, kTime, y, r.cleared > 0 ? RecordTexts::time(r.bestTimeMs) : dash, ink, row);
        cell(sheet, origin, kScore, y, r.cleared > 0 ? std::to_string(r.bestScore) : dash, ink, row);
    }

    // The indexes count from 0 and the reader from 1: page 1 holds 13 to 25 and is announced as 14
    // to 26.
    const std::string pageLine =
        DisplayText::fill(resourcestrings_get(kPageLineText), {{"first", std::to_string(first + 1)},
                                                               {"last", std::to_string(last + 1)},
                                                               {"all", std::to_string(RecordBook::kLayouts)}});
    sheet.add(pageLine, at(origin, kPageLineBox), Align::Centre, kPageLineSize, kPaleInk, kPageLine);
}
