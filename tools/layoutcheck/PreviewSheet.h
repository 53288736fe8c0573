#pragma once
// Preview sheets: each layout dealt and drawn by the game's own board code
// with the shipped pictures, shrunk to half size, six cells to a PNG, each
// captioned with its difficulty figures.

#include "LayoutReport.h"

#include <string>
#include <vector>

struct PreviewCell {
    std::string title;     // e.g. "Stage 3, level 2: castle"
    std::string backdrop;  // bag entry of the backdrop to draw behind it
    const LayoutReport* report = nullptr;
};

class PreviewSheet {
public:
    // Opens the bags and the font of the data folder and a hidden screen.
    // Check ready() afterwards; error() says what went wrong.
    PreviewSheet(const std::string& dataDirectory, const Geometry& geometry);
    ~PreviewSheet();
    PreviewSheet(const PreviewSheet&) = delete;
    PreviewSheet& operator=(const PreviewSheet&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Draws up to six cells and a heading into one PNG. `chart`, when not
    // empty, fills a free cell with the difficulty of every level, the ones
    // in `highlight` marked.
    bool write(const std::string& pngPath, const std::string& heading, const std::vector<PreviewCell>& cells,
               const std::vector<const LayoutReport*>& chart, const std::vector<size_t>& highlight);

private:
    struct State;
    State* state_ = nullptr;
    std::string error_;
};
