#include "files/BoardFile.h"

#include "files/AtomicFile.h"
#include "files/ByteOrder.h"
#include "files/Checksum.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/Format.h"
#include "files/WholeFile.h"
#include "rules/Journey.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'T', 'S', 'K', 'B'};
constexpr size_t kHeader = 12;  // magic, version, body length
constexpr size_t kTrailer = 4;  // checksum
constexpr size_t kBrickBytes = 12;
constexpr size_t kUndoBytes = 8;
// The record, tile set, clock, eight counters, and the two counts.
constexpr size_t kFixedBody = 9 * 4 + 4 + 4 + 8 * 4 + 4 + 4;
// Version 2's: the redo list's count, the layout and the backdrop.
constexpr size_t kMoreBody = 4 + 4 + 4;
// Undo and redo entries together name every brick at most once.
constexpr size_t kLargestFile =
    kHeader + kFixedBody + kMoreBody + BoardFile::kMostBricks * (kBrickBytes + kUndoBytes / 2) + kTrailer;

int32_t* fieldsOf(ProgressRecord& record)
{
    return &record.score;
}

const int32_t* fieldsOf(const ProgressRecord& record)
{
    return &record.score;
}

// Reads the body front to back; every read is checked against its end.
class Reader {
public:
    Reader(const std::string& bytes, size_t from, size_t to) : bytes_(bytes), at_(from), end_(to) {}
    bool word(uint32_t& value)
    {
        if (end_ - at_ < 4)
            return false;
        value = ByteOrder::readLittle(reinterpret_cast<const unsigned char*>(bytes_.data() + at_), 4);
        at_ += 4;
        return true;
    }
    bool number(int32_t& value)
    {
        uint32_t word32 = 0;
        if (!word(word32))
            return false;
        value = int32_t(word32);
        return true;
    }
    bool byte(uint8_t& value)
    {
        if (at_ >= end_)
            return false;
        value = uint8_t(bytes_[at_++]);
        return true;
    }
    size_t left() const { return end_ - at_; }

private:
    const std::string& bytes_;
    size_t at_;
    size_t end_;
};

void putWord(std::string& out, uint32_t value)
{
    ByteOrder::appendLittle(out, value, 4);
}

// What a level in play can hold. 144 tiles give at most 72 pairs of 75
// points, and the bonus at the end is some ten thousand; the limits are far
// wider, yet keep every sum the player makes with these values well inside
// 32 bits. A saved board beyond them was not written by the game.
constexpr int32_t kMostLevelPoints = 1000000;
constexpr int32_t kMostUses = 1000000;
constexpr int32_t kMostInBank = 1000000;  // a bank may also be owed, down to minus this
constexpr uint32_t kLongestClockMs = 24u * 60 * 60 * 1000;

// Empty when every value of the level is one it can have, else what is
// wrong, in the words of the other problems.
std::string levelProblem(const LevelInHand& level)
{
    if (level.clockMs > kLongestClockMs)
        return Format::str("holds a clock of %u ms", unsigned(level.clockMs));
    const LevelFigures& figures = level.figures;
    if (figures.levelPoints < -kMostLevelPoints || figures.levelPoints > kMostLevelPoints)
        return Format::str("holds points of %d", int(figures.levelPoints));
    const struct {
        int32_t value;
        const char* what;
    } uses[] = {
        {figures.undosUsed, "undos"},
        {figures.hintsUsed, "hints"},
        {figures.reshufflesUsed, "reshuffles"},
    };
    for (const auto& use : uses) {
        if (use.value < 0 || use.value > kMostUses)
            return Format::str("holds %d %s used", int(use.value), use.what);
    }
    const struct {
        int32_t value;
        const char* what;
        const char* when;
    } banks[] = {
        {figures.hintsAtLevelStart, "hint", " at the level's start"},
        {figures.reshufflesAtLevelStart, "reshuffle", " at the level's start"},
        {level.hints, "hint", ""},
        {level.reshuffles, "reshuffle", ""},
    };
    for (const auto& bank : banks) {
        if (bank.value < -kMostInBank || bank.value > kMostInBank)
            return Format::str("holds a %s bank of %d%s", bank.what, int(bank.value), bank.when);
    }
    return std::string();
}

}  // namespace

std::string BoardFile::encode(const SavedBoard& board)
{
    std::string body;
    const int32_t* fields = fieldsOf(board.journey);
    for (size_t i = 0; i < 9; ++i)
        putWord(body, uint32_t(fields[i]));
    putWord(body, uint32_t(board.tileSet));
    const LevelInHand& level = board.level;
    const LevelFigures& figures = level.figures;
    putWord(body, level.clockMs);
    for (int32_t value : {figures.levelPoints, figures.undosUsed, figures.hintsUsed, figures.reshufflesUsed,
                          figures.hintsAtLevelStart, figures.reshufflesAtLevelStart, level.hints, level.reshuffles})
        putWord(body, uint32_t(value));
    putWord(body, uint32_t(board.play.tiles.size()));
    for (const BrickGrid::SavedTile& tile : board.play.tiles) {
        body.push_back(char(tile.pos.layer));
        body.push_back(char(tile.pos.row));
        body.push_back(char(tile.pos.col));
        body.push_back(char(tile.taken ? 1 : 0));
        putWord(body, uint32_t(tile.face.picture));
        putWord(body, uint32_t(tile.face.match));
    }
    for (const auto* list : {&board.play.undo, &board.play.redo}) {
        putWord(body, uint32_t(list->size()));
        for (const auto& entry : *list) {
            putWord(body, entry.first);
            putWord(body, entry.second);
        }
    }
    putWord(body, uint32_t(board.layout));
    putWord(body, uint32_t(board.backdrop));
    std::string bytes(kMagic, sizeof kMagic);
    putWord(bytes, kVersion);
    putWord(bytes, uint32_t(body.size()));
    bytes += body;
    putWord(bytes, Checksum::crc32(bytes.data(), bytes.size()));
    return bytes;
}

bool BoardFile::decode(const std::string& bytes, SavedBoard& board, std::string& problem)
{
    if (std::memcmp(bytes.data(), kMagic, std::min(bytes.size(), sizeof kMagic)) != 0) {
        problem = "is not a saved board";
        return false;
    }
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8) {
        problem = "is cut short";
        return false;
    }
    const uint32_t version = ByteOrder::readLittle(raw + 4, 4);
    if (version < kFirstVersion || version > kVersion) {
        problem = Format::str("is of version %u, not %u to %u", unsigned(version), unsigned(kFirstVersion),
                              unsigned(kVersion));
        return false;
    }
    if (bytes.size() < kHeader) {
        problem = "is cut short";
        return false;
    }
    const uint32_t length = ByteOrder::readLittle(raw + 8, 4);
    const size_t content = bytes.size() - kHeader;
    if (content < kTrailer || length > content - kTrailer) {
        problem = "is cut short";
        return false;
    }
    if (length < content - kTrailer) {
        problem = "is longer than what it holds";
        return false;
    }
    const size_t sumAt = kHeader + length;
    if (ByteOrder::readLittle(raw + sumAt, 4) != Checksum::crc32(raw, sumAt)) {
        problem = "fails its checksum";
        return false;
    }
    Reader in(bytes, kHeader, sumAt);
    SavedBoard read;
    int32_t* fields = fieldsOf(read.journey);
    bool ok = true;
    for (size_t i = 0; i < 9; ++i)
        ok = ok && in.number(fields[i]);
    LevelInHand& level = read.level;
    LevelFigures& figures = level.figures;
    ok = ok && in.number(read.tileSet) && in.word(level.clockMs) && in.number(figures.levelPoints) &&
         in.number(figures.undosUsed) && in.number(figures.hintsUsed) && in.number(figures.reshufflesUsed) &&
         in.number(figures.hintsAtLevelStart) && in.number(figures.reshufflesAtLevelStart) &&
         in.number(level.hints) && in.number(level.reshuffles);
    if (ok) {
        problem = levelProblem(level);
        if (!problem.empty())
            return false;
    }
    uint32_t bricks = 0;
    ok = ok && in.word(bricks);
    // The counts are checked against the grid and against the bytes there
    // are before anything is sized by them.
    if (!ok || bricks > kMostBricks || in.left() < size_t(bricks) * kBrickBytes) {
        problem = ok ? Format::str("holds %u bricks", unsigned(bricks)) : "is cut short";
        return false;
    }
    read.play.tiles.resize(bricks);
    for (BrickGrid::SavedTile& tile : read.play.tiles) {
        uint8_t taken = 0;
        in.byte(tile.pos.layer);
        in.byte(tile.pos.row);
        in.byte(tile.pos.col);
        in.byte(taken);
        in.number(tile.face.picture);
        in.number(tile.face.match);
        tile.taken = taken != 0;
    }
    // Version 1 ends with the undo entries; version 2 has the redo list's
    // count and its entries, the layout and the backdrop after them.
    const size_t after = version >= 2 ? kMoreBody : 0;
    uint32_t undo = 0;
    if (!in.word(undo) || undo > bricks / 2 || in.left() < size_t(undo) * kUndoBytes + after ||
        (version < 2 && in.left() != size_t(undo) * kUndoBytes)) {
        problem = Format::str("holds %u undo entries for %u bricks", unsigned(undo), unsigned(bricks));
        return false;
    }
    read.play.undo.resize(undo);
    for (auto& entry : read.play.undo) {
        in.word(entry.first);
        in.word(entry.second);
    }
    if (version >= 2) {
        uint32_t redo = 0;
        in.word(redo);
        // Undone pairs are in play and taken ones are not: together they
        // name each brick once at most.
        if (redo > bricks / 2 - undo || in.left() != size_t(redo) * kUndoBytes + 8) {
            problem = Format::str("holds %u redo entries for %u bricks", unsigned(redo), unsigned(bricks));
            return false;
        }
        read.play.redo.resize(redo);
        for (auto& entry : read.play.redo) {
            in.word(entry.first);
            in.word(entry.second);
        }
        in.number(read.layout);
        in.number(read.backdrop);
        if (read.layout < -1 || read.layout >= Journey::kLevels) {
            problem = Format::str("names layout %d", int(read.layout));
            return false;
        }
        if (read.backdrop < -1 || read.backdrop >= Journey::kStages) {
            problem = Format::str("names backdrop %d", int(read.backdrop));
            return false;
        }
    }
    board = std::move(read);
    return true;
}

BoardFile::ReadResult BoardFile::read(const std::string& path, SavedBoard& board, std::string& problem)
{
    // No saved board is larger; one that says otherwise is not read whole.
    std::string bytes;
    switch (WholeFile::read(path, kLargestFile, bytes)) {
    case WholeFile::Result::Read:
        break;
    case WholeFile::Result::Missing:
        return ReadResult::Missing;
    case WholeFile::Result::TooLarge:
        problem = "is larger than any saved board";
        return ReadResult::Damaged;
    case WholeFile::Result::NotAFile:
    case WholeFile::Result::Failed:
        problem = "cannot be read";
        return ReadResult::Damaged;
    }
    return decode(bytes, board, problem) ? ReadResult::Loaded : ReadResult::Damaged;
}

bool BoardFile::write(const std::string& path, const SavedBoard& board, std::string* whyNot)
{
    AtomicFile out(path);
    if (!out.open("wb") || !out.write(encode(board)) || !out.commit()) {
        Diagnostics::print("ERROR: could not save the board in play to %s\n", path.c_str());
        if (whyNot != nullptr)
            *whyNot = out.failureText();
        return false;
    }
    return true;
}

bool BoardFile::remove(const std::string& path)
{
    const std::string native = FileSystem::nativePath(path);
    return std::remove(native.c_str()) == 0 || errno == ENOENT;
}
