/*
 * Turns a plait's grid into closed strands and paints them as ribbons. drawPlait has traceStrands
 * follow the diagonals from crossing to crossing, then smooths each strand into a curve, sends the
 * points through the caller's KnotMap and strokes them. While smoothing, it notes which strand
 * owns which line at a crossing, and a second pass uses those notes to repaint the upper strand
 * there. rectMap and ringMap build the mappings that place grid coordinates on the picture.
 */
#include "Knot.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace art {

namespace {

struct Node {
    int x, y;
};

struct Plait {
    int columns, rows;
    bool wrap;

    // The remainder keeps the sign of x in C++, so columns is added and the sum reduced again:
    // with 24 columns, x -1 gives -1, then 23.
    int wrapX(int x) const { return wrap ? ((x % columns) + columns) % columns : x; }
    bool onBorder(int x, int y) const { return y == 0 || y == rows || (!wrap && (x == 0 || x == columns)); }
    bool isCrossing(int x, int y) const
    {
        if (y <= 0 || y >= rows)
            return false;
        if (!wrap && (x <= 0 || x >= columns))
            return false;
        // A diagonal step changes x + y by 0 or 2, so a strand that starts on an odd sum stays on
        // odd sums. With even columns and rows the corners have even sums and are not reached.
        return ((x + y) & 1) == 1;
    }
};

// One closed strand: the grid nodes it passes, crossings and turns alike.
struct Strand {
    std::vector<Node> nodes;
};

using Key = std::tuple<int, int, int, int>;  // crossing x, y and the direction's signs

// Starts a walk on each crossing line not yet visited and follows it until position and direction
// both match the start. Node x values stay unwrapped, so with wrap they can run below 0 or past
// columns.
std::vector<Strand> traceStrands(const Plait& p)
{
    std::vector<Strand> strands;
    std::set<Key> visited;
    const int limitX = p.wrap ? p.columns - 1 : p.columns - 1;
    for (int y = 1; y < p.rows; ++y)
        for (int x = p.wrap ? 0 : 1; x <= limitX; ++x) {
            if (!p.isCrossing(x, y))
                continue;
            for (int d = 0; d < 4; ++d) {
                // Bit 0 of d picks the x sign and bit 1 the y sign. d 0 and 3 are one line and d 1
                // and 2 the other, so a crossing starts at most two walks.
                const int dx = (d & 1) ? 1 : -1, dy = (d & 2) ? 1 : -1;
                if (visited.count(Key(x, y, dx, dy)))
                    continue;
                Strand s;
                int cx = x, cy = y, ddx = dx, ddy = dy;
                // Caps a walk at 100000 crossings, so one that fails to meet its start still ends.
                int guard = 0;
                do {
                    visited.insert(Key(p.wrapX(cx), cy, ddx, ddy));
                    // Travelling backwards along the same line is the same strand.
                    visited.insert(Key(p.wrapX(cx), cy, -ddx, -ddy));
                    s.nodes.push_back({cx, cy});
                    int nx = cx + ddx, ny = cy + ddy;
                    // Border nodes are turns: the direction is reflected and the walk goes on
                    // until it is inside again. From (2, 1) heading (1, -1), node (3, 0) is
                    // stored, ddy becomes 1 and the next crossing is (4, 1).
                    while (p.onBorder(nx, ny)) {
                        s.nodes.push_back({nx, ny});
                        if (ny == 0 || ny == p.rows)
                            ddy = -ddy;
                        if (!p.wrap && (nx == 0 || nx == p.columns))
                            ddx = -ddx;
                        nx += ddx;
                        ny += ddy;
                    }
                    cx = nx;
                    cy = ny;
                } while (!(p.wrapX(cx) == x && cy == y && ddx == dx && ddy == dy) && ++guard < 100000);
                strands.push_back(std::move(s));
            }
        }
    return strands;
}

// Layers five strokes of one path from wide to narrow, so the edges of each lower one stay
// visible. With the default width 6 and outlineWidth 1.5 the widths are 9, 6, 4.5, 3 and 1.2.
// cairo_stroke clears the path, hence path() before each.
void strokeRibbon(cairo_t* cr, const std::vector<Point2>& points, bool closed, const Rgb& fill, const KnotStyle& style)
{
    auto path = [&] {
        cairo_new_path(cr);
        for (size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                cairo_move_to(cr, points[i].x, points[i].y);
            else
                cairo_line_to(cr, points[i].x, points[i].y);
        }
        if (closed)
            cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Butt caps stop an open patch at its last point, so its outline does not spill further along
    // the strand.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    path();
    setColor(cr, style.outline);
    cairo_set_line_width(cr, style.width + 2 * style.outlineWidth);
    cairo_stroke(cr);
    path();
    setColor(cr, fill);
    cairo_set_line_width(cr, style.width);
    cairo_stroke(cr);
    path();
    setColor(cr, shade(fill, 0.78));
    cairo_set_line_width(cr, style.width * 0.75);
    cairo_stroke(cr);
    path();
    setColor(cr, fill);
    cairo_set_line_width(cr, style.width * 0.5);
    cairo_stroke(cr);
    path();
    setColor(cr, style.highlight, style.highlightAlpha);
    cairo_set_line_width(cr, std::max(0.8, style.width * 0.2));
    cairo_stroke(cr);
}

}  // namespace

void drawPlait(cairo_t* cr, int columns, int rows, bool wrap, const KnotMap& map, const KnotStyle& style)
{
    const Plait p{columns, rows, wrap};
    const std::vector<Strand> strands = traceStrands(p);
    std::map<Key, int> strandAt;  // crossing and line -> strand index
    cairo_save(cr);
    for (size_t si = 0; si < strands.size(); ++si) {
        const auto& nodes = strands[si].nodes;
        const Rgb fill = style.strandColours.empty() ? style.fill : style.strandColours[si % style.strandColours.size()];
        std::vector<Point2> points;
        const size_t n = nodes.size();
        // A uniform quadratic spline through the midpoints: straight through
        // the crossings, rounded where the strand turns at an edge.
        for (size_t i = 0; i < n; ++i) {
            const Node& a = nodes[i];
            const Node& b = nodes[(i + 1) % n];
            const Node& c = nodes[(i + 2) % n];
            // The nodes are unwrapped; keep b and c next to a across the seam.
            const double bx = a.x + (b.x - a.x > 2 ? b.x - a.x - columns : (b.x - a.x < -2 ? b.x - a.x + columns : b.x - a.x));
            // The closing step of a ring strand jumps back by columns. With 24 columns, a.x -23
            // and b.x 0, the difference 23 becomes -1 and bx is -24; c is then placed from bx in
            // the same way.
            const double cxr = bx + (c.x - b.x > 2 ? c.x - b.x - columns : (c.x - b.x < -2 ? c.x - b.x + columns : c.x - b.x));
            const double m0x = (a.x + bx) / 2, m0y = (a.y + b.y) / 2.0;
            const double m1x = (bx + cxr) / 2, m1y = (b.y + c.y) / 2.0;
            const int steps = 10;
            for (int k = 0; k < steps; ++k) {
                const double t = double(k) / steps;
                // b is the control point between two midpoints. At a turn with a (2, 1), b (3, 0)
                // and c (4, 1), t 0.5 gives v 0.25, so the centre line stays a quarter unit inside
                // the edge. t stops at 0.9 because the next segment begins where t 1 would land.
                const double u = (1 - t) * (1 - t) * m0x + 2 * (1 - t) * t * bx + t * t * m1x;
                const double v = (1 - t) * (1 - t) * m0y + 2 * (1 - t) * t * b.y + t * t * m1y;
                points.push_back(map(u, v));
            }
            if (p.isCrossing(p.wrapX(a.x), a.y)) {
                const int dx = (bx - a.x) > 0 ? 1 : -1, dy = (b.y - a.y) > 0 ? 1 : -1;
                // Stored for both directions, since a strand may be walked either way while the
                // patch pass below asks with dx 1.
                strandAt[Key(p.wrapX(a.x), a.y, dx, dy)] = int(si);
                strandAt[Key(p.wrapX(a.x), a.y, -dx, -dy)] = int(si);
            }
        }
        strokeRibbon(cr, points, true, fill, style);
    }
    // Put the strand that goes over back on top at every crossing.
    for (int y = 1; y < rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            if (!p.isCrossing(x, y) || (wrap && x == columns))
                continue;
            // "/" runs up and to the right; it lies on top at even columns.
            const bool slashOver = (x % 2) == 0;
            // A step to the next crossing flips the parity of x, while a turn at a border keeps
            // the parity but flips the slope. Either way over changes to under.
            const int dx = 1, dy = slashOver ? -1 : 1;
            std::vector<Point2> patch;
            for (int k = 0; k <= 8; ++k) {
                // t runs from -0.5 to 0.5, which are the spline's own midpoints. The strand is
                // straight between them, so the patch lies on the ribbon already drawn.
                const double t = -0.5 + k / 8.0;
                patch.push_back(map(x + dx * t, y + dy * t));
            }
            const auto found = strandAt.find(Key(x, y, dx, dy));
            const int si = found == strandAt.end() ? 0 : found->second;
            const Rgb fill = style.strandColours.empty() ? style.fill : style.strandColours[size_t(si) % style.strandColours.size()];
            strokeRibbon(cr, patch, false, fill, style);
        }
    cairo_restore(cr);
}

KnotMap rectMap(double x, double y, double w, double h, int columns, int rows)
{
    // Captured by value, because the returned function outlives these parameters. With x 10, w 240
    // and 24 columns, u 6 maps to 70.
    return [=](double u, double v) { return Point2{x + w * u / columns, y + h * v / rows}; };
}

KnotMap ringMap(double cx, double cy, double innerRadius, double outerRadius, int columns, int rows, double startAngle)
{
    return [=](double u, double v) {
        // A span of columns in u is one full turn, so an unwrapped u of -columns lands where 0
        // does. y grows downwards, so angles run clockwise; with the default start, u = columns /
        // 4 is at the right.
        const double a = startAngle + 2 * M_PI * u / columns;
        const double r = innerRadius + (outerRadius - innerRadius) * v / rows;
        return Point2{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
}

}  // namespace art
