/*
 * Keeps the high-score table as text lines, a name and its score by turns, in one flat array where
 * entry n sits at 2n and 2n + 1. Scores stay strings in memory and become numbers through scoreOf
 * when insert compares them. insert relies on the table already being sorted, best first, and
 * changes memory alone; save must follow to keep the result.
 */
#include "files/HighScores.h"

#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "files/LineReader.h"
#include "files/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

bool HighScores::load(const std::string& path, Table& table)
{
    // Clearing first means that entries the file does not reach are empty, not left from an
    // earlier table.
    table.fill(std::string());
    FILE* file = FileSystem::openFile(path, "r");
    if (file == nullptr) {
        Diagnostics::print("ERROR, couldn't open high score file\n");
        return false;
    }
    for (int entry = 0; entry < kEntries; ++entry) {
        std::string& name = table[2 * entry];
        std::string& score = table[2 * entry + 1];
        if (!LineReader::readPiece(file, name)) {
            Diagnostics::print("ERROR: reading username from high scrore file\n");
            std::fclose(file);
            return false;
        }
        LineReader::stripLineEnd(name);
        if (!LineReader::readPiece(file, score)) {
            Diagnostics::print("ERROR: reading score from high scrore file\n");
            std::fclose(file);
            return false;
        }
        LineReader::stripLineEnd(score);
    }
    std::fclose(file);
    return true;
}

bool HighScores::save(const std::string& path, const Table& table, std::string* whyNot)
{
    std::string text;
    for (const std::string& line : table)
        text += line + "\n";
    AtomicFile out(path);
    if (!out.open("w") || !out.write(text) || !out.commit()) {
        Diagnostics::print("ERROR, couldn't open high score file\n");
        if (whyNot != nullptr)
            *whyNot = out.failureText();
        return false;
    }
    return true;
}

int64_t HighScores::scoreOf(const std::string& line)
{
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    const long long v = std::strtoll(line.c_str(), nullptr, 10);
    return errno == ERANGE ? (v < 0 ? INT64_MIN : INT64_MAX) : int64_t(v);
}

bool HighScores::insert(Table& table, const std::string& name, int64_t score)
{
    int place = 0;
    // Equal scores are passed over, so with 500, 300, 200 a new 300 lands at place 2. Empty
    // entries count as 0, so a score of 0 finds no place even in an empty table.
    while (place < kEntries && scoreOf(table[2 * place + 1]) >= score)
        ++place;
    if (place == kEntries)
        return false;
    // Moving from the bottom up copies each entry before it is overwritten.
    for (int entry = kEntries - 1; entry > place; --entry) {
        table[2 * entry] = table[2 * (entry - 1)];
        table[2 * entry + 1] = table[2 * (entry - 1) + 1];
    }
    table[2 * place] = name;
    table[2 * place + 1] = std::to_string(score);
    return true;
}
