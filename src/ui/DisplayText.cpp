/*
 * Lays out UTF-8 text by byte offsets, asking the caller's measure for widths. Wrapping cuts the
 * text at line feeds, packs the words of each piece into lines greedily, and searches for a break
 * inside a word only when that word is wider than a whole line. Cutting to a box works on lines
 * already wrapped, and the folder and brace helpers stand apart. No state is kept between calls.
 */
#include "ui/DisplayText.h"

namespace {

bool continuationByte(char c)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx: "é" is C3 A9, and A9
    // masked with C0 gives 80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest start of `word` (in whole characters, at least one) that
// fits `room`; when that leaves part of the word over and it holds a '/',
// it ends after its last '/', so that a folder breaks between its parts.
size_t fittingStart(const std::string& word, int room, const DisplayText::Measure& width, bool atLeastOne)
{
    // Widths grow with the text: look for the last boundary that fits.
    std::vector<size_t> ends;
    for (size_t at = 0; at < word.size();) {
        at = DisplayText::nextCharacter(word, at);
        ends.push_back(at);
    }
    // low is the number of leading characters known to fit, 0 for none. The middle is rounded up
    // so that low = middle makes progress: with low 2 and high 3 it tests 3, where rounding down
    // would test 2 forever.
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (width(word.substr(0, ends[middle - 1])) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    size_t fits = low == 0 ? 0 : ends[low - 1];
    // With atLeastOne the first character is returned even when it is too wide, so that a caller
    // cutting pieces off a word gets a shorter word each time.
    if (fits == 0)
        return atLeastOne && !ends.empty() ? ends[0] : 0;
    if (fits < word.size()) {
        // Not after a '/' that begins the word: a lone "/" says nothing.
        const size_t slash = word.rfind('/', fits - 1);
        // If "/home/us" is what fits of "/home/user", fits is 8, the last slash is at 5, and the
        // piece becomes "/home/" with fits 6.
        if (slash != std::string::npos && slash >= 1)
            fits = slash + 1;
    }
    return fits;
}

void wrapParagraph(const std::string& paragraph, int maxWidth, const DisplayText::Measure& width,
                   std::vector<std::string>& lines)
{
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
        const size_t begin = paragraph.find_first_not_of(" \t\r", at);
        if (begin == std::string::npos)
            break;
        size_t end = paragraph.find_first_of(" \t\r", begin);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(begin, end - begin);
        at = end;

        const std::string joined = line.empty() ? word : line + " " + word;
        if (width(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (width(word) > maxWidth) {
            // Too long for any line: its first part fills this one.
            if (!line.empty()) {
                const int room = maxWidth - width(line + " ");
                // Nothing is forced in here: when not even one character fits beside the line, the
                // line goes out as it is and the word starts on the next.
                const size_t first = room > 0 ? fittingStart(word, room, width, false) : 0;
                if (first > 0) {
                    lines.push_back(line + " " + word.substr(0, first));
                    word.erase(0, first);
                } else {
                    lines.push_back(line);
                }
                line.clear();
            }
            while (width(word) > maxWidth) {
                const size_t part = fittingStart(word, maxWidth, width, true);
                lines.push_back(word.substr(0, part));
                word.erase(0, part);
            }
            // The remainder stays open as the current line, so the next word can still join it.
            line = word;
            continue;
        }
        // line cannot be empty here: joined would then equal word, which is known to fit, and
        // would have been taken above.
        lines.push_back(line);
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
}

}  // namespace

const char* const DisplayText::kEllipsis = "\xE2\x80\xA6";

size_t DisplayText::nextCharacter(const std::string& text, size_t at)
{
    if (at >= text.size())
        return text.size();
    ++at;
    while (at < text.size() && continuationByte(text[at]))
        ++at;
    return at;
}

std::vector<std::string> DisplayText::wrap(const std::string& text, int maxWidth, const Measure& width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= because text ending in a line feed leaves one last, empty paragraph. Empty
    // paragraphs add no line, so "a\n\nb" gives two lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        wrapParagraph(text.substr(start, end - start), maxWidth, width, lines);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> DisplayText::fit(std::vector<std::string> lines, size_t maxLines, int maxWidth,
                                          const Measure& width)
{
    if (lines.size() <= maxLines)
        return lines;
    lines.resize(maxLines);
    if (maxLines == 0)
        return lines;
    std::string& last = lines.back();
    // Whole characters come off the end until the cut line fits.
    while (!last.empty() && width(last + kEllipsis) > maxWidth) {
        // Steps back to the character's first byte, so a three-byte character after "a" is erased
        // whole, from offset 1.
        size_t cut = last.size() - 1;
        while (cut > 0 && continuationByte(last[cut]))
            --cut;
        last.erase(cut);
    }
    while (!last.empty() && last.back() == ' ')
        last.pop_back();
    // If everything was trimmed away, the ellipsis stands alone, even when it is wider than
    // maxWidth.
    last += kEllipsis;
    return lines;
}

std::string DisplayText::readableFolder(const std::string& path, const std::string& home)
{
    std::string folder;
    for (char c : path) {
        const char s = c == '\\' ? '/' : c;
        if (s == '/' && !folder.empty() && folder.back() == '/')
            continue;
        folder += s;
    }
    // "/./" says nothing, nor does a "./" in front.
    for (size_t dot = folder.find("/./"); dot != std::string::npos; dot = folder.find("/./"))
        folder.erase(dot, 2);
    while (folder.compare(0, 2, "./") == 0)
        folder.erase(0, 2);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::string base = home;
    while (base.size() > 1 && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    // The match must end at a folder boundary: with home "/home/al", "/home/al/x" becomes "~/x"
    // but "/home/alan" stays. The size test keeps an empty home or a bare "/" from matching.
    if (base.size() > 1 && folder.compare(0, base.size(), base) == 0 &&
        (folder.size() == base.size() || folder[base.size()] == '/'))
        folder = "~" + folder.substr(base.size());
    return folder.empty() ? std::string(".") : folder;
}

std::string DisplayText::fill(const std::string& text, const std::vector<Value>& values)
{
    std::string filled;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        if (open == std::string::npos)
            break;
        filled.append(text, at, open - at);
        const size_t close = text.find('}', open);
        const Value* found = nullptr;
        // There is no break, so the last of several values with the same name wins.
        if (close != std::string::npos)
            for (const Value& value : values)
                if (text.compare(open + 1, close - open - 1, value.name) == 0)
                    found = &value;
        if (found) {
            // Scanning resumes after the closing brace, so braces inside an inserted value are not
            // replaced in turn.
            filled += found->value;
            at = close + 1;
        } else {
            // Only the brace itself is copied, so a name opening later is still found: "{a{name}"
            // keeps "{a" and replaces "{name}".
            filled += '{';
            at = open + 1;
        }
    }
    if (at < text.size())
        filled.append(text, at, std::string::npos);
    return filled;
}
