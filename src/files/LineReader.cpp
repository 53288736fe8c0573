/*
 * Cuts a text file into bounded pieces and trims their line ends.
 */
#include "files/LineReader.h"

bool LineReader::readPiece(FILE* file, std::string& piece)
{
    piece.clear();
    while (piece.size() < kWindow - 1) {
        const int c = std::fgetc(file);
        if (c == EOF)
            break;
        piece.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    // A last line without a line feed still counts; only an empty read is the end.
    return !piece.empty();
}

void LineReader::stripLineEnd(std::string& text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
}
