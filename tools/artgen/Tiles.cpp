// Tiles in three bodies (gold, silver, bronze) with the same 42 faces, the
// hover, hint and selection overlays and the drop shadows.
#include "Art.h"
#include "Motifs.h"

#include <cmath>
#include <string>

namespace art {

namespace {

struct Metal {
    const char* name;
    Rgb light, mid, dark;
    Rgb face, faceEdge;
    Bag bag;
};

const Metal kMetals[3] = {
    {"Gold", rgb8(255, 230, 140), rgb8(212, 158, 48), rgb8(112, 72, 16), rgb8(252, 247, 230), rgb8(226, 212, 178),
     Bag::Data},
    {"Silver", rgb8(246, 248, 252), rgb8(168, 176, 190), rgb8(78, 84, 98), rgb8(250, 251, 252), rgb8(212, 216, 224),
     Bag::Expansion},
    {"Bronze", rgb8(242, 178, 116), rgb8(172, 100, 50), rgb8(88, 46, 20), rgb8(251, 241, 224), rgb8(224, 202, 172),
     Bag::Expansion},
};

// Corner notch of each cross kind: the arms' corners lie this far in from
// the face's top and right edges, where the board draws the cross shadows.
int crossNotch(int kind)
{
    return -shadowOffset(kind).dx;
}

// A polygon with rounded corners.
void roundedPolygon(cairo_t* cr, const std::vector<Point2>& v, double r)
{
    const size_t n = v.size();
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Point2& prev = v[(i + n - 1) % n];
        const Point2& cur = v[i];
        const Point2& next = v[(i + 1) % n];
        auto toward = [&](const Point2& a, const Point2& b, double d) {
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            const double t = std::min(d, len / 2) / len;
            return Point2{a.x + dx * t, a.y + dy * t};
        };
        const Point2 a = toward(cur, prev, r);
        const Point2 b = toward(cur, next, r);
        if (i == 0)
            cairo_move_to(cr, a.x, a.y);
        else
            cairo_line_to(cr, a.x, a.y);
        cairo_curve_to(cr, (a.x + 2 * cur.x) / 3, (a.y + 2 * cur.y) / 3, (b.x + 2 * cur.x) / 3, (b.y + 2 * cur.y) / 3,
                       b.x, b.y);
    }
    cairo_close_path(cr);
}

// The outline of a tile's face of the given shape kind, shifted by (ox, oy)
// and shrunk by `inset` pixels.
void facePath(cairo_t* cr, int kind, double ox, double oy, double inset = 0)
{
    const double x = kTileEdge + ox + inset, y = oy + inset;
    const double w = kFaceWidth - 2 * inset, h = kFaceHeight - 2 * inset;
    if (kind == 0) {
        roundedRect(cr, x, y, w, h, std::max(1.0, 5.0 - inset * 0.5));
    } else if (kind == 1) {
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    } else {
        const double n = crossNotch(kind);
        const std::vector<Point2> v = {
            {x + n, y}, {x + w - n, y}, {x + w - n, y + n}, {x + w, y + n}, {x + w, y + h - n}, {x + w - n, y + h - n},
            {x + w - n, y + h}, {x + n, y + h}, {x + n, y + h - n}, {x, y + h - n}, {x, y + n}, {x + n, y + n},
        };
        roundedPolygon(cr, v, std::max(1.0, 3.0 - inset * 0.3));
    }
}

const Rgb kInk = rgb8(34, 28, 40);

struct Suit {
    Rgb colour;
    Rgb outline;
};

const Suit kSuits[3] = {
    {rgb8(30, 96, 168), rgb8(14, 34, 70)},   // rings
    {rgb8(40, 128, 60), rgb8(14, 50, 22)},   // staves
    {rgb8(178, 52, 30), rgb8(70, 18, 10)},   // oak leaves
};

// Positions of n pips in a unit box (0..1), mahjong-like arrangements.
std::vector<Point2> pipLayout(int n)
{
    switch (n) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.2}, {0.5, 0.8}};
    case 3: return {{0.2, 0.18}, {0.5, 0.5}, {0.8, 0.82}};
    case 4: return {{0.25, 0.22}, {0.75, 0.22}, {0.25, 0.78}, {0.75, 0.78}};
    case 5: return {{0.2, 0.17}, {0.8, 0.17}, {0.5, 0.5}, {0.2, 0.83}, {0.8, 0.83}};
    case 6: return {{0.27, 0.15}, {0.73, 0.15}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.85}, {0.73, 0.85}};
    case 7: return {{0.15, 0.14}, {0.5, 0.14}, {0.85, 0.14}, {0.28, 0.52}, {0.72, 0.52}, {0.28, 0.86}, {0.72, 0.86}};
    case 8: return {{0.15, 0.14}, {0.5, 0.14}, {0.85, 0.14}, {0.28, 0.5}, {0.72, 0.5}, {0.15, 0.86}, {0.5, 0.86},
                    {0.85, 0.86}};
    default: return {{0.15, 0.14}, {0.5, 0.14}, {0.85, 0.14}, {0.15, 0.5}, {0.5, 0.5}, {0.85, 0.5}, {0.15, 0.86},
                     {0.5, 0.86}, {0.85, 0.86}};
    }
}

void drawPip(cairo_t* cr, int suit, double cx, double cy, double size, int index)
{
    const Suit& s = kSuits[suit];
    if (suit == 0) {
        drawRingPip(cr, cx, cy, size * 0.5, s.colour, s.outline, rgb8(250, 244, 226));
    } else if (suit == 1) {
        drawStave(cr, cx, cy, size * 1.1, size * 0.42, 2 + index % 2, s.colour, s.outline);
    } else {
        drawOakLeaf(cr, cx, cy, size * 1.12, (index % 2 ? 0.35 : -0.35), s.colour, s.outline);
    }
}

void drawSuitFace(cairo_t* cr, int suit, int number)
{
    const Suit& s = kSuits[suit];
    // The number in the top band, in the suit's colour.
    const double fx = kTileEdge, fw = kFaceWidth;
    useFont(cr, Face::SerifBold, 19);
    cairo_new_path(cr);
    centredTextPath(cr, std::to_string(number), fx + fw / 2, 11.5);
    setColor(cr, s.outline);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, s.colour);
    cairo_fill(cr);
    // Small diamonds either side of the number.
    for (int side = -1; side <= 1; side += 2) {
        const double x = fx + fw / 2 + side * 16;
        cairo_move_to(cr, x - 2.6, 11.5);
        cairo_line_to(cr, x, 9);
        cairo_line_to(cr, x + 2.6, 11.5);
        cairo_line_to(cr, x, 14);
        cairo_close_path(cr);
        setColor(cr, s.colour, 0.75);
        cairo_fill(cr);
    }
    // Pips below.
    const double px = fx + 6, py = 24, pw = fw - 12, ph = kFaceHeight - py - 6;
    const auto layout = pipLayout(number);
    double size = number == 1 ? 30 : number <= 4 ? 17 : number <= 6 ? 14 : 13;
    if (suit == 1)
        size = number == 1 ? 30 : number <= 4 ? 15 : number <= 6 ? 12.5 : 11.5;
    for (size_t i = 0; i < layout.size(); ++i)
        drawPip(cr, suit, px + layout[i].x * pw, py + layout[i].y * ph, size, int(i));
}

void drawWindFace(cairo_t* cr, int wind)
{
    static const char* kLetters[4] = {"N", "E", "S", "W"};
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0 + 1;
    // A compass star with the wind's own point darkened.
    const double r = 25;
    for (int k = 0; k < 4; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 2;
        // Direction order: north up, east right, south down, west left.
        const bool own = k == (wind == 0 ? 0 : wind == 1 ? 1 : wind == 2 ? 2 : 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_line_to(cr, cx + 7 * std::cos(a + M_PI / 2), cy + 7 * std::sin(a + M_PI / 2));
        cairo_line_to(cr, cx + 7 * std::cos(a - M_PI / 2), cy + 7 * std::sin(a - M_PI / 2));
        cairo_close_path(cr);
        setColor(cr, own ? rgb8(44, 62, 120) : rgb8(182, 192, 212));
        cairo_fill_preserve(cr);
        setColor(cr, own ? rgb8(20, 26, 60) : rgb8(130, 140, 165));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // A ring through the star.
    circle(cr, cx, cy, 15);
    setColor(cr, rgb8(140, 150, 175));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    circle(cr, cx, cy, 13.2);
    setColor(cr, rgb8(250, 247, 236));
    cairo_fill(cr);
    // The letter.
    useFont(cr, Face::GaramondBold, 27);
    cairo_new_path(cr);
    centredTextPath(cr, kLetters[wind], cx, cy);
    setColor(cr, kInk);
    cairo_fill(cr);
}

void drawDragonFace(cairo_t* cr, int dragon)
{
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0;
    if (dragon == 0) {
        drawSun(cr, cx, cy, 25, 12, rgb8(255, 196, 60), rgb8(210, 50, 24), rgb8(96, 20, 8));
        const auto arms = spiralArms(cx, cy, 8, 3, 0.3);
        strokeLines(cr, arms, 1.6, rgb8(150, 30, 12), rgb8(150, 30, 12), 0);
    } else if (dragon == 1) {
        // Crescent moon with two stars, in deep blue.
        cairo_new_path(cr);
        // Kept well inside the face, like the sun and the tree: the disc
        // less the inner circle, within the disc only.
        cairo_save(cr);
        cairo_arc(cr, cx - 2, cy, 21.7, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx - 2, cy, 21, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + 8, cy - 4, 17.5, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_pattern_t* g = linear(cx - 23, cy - 21, cx + 9, cy + 21, rgb8(80, 120, 210), rgb8(22, 40, 110));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, rgb8(10, 16, 50));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        drawStar(cr, cx + 10, cy - 5, 6.5, 4, 0.32, rgb8(22, 40, 110));
        drawStar(cr, cx + 7, cy + 11, 4, 4, 0.32, rgb8(22, 40, 110));
    } else if (dragon == 3) {
        // Standing stones: a trilithon on its mound, the spare face that a
        // layout of more than 144 tiles calls for.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 24, cy + 22);
        cairo_curve_to(cr, cx - 12, cy + 12, cx + 12, cy + 12, cx + 24, cy + 22);
        cairo_close_path(cr);
        setColor(cr, rgb8(70, 130, 70));
        cairo_fill(cr);
        const Rgb stone = rgb8(120, 126, 132), edge = rgb8(40, 44, 52);
        auto block = [&](double x, double y, double w, double h) {
            roundedRect(cr, x, y, w, h, 2.5);
            cairo_pattern_t* g = linear(x, y, x + w, y + h, shade(stone, 1.3), shade(stone, 0.8));
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setColor(cr, edge);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        };
        block(cx - 17, cy - 12, 10, 30);
        block(cx + 7, cy - 12, 10, 30);
        block(cx - 21, cy - 21, 42, 9);
        circle(cr, cx, cy - 26, 3.2);
        setColor(cr, rgb8(212, 160, 50));
        cairo_fill(cr);
    } else {
        // Oak tree in a ring.
        circle(cr, cx, cy, 25);
        setColor(cr, rgb8(30, 100, 44));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        drawTree(cr, cx, cy, 44, rgb8(44, 140, 56), rgb8(12, 50, 20));
    }
}

// Spiral tiles: four spiral emblems on the round body.
void drawSpiralFace(cairo_t* cr, int picture)
{
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0;
    static const int kArms[4] = {3, 2, 1, 4};
    const int arms = kArms[picture];
    const auto lines = spiralArms(cx, cy, arms == 1 ? 19 : 22, arms, picture * 0.7);
    strokeLines(cr, lines, arms == 1 ? 3.0 : 2.6, rgb8(36, 128, 92), rgb8(10, 46, 34), 0.9);
    circle(cr, cx, cy, 2.6);
    setColor(cr, rgb8(212, 160, 50));
    cairo_fill(cr);
}

// Cross tiles: enamel of the season's colour with its sign.
struct Season {
    Rgb enamel;
    Rgb deep;
};

const Season kSeasons[4] = {
    {rgb8(200, 44, 36), rgb8(110, 16, 12)},   // 4 red: summer sun
    {rgb8(232, 128, 32), rgb8(130, 60, 8)},   // 5 orange: autumn leaf
    {rgb8(56, 150, 64), rgb8(18, 76, 28)},    // 6 green: spring shoot
    {rgb8(44, 92, 182), rgb8(14, 34, 96)},    // 7 blue: winter snow
};

void drawCrossFace(cairo_t* cr, int picture, const Metal& metal)
{
    const int kind = shapeKindOfPicture(picture);
    const Season& s = kSeasons[picture - 4];
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0;
    // Enamel field inside a metal inlay.
    facePath(cr, kind, 0, 0, 3);
    cairo_pattern_t* g = radial(cx - 6, cy - 8, 40, shade(s.enamel, 1.25), s.deep);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, metal.mid);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A ring behind the sign.
    circle(cr, cx, cy, 15);
    setColor(cr, shade(metal.light, 1.0), 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const Rgb pale = rgb8(255, 246, 214);
    switch (picture) {
    case 4:
        drawSun(cr, cx, cy, 13, 8, pale, rgb8(255, 200, 90), s.deep);
        break;
    case 5:
        drawOakLeaf(cr, cx, cy, 25, 0.5, rgb8(255, 214, 120), s.deep);
        break;
    case 6:
        drawSprout(cr, cx, cy + 1, 24, rgb8(200, 250, 170), s.deep);
        break;
    default:
        drawSnowflake(cr, cx, cy, 12, s.deep, 3.6);
        drawSnowflake(cr, cx, cy, 12, pale, 1.8);
        break;
    }
}

Picture drawTile(int picture, const Metal& metal)
{
    Canvas canvas(kTileWidth, kTileHeight);
    cairo_t* cr = canvas.cr();
    const int kind = shapeKindOfPicture(picture);
    // The body: copies of the face outline stepped down and to the left,
    // furthest first, metal below a thin layer of the face's material.
    for (int step = 12; step >= 1; --step) {
        const double t = step * 0.5;
        facePath(cr, kind, -t, t);
        Rgb c;
        if (t > 2.0) {
            const double k = (t - 2.0) / 4.0;
            c = mix(metal.light, metal.dark, 0.25 + 0.6 * k);
        } else {
            c = mix(metal.faceEdge, shade(metal.faceEdge, 0.86), t / 2.0);
        }
        cairo_pattern_t* g = linear(0, kTileHeight, kTileWidth, 0, shade(c, 1.12), shade(c, 0.86));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A dark edge line where face material meets metal, and at the back.
    facePath(cr, kind, -2.2, 2.2);
    setColor(cr, shade(metal.dark, 0.9), 0.5);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    facePath(cr, kind, -6, 6);
    setColor(cr, shade(metal.dark, 0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // The face.
    facePath(cr, kind, 0, 0);
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0;
    cairo_pattern_t* g = radial(cx - 8, cy - 10, 52, metal.face, metal.faceEdge);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Soft bevel: light from the lower left, shade at the upper right.
    cairo_save(cr);
    facePath(cr, kind, 0, 0);
    cairo_clip(cr);
    facePath(cr, kind, 0, 0);
    g = cairo_pattern_create_linear(kTileEdge, kFaceHeight, kTileWidth, 0);
    addStop(g, 0.0, rgb8(255, 255, 255), 0.9);
    addStop(g, 0.5, metal.faceEdge, 0.0);
    addStop(g, 1.0, metal.dark, 0.55);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // The metal inlay a little inside the edge.
    if (kind < 2) {
        facePath(cr, kind, 0, 0, 3.2);
        setColor(cr, metal.mid, 0.85);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Content.
    if (picture <= 3)
        drawSpiralFace(cr, picture);
    else if (picture <= 7)
        drawCrossFace(cr, picture, metal);
    else if (picture <= 34)
        drawSuitFace(cr, (picture - 8) / 9, (picture - 8) % 9 + 1);
    else if (picture <= 38)
        drawWindFace(cr, picture - 35);
    else
        drawDragonFace(cr, picture - 39);
    cairo_restore(cr);
    // A crisp rim so that the hard outer edge stays clean.
    facePath(cr, kind, 0, 0);
    setColor(cr, shade(metal.faceEdge, 0.72));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return canvas.keyed(kKeyRed);
}

// Overlays are drawn on the plum key and blended by the game.
Picture drawHover()
{
    const int frames = 8;
    Canvas canvas(kOverlaySize, kOverlaySize * frames);
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < frames; ++f) {
        const double k = f / double(frames - 1);
        cairo_save(cr);
        cairo_translate(cr, 0, f * kOverlaySize);
        const double width = 2.5 + 5.5 * k;
        // A glowing rim along the face that widens and brightens.
        cairo_save(cr);
        facePath(cr, 0, 0, 0);
        cairo_clip(cr);
        facePath(cr, 0, 0, 0);
        setColor(cr, mix(rgb8(255, 150, 30), rgb8(255, 200, 60), k));
        cairo_set_line_width(cr, width * 2);
        cairo_stroke(cr);
        facePath(cr, 0, 0, 0);
        setColor(cr, mix(rgb8(255, 190, 80), rgb8(255, 248, 200), k));
        cairo_set_line_width(cr, std::max(1.5, width * 0.8));
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_restore(cr);
    }
    return canvas.keyed(kKeyPlum);
}

Picture drawHint()
{
    Canvas canvas(kTileWidth, kTileHeight);
    cairo_t* cr = canvas.cr();
    facePath(cr, 0, 0, 0);
    const double cx = kTileEdge + kFaceWidth / 2.0, cy = kFaceHeight / 2.0;
    cairo_pattern_t* g = radial(cx, cy, 44, rgb8(150, 200, 255), rgb8(30, 90, 235));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    facePath(cr, 0, 0, 0, 2);
    setColor(cr, rgb8(20, 60, 200));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return canvas.keyed(kKeyPlum);
}

Picture drawSelect()
{
    const int frames = 6;
    Canvas canvas(kOverlaySize, kOverlaySize * frames);
    cairo_t* cr = canvas.cr();
    for (int kind = 0; kind < frames; ++kind) {
        cairo_save(cr);
        cairo_translate(cr, 0, kind * kOverlaySize);
        cairo_save(cr);
        facePath(cr, kind, 0, 0);
        cairo_clip(cr);
        facePath(cr, kind, 0, 0);
        setColor(cr, rgb8(110, 230, 60));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        facePath(cr, kind, 0, 0);
        setColor(cr, rgb8(220, 255, 150));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        facePath(cr, kind, 0, 0, 5);
        setColor(cr, rgb8(30, 90, 10));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_restore(cr);
    }
    return canvas.keyed(kKeyPlum);
}

// The shadow a tile of this kind casts up and to the right, cut into the
// part beside the tile (x >= right + dx, y >= dy) and the part above it.
constexpr double kShadowShift = 6;

struct ShadowPair {
    Picture top, side;
};

ShadowPair drawShadow(int kind)
{
    // Draw the whole shadow in tile coordinates on a canvas with margins.
    const int margin = 12;
    Canvas canvas(kTileWidth + 2 * margin, kTileHeight + 2 * margin);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, margin, margin);
    facePath(cr, kind, kShadowShift, -kShadowShift);
    setColor(cr, rgb8(14, 10, 22));
    cairo_fill(cr);
    cairo_save(cr);
    facePath(cr, kind, kShadowShift, -kShadowShift);
    cairo_clip(cr);
    facePath(cr, kind, kShadowShift, -kShadowShift);
    setColor(cr, rgb8(46, 40, 56));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    const Picture whole = canvas.keyed(kKeyPlum);

    const ShadowOffset off = shadowOffset(kind);
    const int sideLeft = kTileWidth + off.dx, split = off.dy;
    // Extent of the shadow.
    int maxX = 0, minX = 1 << 20, minY = 1 << 20, maxY = 0;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x)
            if (whole.at(x, y) != kKeyPlum) {
                minX = std::min(minX, x - margin);
                maxX = std::max(maxX, x - margin);
                minY = std::min(minY, y - margin);
                maxY = std::max(maxY, y - margin);
            }
    const int right = maxX + 1;
    auto cut = [&](int x0, int y0, int x1, int y1) {
        Picture p(x1 - x0, y1 - y0, kKeyPlum);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                p.at(x - x0, y - y0) = whole.at(x + margin, y + margin);
        return p;
    };
    ShadowPair pair;
    pair.side = cut(sideLeft, split, right, maxY + 1);
    pair.top = cut(minX, minY, right, split);
    return pair;
}

void tileJob(Output& out, int variant)
{
    const Metal& metal = kMetals[variant];
    for (int picture = 0; picture < kTilePictures; ++picture) {
        char name[64];
        std::snprintf(name, sizeof name, "Tiles/%s/Tile_%s_%02d.png", metal.name, metal.name, picture);
        addPng(out, metal.bag, name, drawTile(picture, metal));
    }
}

void overlayJob(Output& out)
{
    addPng(out, Bag::Data, "Tiles/Tile_Hover_00.png", drawHover());
    addPng(out, Bag::Data, "Tiles/Tile_Hint_00.png", drawHint());
    addPng(out, Bag::Data, "Tiles/Tile_Select_00.png", drawSelect());
    static const char* kShadowNames[6] = {"Normal", "Spiral", "CrossGreen", "CrossOrange", "CrossRed", "CrossBlue"};
    static const char* kShadowNumbers[6] = {"00", "05", "03", "02", "04", "01"};
    for (int kind = 0; kind < 6; ++kind) {
        const ShadowPair pair = drawShadow(kind);
        const std::string base = std::string("Tiles/DropShadow/Drop_") + kShadowNames[kind];
        addPng(out, Bag::Data, base + "Top_" + kShadowNumbers[kind] + ".png", pair.top);
        addPng(out, Bag::Data, base + "Side_" + kShadowNumbers[kind] + ".png", pair.side);
    }
}

// The first help page's picture: which tiles are free. A row of three, its
// ends free and its middle blocked, and a tile lying across two others,
// free on top of two that it blocks. Green rings mark free tiles, red
// crosses blocked ones.
Picture drawFreeTilesHelp()
{
    const int W = 420, H = 150;
    Picture out(W, H, kKeyMagenta);
    auto stamp = [&](const Picture& p, int x0, int y0, uint32_t key) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != key && x0 + x >= 0 && x0 + x < W && y0 + y >= 0 && y0 + y < H)
                    out.at(x0 + x, y0 + y) = avoidKey(p.at(x, y), kKeyMagenta);
    };
    const Metal& gold = kMetals[0];
    const int rowY = 34, step = kFaceWidth;
    // The row: left end, middle, right end.
    const int row[3] = {12, 12 + step, 12 + 2 * step};
    const int rowFaces[3] = {12, 21, 30};
    for (int i = 0; i < 3; ++i)
        stamp(drawTile(rowFaces[i], gold), row[i], rowY, kKeyRed);
    // Two tiles side by side and one across them, a layer up.
    const int pairX = 240;
    stamp(drawTile(36, gold), pairX, rowY, kKeyRed);
    stamp(drawTile(37, gold), pairX + step, rowY, kKeyRed);
    const int topX = pairX + step / 2 + kTileEdge, topY = rowY - kTileEdge - 22;
    stamp(drawTile(40, gold), topX, topY, kKeyRed);

    Canvas marks(W, H);
    cairo_t* cr = marks.cr();
    auto ring = [&](double cx, double cy) {
        circle(cr, cx, cy, 11);
        setColor(cr, rgb8(20, 60, 30));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        circle(cr, cx, cy, 11);
        setColor(cr, rgb8(90, 220, 110));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    };
    auto cross = [&](double cx, double cy) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx - 9, cy - 9);
            cairo_line_to(cr, cx + 9, cy + 9);
            cairo_move_to(cr, cx + 9, cy - 9);
            cairo_line_to(cr, cx - 9, cy + 9);
            setColor(cr, pass == 0 ? rgb8(70, 10, 10) : rgb8(240, 80, 70));
            cairo_set_line_width(cr, pass == 0 ? 7 : 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    };
    const double markY = rowY + kTileHeight + 18;
    const double centre = kTileEdge + kFaceWidth / 2.0;
    ring(row[0] + centre, markY);
    cross(row[1] + centre, markY);
    ring(row[2] + centre, markY);
    cross(pairX + centre, markY);
    cross(pairX + step + centre, markY);
    // The top tile's ring beside it, clear of the tiles below.
    ring(pairX + 2 * step + kTileEdge + 20, topY + 20);
    stamp(marks.keyed(kKeyMagenta), 0, 0, kKeyMagenta);
    return out;
}

void helpJob(Output& out)
{
    addPng(out, Bag::Data, "Splash/Help_FreeTiles.png", drawFreeTilesHelp());
}

}  // namespace

void addTileJobs(std::vector<Job>& jobs)
{
    for (int variant = 0; variant < 3; ++variant)
        jobs.push_back([variant](Output& out) { tileJob(out, variant); });
    jobs.push_back(overlayJob);
    jobs.push_back(helpJob);
}

}  // namespace art
