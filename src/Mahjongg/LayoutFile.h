#pragma once
// Reads a layout file into a board, brick by brick. The first character of
// the file picks the format: 'k' the kmahjongg-layout-v1 text grid, 'K' the
// cell grid of 0s and 1s, anything else lines of "row column layer".

#include <string>

class Board;

class LayoutFile {
public:
    explicit LayoutFile(const std::string& path) : path_(path) {}

    // False when the file cannot be opened or holds something the format
    // does not allow; the bricks placed before the fault stay on the board.
    bool read(Board& board) const;

private:
    bool readKmahjongg(FILE* file, const std::string& header, Board& board) const;
    bool readCellGrid(FILE* file, Board& board) const;
    bool readCoordinates(FILE* file, Board& board) const;

    std::string path_;
};
