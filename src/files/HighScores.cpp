#include "files/HighScores.h"

#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "files/LineReader.h"
#include "files/FileSystem.h"

#include <cstdio>

bool HighScores::load(const std::string& path, Table& table)
{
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
