// Texts laid out for reading: paragraphs wrapped to a width (whole words,
// folders split after a '/', characters never split), cut to the lines a
// box holds, folders written the way a person reads them, and values
// filled into a text. Widths here are 10 pixels a character.
#include "ui/DisplayText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 10 pixels a character, counting a UTF-8 character once.
int tenEach(const std::string& text)
{
    // Steps by whole characters and not by bytes, so a two-byte "\xC3\xA9" measures 10 and not 20.
    int characters = 0;
    for (size_t at = 0; at < text.size(); at = DisplayText::nextCharacter(text, at))
        ++characters;
    return characters * 10;
}

using Lines = std::vector<std::string>;

// Each width divided by 10 is the number of characters a line holds. At 150, "in /home/" takes 9
// of the 15, and "someone/.local/" fills the next line exactly. At 120, "could not" has no room
// for " save", so that word moves down whole.
TEST(DisplayText, WrapsAtBlanksAndSplitsOnlyWhatNoLineHolds)
{
    const struct {
        const char* what;
        std::string text;
        int width;
        Lines lines;
    } cases[] = {
        {"a text that fits stays one line", "the disk is full", 200, {"the disk is full"}},
        {"words go to the next line whole", "could not save your progress", 120,
         {"could not", "save your", "progress"}},
        {"a word exactly as wide as the line fits", "abcdefghij klm", 100, {"abcdefghij", "klm"}},
        {"runs of blanks count as one, none at the ends", "  one   two  ", 70, {"one two"}},
        {"a line feed always ends a line", "first\nsecond line", 200, {"first", "second line"}},
        {"a folder too long for a line is split after a '/'", "in /home/someone/.local/share/tessark", 150,
         {"in /home/", "someone/.local/", "share/tessark"}},
        {"a '/' that begins the word is no place to split", "/abcdefghijklmnop", 100, {"/abcdefghi", "jklmnop"}},
        {"without a '/' a long word is split between characters", "abcdefghijklmnopqrstuvwxy", 100,
         {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"a UTF-8 character is never split", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"a line narrower than one character still takes one a line", "abc", 5, {"a", "b", "c"}},
        {"blanks alone give no line", "   ", 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = DisplayText::wrap(c.text, c.width, tenEach);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) {
            // One-character lines are left out of the width check: at width 5 each character still
            // needs 10, and wrap() must place it all the same.
            if (tenEach(line) > 10) {
                EXPECT_LE(tenEach(line), c.width) << line;
            }
        }
    }
}

TEST(DisplayText, FitCutsTheLastLineKeptAndMarksIt)
{
    // The mark measures as one character here, which the numbers below rely on. At width 100, nine
    // characters and the mark fit, giving "abcd efgh". At 60, five characters and the mark would
    // fit, but the fifth is a blank and goes too, leaving "abcd".
    const std::string ellipsis = DisplayText::kEllipsis;
    EXPECT_EQ(DisplayText::fit({"one", "two"}, 2, 100, tenEach), (Lines{"one", "two"})) << "nothing over";
    EXPECT_EQ(DisplayText::fit({"one", "two", "three"}, 2, 100, tenEach), (Lines{"one", "two" + ellipsis}));
    // The mark must fit too: characters come off, and the blank before it.
    EXPECT_EQ(DisplayText::fit({"abcd efghij", "more"}, 1, 100, tenEach), (Lines{"abcd efgh" + ellipsis}));
    EXPECT_EQ(DisplayText::fit({"abcd efghij", "more"}, 1, 60, tenEach), (Lines{"abcd" + ellipsis}));
    EXPECT_EQ(DisplayText::fit({"\xC3\xA9\xC3\xA9\xC3\xA9", "more"}, 1, 30, tenEach),
              (Lines{"\xC3\xA9\xC3\xA9" + ellipsis}))
        << "whole characters only";
}

TEST(DisplayText, FoldersReadAsAPersonWritesThem)
{
    // Backslashes read as '/', and doubled slashes, "." parts and a trailing slash go. The home
    // folder becomes "~" only when it matches whole path parts, with or without its own trailing
    // slash. A home of "/" shortens nothing, since every absolute path would match it, and a path
    // with nothing left reads as ".".
    const struct {
        const char* path;
        const char* home;
        const char* reads;
    } cases[] = {
        {"/home/ann/.local/share/tessark\\Backgrounds", "/home/ann", "~/.local/share/tessark/Backgrounds"},
        {"/home/ann/.local/share/tessark\\Backgrounds", "/home/ann/", "~/.local/share/tessark/Backgrounds"},
        {".\\Data\\Backgrounds", "/home/ann", "Data/Backgrounds"},
        {"./Data//Backgrounds/", "", "Data/Backgrounds"},
        {"/srv/games/./tessark\\Backgrounds", "/home/ann", "/srv/games/tessark/Backgrounds"},
        {"/home/annabel/tessark", "/home/ann", "/home/annabel/tessark"},  // another user's home
        {"/home/ann", "/home/ann", "~"},
        {"/data/x", "/", "/data/x"},
        {".\\", "/home/ann", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayText::readableFolder(c.path, c.home), c.reads) << c.path << " with home " << c.home;
}

TEST(DisplayText, FillReplacesTheNamedValuesOnly)
{
    EXPECT_EQ(DisplayText::fill("Stage {stage} of {stages} is complete!", {{"stage", "2"}, {"stages", "13"}}),
              "Stage 2 of 13 is complete!");
    // A name without a value stays as written, braces included, and so does a brace that is never
    // closed.
    EXPECT_EQ(DisplayText::fill("{n} of {all}, {other} and {", {{"n", "3"}, {"all", "4"}}), "3 of 4, {other} and {");
    // The value is itself a placeholder: filling the result again would never come to an end.
    EXPECT_EQ(DisplayText::fill("a {n}{n}", {{"n", "{n}"}}), "a {n}{n}") << "a value is not filled again";
}

}  // namespace
