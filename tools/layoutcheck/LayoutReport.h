#pragma once
// What layoutcheck finds out about one layout file: read through the game's
// own reader into a real board, then measured and solved there.

#include <string>
#include <vector>

struct Geometry {
    int tileWidth = 64;
    int tileHeight = 75;
    int boardWidth = 1024;
    int boardHeight = 600;
};

struct LayoutReport {
    static constexpr int kBricks = 144;
    static constexpr int kMaxLayers = 8;

    std::string path;
    std::string name;  // the file name without its folder

    bool readOk = false;
    std::string readOutput;  // what the reader printed, if anything
    int bricks = 0;
    int layers = 0;
    int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;

    // Screen extent of the tiles after the board centres the layout.
    bool fits = false;
    int left = 0, top = 0, right = 0, bottom = 0;

    // Difficulty: tiles free before the first move, and how many layers.
    int freeAtStart = 0;
    double freeShare() const { return bricks > 0 ? double(freeAtStart) / bricks : 0.0; }

    // A removal order of pairs of free tiles, faces aside.
    bool solvable = false;
    bool solverGaveUp = false;
    long solverNodes = 0;

    // The game's solver on seeded solvable deals of the layout (real faces):
    // how many it cleared, how many it could not settle within its default
    // budget, and its time per deal.
    int dealsTried = 0;
    int dealsCleared = 0;
    int dealsUnknown = 0;
    double meanMs = 0.0;
    double slowestMs = 0.0;

    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

// Reads and examines one file, and when it can be cleared, has the solver
// clear `deals` solvable deals of it (seeds 1 to `deals`). Never throws;
// every fault is a problem.
LayoutReport examineLayout(const std::string& path, const Geometry& geometry, int deals = 0);

// "144 bricks, 3 layers, rows 0-14 cols 0-30, ..." on one line.
std::string describe(const LayoutReport& report);
