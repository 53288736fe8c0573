#pragma once
// Celtic plaitwork: strands that run diagonally across a grid of crossings,
// turn back at the edges and pass alternately over and under each other.
// The grid lives in its own (u, v) space and is mapped onto the picture, so
// the same plait makes straight borders and rings.

#include "Canvas.h"

#include <functional>
#include <vector>

namespace art {

struct Point2 {
    double x = 0, y = 0;
};

using KnotMap = std::function<Point2(double u, double v)>;

struct KnotStyle {
    Rgb fill = rgb8(214, 170, 70);
    Rgb outline = rgb8(40, 24, 8);
    Rgb highlight = rgb8(255, 236, 170);
    double width = 6;          // ribbon width in pixels
    double outlineWidth = 1.5; // dark edge on each side
    double highlightAlpha = 0.6;
    // One colour per strand instead of `fill`, used in turn.
    std::vector<Rgb> strandColours;
};

// A plait of columns x rows grid units (both even). With wrap the columns
// close into a ring and no strand turns at the ends.
void drawPlait(cairo_t* cr, int columns, int rows, bool wrap, const KnotMap& map, const KnotStyle& style);

KnotMap rectMap(double x, double y, double w, double h, int columns, int rows);
KnotMap ringMap(double cx, double cy, double innerRadius, double outerRadius, int columns, int rows,
                double startAngle = -M_PI / 2);

}  // namespace art
