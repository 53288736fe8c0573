#pragma once
// Texts laid out for the player to read: a paragraph broken into lines that
// fit a width, cut to the lines a box holds, and a folder written the way a
// person reads it. The measure is the caller's (a font's width of a text),
// so nothing here draws.

#include <functional>
#include <string>
#include <vector>

class DisplayText {
public:
    // The width a text would take when drawn.
    using Measure = std::function<int(const std::string&)>;

    // The end of a line that had to be cut short: "…" in UTF-8.
    static const char* const kEllipsis;

    // `text` (UTF-8) broken into lines no wider than `maxWidth`: between
    // words where it can; a word too long for a whole line (a folder, say)
    // is split after one of its '/', or else between two characters, and
    // its first part fills what the line before it leaves free. A line
    // feed always ends a line; runs of blanks count as one and none is
    // kept at either end of a line. A text of blanks alone gives no line.
    // Every line is at most maxWidth wide, unless one character alone is
    // wider; a character is never split.
    static std::vector<std::string> wrap(const std::string& text, int maxWidth, const Measure& width);

    // At most `maxLines` of `lines`: when some are left over, the last one
    // kept ends in kEllipsis, shortened so that it still fits maxWidth.
    static std::vector<std::string> fit(std::vector<std::string> lines, size_t maxLines, int maxWidth,
                                        const Measure& width);

    // A folder as the game spells it (either separator, ".\" in front)
    // the way a person reads it: "/" between the parts, no "./" in front,
    // no separator at the end, and "~" for the home folder `home` (when
    // not empty).
    static std::string readableFolder(const std::string& path, const std::string& home);

    // `text` with each "{name}" of `values` replaced by its value; other
    // braces stay as they are.
    struct Value {
        const char* name;
        std::string value;
    };
    static std::string fill(const std::string& text, const std::vector<Value>& values);

    // Where the UTF-8 character after byte `at` begins (text.size() at the end).
    static size_t nextCharacter(const std::string& text, size_t at);
};
