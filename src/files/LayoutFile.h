#pragma once
// Reads a layout file into the board's grid, brick by brick. The first
// character of the file picks the format: 'k' the kmahjongg-layout-v1 text
// grid, 'K' the cell grid of 0s and 1s, anything else lines of
// "row column layer".

#include <cstdio>
#include <string>

class BrickGrid;

class LayoutFile {
public:
    explicit LayoutFile(const std::string& path) : path_(path) {}

    // False when the file cannot be opened or holds something the format
    // does not allow; the bricks placed before the fault stay in the grid.
    bool read(BrickGrid& grid) const;

    // Places one brick, saying why when it cannot go there.
    static bool placeBrick(BrickGrid& grid, int row, int col, int layer);

private:
    bool _readKmahjongg(FILE* file, const std::string& header, BrickGrid& grid) const;
    bool _readCellGrid(FILE* file, BrickGrid& grid) const;
    bool _readCoordinates(FILE* file, BrickGrid& grid) const;

    std::string path_;
};
