/*
 * Builds a billboard from a screen file, one line at a time. createBillboard() splits each line
 * with tokens(), chooses the part by its keyword, has readPairs() fill a fresh Definition and
 * hands the values to the billboard; a text box then reads its own lines from the same open file.
 * An unknown keyword only brings a warning, while a key without a value or a part that cannot be
 * made ends the reading and yields null.
 */
#include "ui/BillboardFactory.h"

#include "ui/Billboard.h"
#include "files/Diagnostics.h"
#include "files/LineReader.h"
#include "files/FileSystem.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The game's separators, and the carriage return, so that a file saved with
// CR LF line ends reads as its author meant.
constexpr const char* kSeparators = " ,\t\n=<>\"\r";

bool keywordIs(const std::string& token, const char* keyword)
{
    return strcasecmp(token.c_str(), keyword) == 0;
}

// A display pixel for an RRGGBBAA colour.
uint32_t displayPixel(uint32_t rgba)
{
    const SDL_Surface* screen = SDL_GetVideoSurface();
    // Without a display surface there is no pixel format to map to, so just the alpha byte is
    // dropped: 0xFF8000FF gives 0xFF8000. A mapped value belongs to the display format in force at
    // the call.
    if (screen == nullptr)
        return rgba >> 8;
    return SDL_MapRGBA(screen->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
}

}  // namespace

std::vector<std::string> BillboardFactory::tokens(const std::string& line)
{
    std::vector<std::string> found;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = line.find_first_of(kSeparators, start);
        const size_t stop = end == std::string::npos ? line.size() : end;
        // Neighbouring separators give empty pieces, which are left out. An empty value vanishes
        // too: after the keyword, x="" y="5" becomes x, y, 5, which pairs x with y and leaves 5
        // without a value, so readPairs() fails.
        if (stop > start)
            found.push_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return found;
}

uint32_t BillboardFactory::readColour(const std::string& text)
{
    unsigned fields[4] = {0, 0, 0, 0};
    // Each %2x takes up to two hex digits and the scan stops at the first field that fails, so
    // FF8000 gives 0xFF800000. The masks matter because %2x also accepts a sign, and -1 would fill
    // all the bits of its field.
    std::sscanf(text.c_str(), "%2x%2x%2x%2x", &fields[0], &fields[1], &fields[2], &fields[3]);
    return (fields[0] & 0xFF) << 24 | (fields[1] & 0xFF) << 16 | (fields[2] & 0xFF) << 8 | (fields[3] & 0xFF);
}

int BillboardFactory::readNumber(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // strtol gives 0 for text without a leading number and the limit of long on overflow. Clamping
    // before the cast keeps the value within int: 99999999999 becomes 1048576.
    return int(std::clamp<long>(value, -kNumberLimit, kNumberLimit));
}

bool BillboardFactory::readPairs(const std::vector<std::string>& tokens, Definition& definition)
{
    // A repeated key overwrites the earlier value, and fields that no key names keep what the
    // Definition held before. On failure the pairs already read stay in it.
    for (size_t i = 1; i < tokens.size(); i += 2) {
        if (i + 1 >= tokens.size())
            return false;
        const std::string& value = tokens[i + 1];
        switch (tokens[i][0]) {
        case 'x':
            definition.position.x = readNumber(value);
            break;
        case 'y':
            definition.position.y = readNumber(value);
            break;
        case 'w':
            definition.size.x = readNumber(value);
            break;
        case 'h':
            definition.size.y = readNumber(value);
            break;
        case 'n':
            definition.name = value;
            break;
        case 'c':
            definition.colour = readColour(value);
            break;
        default:
            break;  // other keys go with their values
        }
    }
    return true;
}

std::unique_ptr<Billboard> BillboardFactory::createBillboard(const std::string& path, const Point& origin,
                                                             TextLabel* font, CommandTarget* target,
                                                             const Billboard::Context& context)
{
    FILE* file = FileSystem::openFile(path, "r");
    if (file == nullptr) {
        Diagnostics::print("ERROR: couldn't find layout list file <%s>\n", path.c_str());
        return nullptr;
    }
    auto billboard = std::make_unique<Billboard>(origin, font, target, context);
    bool ok = true;
    std::string line;
    while (ok && LineReader::readPiece(file, line)) {
        if (line[0] == '#')
            continue;
        const std::vector<std::string> found = tokens(line);
        if (found.empty())
            continue;
        const std::string& keyword = found[0];
        Definition definition;
        if (keywordIs(keyword, "Splash") || keyword[0] == '/') {
            continue;
        } else if (keywordIs(keyword, "Sprite") || keywordIs(keyword, "Button")) {
            const bool sprite = keywordIs(keyword, "Sprite");
            if (!readPairs(found, definition)) {
                Diagnostics::print("Error, parsing help layout file, line <%s> invalid\n", keyword.c_str());
                ok = false;
            } else if (sprite) {
                // Black never becomes a picture's see-through colour.
                ok = billboard->addSprite(definition.position, definition.name, displayPixel(definition.colour));
            } else {
                // The shift drops alpha: 0xFF00FFFF becomes 0xFF00FF. Unlike a sprite's key this
                // is still plain RGB, because Button maps it to the pixel format of its own
                // frames.
                ok = billboard->addButton(definition.position, definition.size, definition.name,
                                          definition.colour >> 8);
            }
            if (!ok)
                Diagnostics::print(sprite ? "ERROR: reading in sprite def\n" : "ERROR: reading in button def\n");
        } else if (keywordIs(keyword, "Textbox")) {
            if (!readPairs(found, definition)) {
                Diagnostics::print("Error, parsing BillboardFactory layout file, panel line <%s> invalid\n",
                                   keyword.c_str());
                ok = false;
            } else {
                ok = billboard->addTextBox(file, definition.position, definition.size);
            }
            if (!ok)
                Diagnostics::print("ERROR: reading in panel def\n");
        } else {
            Diagnostics::print("WARNING! BillboardFactory layout token <%s> not recognized\n", keyword.c_str());
        }
    }
    // The loop above has no return in it, so failures come by here too and the file is closed
    // exactly once.
    std::fclose(file);
    if (!ok)
        return nullptr;
    return billboard;
}
