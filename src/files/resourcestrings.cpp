#include "files/resourcestrings.h"

#include "files/ByteOrder.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::map<uint32_t, std::string>& stringTable()
{
    static std::map<uint32_t, std::string> table;
    return table;
}

// Reads the whole file into one buffer; false when its size cannot be
// found or the read fails part way.
bool readWholeFile(FILE* file, std::vector<unsigned char>& buffer)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    buffer.resize(static_cast<std::size_t>(size));
    const std::size_t got = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), file);
    if (got != buffer.size() && std::ferror(file))
        return false;
    buffer.resize(got);  // a file that shrank under us: take what is there
    return true;
}

void storeRecords(const std::vector<unsigned char>& buffer)
{
    const std::size_t end = buffer.size();
    std::size_t pos = 0;
    while (pos < end) {
        if (end - pos < 8)
            break;  // header cut short
        const uint32_t id = ByteOrder::readBig(&buffer[pos], 4);
        const uint32_t length = ByteOrder::readBig(&buffer[pos + 4], 4);
        pos += 8;
        if (length > end - pos)
            break;  // text runs past the end: a damaged file, not a huge text
        const char* text = reinterpret_cast<const char*>(&buffer[pos]);
        // The game treats its texts as C strings, so a zero byte ends one.
        const char* zero = static_cast<const char*>(std::memchr(text, 0, length));
        const std::size_t used = zero ? std::size_t(zero - text) : length;
        stringTable()[id] = std::string(text, used);
        pos += length;
    }
}

// One row of the key table: the keys prefix + first .. prefix + last, where
// first and last are single capital letters, take consecutive ids.
struct KeyRange {
    const char* prefix;
    char first;
    char last;
    uint32_t firstId;
};

// Keys with no letter range behind them.
struct SingleKey {
    const char* name;
    uint32_t id;
};

const KeyRange keyRanges[] = {
    { "ABOUT_00_", 'A', 'Z', 128 },
    { "BGSELECT_00_", 'A', 'B', 155 },
    { "BOARD_SELECT_00_", 'A', 'B', 159 },
    { "COMPLETE_00_", 'A', 'F', 173 },
    { "END_00_", 'A', 'K', 179 },
    { "GAME_SELECT_00_", 'A', 'I', 190 },
    { "GAME_SELECT_01_", 'A', 'N', 199 },
    { "GAMECOMPLETE_00_", 'A', 'D', 213 },
    { "HELP_00_", 'A', 'K', 217 },
    { "HELP_01_", 'A', 'C', 228 },
    { "HELP_01_", 'E', 'N', 232 },  // help page 2 has no D line
    { "HELP_02_", 'A', 'G', 242 },
    { "HELP_03_", 'A', 'H', 249 },
    { "HELP_04_", 'A', 'R', 257 },
    { "HELP_05_", 'A', 'K', 275 },
    { "HELP_05_", 'N', 'Q', 730 },  // redo, a new game, the tile look
    { "POPUP_03_", 'A', 'D', 291 },
};

const SingleKey singleKeys[] = {
    { "QTA_SITE", 106 },
    { "PLM_SITE", 107 },
    { "ABOUT_00_AA", 154 },
    { "ABOUT_00_AB", 231 },
    { "BGSELECT_00_D", 158 },
    { "END_00_I2", 157 },
    { "GAME_SELECT_01_C1", 327 },
    { "HELP_03_I", 323 },
    { "HELP_05_L", 324 },
    { "HELP_05_M", 328 },
    { "HIGHSCORES_00", 286 },
    { "INTRO_00", 287 },
    { "POPUP_00", 288 },
    { "POPUP_01", 289 },
    { "POPUP_02", 290 },
    // What the player can do now, under each popup's title.
    { "POPUP_00_B", 330 },
    { "POPUP_01_B", 331 },
    { "POPUP_02_B", 332 },
    { "POPUP_04_B", 477 },
    { "POPUP_REMAIN", 325 },
};

std::map<std::string, uint32_t> buildTextKeys()
{
    std::map<std::string, uint32_t> keys;
    for (const KeyRange& range : keyRanges) {
        uint32_t id = range.firstId;
        for (char letter = range.first; letter <= range.last; ++letter)
            keys[std::string(range.prefix) + letter] = id++;
    }
    for (const SingleKey& key : singleKeys)
        keys[key.name] = key.id;
    return keys;
}

}  // namespace

bool resourcestrings_init(const char* path)
{
    resourcestrings_destroy();
    if (path == nullptr)
        return false;

    FILE* file = FileSystem::openFile(path, "rb");
    if (file == nullptr) {
        Diagnostics::print("Failed to open file <%s>\n", path);
        return false;
    }
    std::vector<unsigned char> buffer;
    const bool read = readWholeFile(file, buffer);
    std::fclose(file);
    if (!read) {
        Diagnostics::print("Failed to read file <%s>\n", path);
        return false;
    }
    storeRecords(buffer);
    return true;
}

void resourcestrings_destroy()
{
    stringTable().clear();
}

std::string resourcestrings_get(uint32_t id)
{
    const auto& table = stringTable();
    const auto found = table.find(id);
    if (found == table.end())
        return std::string();
    return found->second.substr(0, RESOURCESTRINGS_MAX_TEXT);
}

std::size_t resourcestrings_count()
{
    return stringTable().size();
}

const std::map<std::string, uint32_t>& resourcestrings_textKeys()
{
    static const std::map<std::string, uint32_t> keys = buildTextKeys();
    return keys;
}

uint32_t resourcestrings_keyId(const std::string& name)
{
    const auto& keys = resourcestrings_textKeys();
    const auto found = keys.find(name);
    return found == keys.end() ? RESOURCESTRINGS_MISSING_KEY_ID : found->second;
}
