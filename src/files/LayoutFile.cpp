/*
 * Turns a layout file into bricks on the grid. read takes the first line to choose one of three
 * parsers, which carry on from that point in the same open file, and read alone closes it. The
 * parsers send each brick through placeBrick, and the first refusal or bad character ends the read
 * with false. Nothing is taken back then, so a caller must not use the grid as a whole layout
 * after a failure.
 */
#include "files/LayoutFile.h"

#include "rules/BrickGrid.h"
#include "files/Diagnostics.h"
#include "files/LineReader.h"
#include "files/FileSystem.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr int kKmahjonggLayers = 8;
constexpr int kRowsPerLayer = 16;
constexpr int kColumns = 31;
constexpr int kGridLayers = 5;

// End of file shows only after a read has hit it, so one character is read and put back.
bool atEnd(FILE* file)
{
    const int c = std::fgetc(file);
    if (c == EOF)
        return true;
    std::ungetc(c, file);
    return false;
}

}  // namespace

bool LayoutFile::placeBrick(BrickGrid& grid, int row, int col, int layer)
{
    // The grid decides and this reports. Both messages give the layer first, unlike the order of
    // the arguments.
    switch (grid.placeBrick(row, col, layer)) {
    case BrickGrid::Placement::Placed:
        return true;
    case BrickGrid::Placement::OutOfBounds:
        Diagnostics::print("tile out of bounds at %d,%d,%d\n", layer, row, col);
        return false;
    case BrickGrid::Placement::Overlaps:
        Diagnostics::print("ERROR placing brick at [%d][%d][%d] overlaps existing brick\n", layer, row, col);
        return false;
    }
    return false;
}

bool LayoutFile::read(BrickGrid& grid) const
{
    FILE* file = FileSystem::openFile(path_, "r");
    if (file == nullptr)
        return false;
    std::string first;
    LineReader::readPiece(file, first);
    // An editor's UTF-8 byte-order mark is not part of the first line.
    if (first.compare(0, 3, "\xEF\xBB\xBF") == 0)
        first.erase(0, 3);
    // The first line only picks the format and is not parsed for bricks. An empty file falls to
    // the coordinate reader, finds no lines and succeeds with no bricks.
    bool ok = false;
    if (!first.empty() && first[0] == 'K')
        ok = _readCellGrid(file, grid);
    else if (!first.empty() && first[0] == 'k')
        ok = _readKmahjongg(file, first, grid);
    else
        ok = _readCoordinates(file, grid);
    std::fclose(file);
    return ok;
}

bool LayoutFile::_readKmahjongg(FILE* file, const std::string& header, BrickGrid& grid) const
{
    // Only the first 19 characters, the length of the name, are compared, so a line end or other
    // text after them does no harm.
    if (header.compare(0, 19, "kmahjongg-layout-v1") != 0) {
        Diagnostics::print("ERROR: not a valid kmahjongg layout for file %s\n", path_.c_str());
        return false;
    }
    if (atEnd(file))
        return true;
    std::string line;
    // Rows are counted by line: the 16 after the header are layer 0, and the 17th is row 0 of
    // layer 1. Removing a comment line from a file therefore shifts every row below it.
    for (int layer = 0; layer < kKmahjonggLayers; ++layer) {
        // Every line read is a row, blank lines and comments included.
        for (int row = 0; row < kRowsPerLayer && !atEnd(file); ++row) {
            LineReader::readPiece(file, line);
            for (int col = 0; col < kColumns && col < int(line.size()); ++col) {
                const char c = line[size_t(col)];
                if (c == '\0' || std::isspace(static_cast<unsigned char>(c)) || c == '#')
                    break;
                // Only '1' places a brick; 2, 3, 4 and '.' just hold their column.
                if (c == '1') {
                    if (!placeBrick(grid, row, col, layer))
                        return false;
                } else if (c != '2' && c != '3' && c != '4' && c != '.') {
                    Diagnostics::print("bad character\n");
                    return false;
                }
            }
        }
        // A file may stop early; the layers it does not reach stay without bricks from it.
        if (atEnd(file))
            return true;
    }
    return true;
}

bool LayoutFile::_readCellGrid(FILE* file, BrickGrid& grid) const
{
    // The first line is already read, so this passes over the rest of the next one before the
    // cells begin.
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
    }
    for (int layer = 0; layer < kGridLayers; ++layer)
        for (int row = 0; row < kRowsPerLayer; ++row)
            for (int col = 0; col < kColumns; ++col) {
                int c = std::fgetc(file);
                // Line breaks and blanks between cells carry no meaning. The file must hold all 5
                // * 16 * 31 = 2480 cells, as EOF is neither '0' nor '1' and fails below.
                while (c != EOF && std::isspace(c))
                    c = std::fgetc(file);
                if (c == '1') {
                    if (!placeBrick(grid, row, col, layer))
                        return false;
                } else if (c != '0') {
                    Diagnostics::print("bad character");
                    return false;
                }
            }
    return true;
}

bool LayoutFile::_readCoordinates(FILE* file, BrickGrid& grid) const
{
    std::string line;
    while (LineReader::readPiece(file, line)) {
        int row = 0;
        int col = 0;
        int layer = 0;
        // Lines that do not begin with three numbers, such as blank ones, are skipped without an
        // error.
        if (std::sscanf(line.c_str(), " %d %d %d", &row, &col, &layer) != 3)
            continue;
        // Coordinates count columns from the grid's third one. (Absurd
        // values only need to stay absurd: the placement refuses them.)
        const int shifted = col > 1000000 ? col : col + 2;
        // "3 0 1" asks for row 3, column 2, layer 1. The test above keeps the added 2 from
        // overflowing an int.
        if (!placeBrick(grid, row, shifted, layer))
            return false;
    }
    return true;
}
