// The play screen's panel with its buttons and lunar calendar, the menus,
// screen buttons, popup, title picture and window icon.
#include "Art.h"
#include "Motifs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

// Shared palette. Rims are usually built from kGoldDark as the edge with a gradient between the
// lighter golds on top, so changing one of these shifts the look of panel, menus and title picture
// together.
const Rgb kGold = rgb8(214, 164, 62);
const Rgb kGoldLight = rgb8(255, 228, 140);
const Rgb kGoldDark = rgb8(96, 62, 14);
const Rgb kStone = rgb8(58, 62, 56);
const Rgb kStoneDark = rgb8(30, 32, 30);
const Rgb kParchment = rgb8(242, 230, 196);
const Rgb kInk = rgb8(40, 26, 18);

// Stone: value noise over a base colour, painted over the current clip.
void paintStone(cairo_t* cr, int width, int height, const Rgb& base, uint32_t seed, double grain = 1.0)
{
    // The stone is computed for the full width and height even when a clip hides most of it, and
    // is painted at the context's current origin.
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Two scales are combined: broad patches about 38 pixels across from five octaves, and
            // a grain of about 2 pixels from a separate seed.
            const double n = fbm(x / 38.0, y / 38.0, 5, seed);
            const double fine = valueNoise(x / 2.2, y / 2.2, seed + 7);
            // With grain 1 the factor runs from 0.75 to 1.21. Middle values of both noises give
            // 0.98, close to the base colour; above 1, shade moves towards white instead of
            // multiplying.
            const double v = 0.78 + 0.4 * n + 0.06 * grain * (fine - 0.5);
            p.at(x, y) = pack(shade(base, v));
        }
    paintPicture(cr, p, 0, 0);
}

KnotStyle goldKnot(double width)
{
    KnotStyle s;
    s.fill = kGold;
    s.outline = rgb8(36, 22, 6);
    s.highlight = kGoldLight;
    s.width = width;
    // The outline follows the strand width but never drops under 0.8: a 3.2 strand gets 0.8, since
    // a fifth would be 0.64, and a 9 strand gets 1.8.
    s.outlineWidth = std::max(0.8, width * 0.2);
    return s;
}

// A gold moulding: a bright line with dark edges.
void moulding(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    // Adds to the current path without clearing it, so the path must be empty on entry or its
    // leftovers are stroked too.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, kGoldDark);
    // The wider dark stroke goes first and its path is kept; the gold stroke on top then leaves
    // one unit of dark on either side.
    cairo_set_line_width(cr, width + 2);
    cairo_stroke_preserve(cr);
    // The gradient runs vertically around y0, so the shading suits horizontal lines, which is how
    // the callers here use it.
    cairo_pattern_t* g = linear(x0, y0 - width, x0, y0 + width, kGoldLight, kGold);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
}

// A sunken dark field with a bevelled edge, for text.
void cartouche(cairo_t* cr, double x, double y, double w, double h)
{
    // Three nested shapes make the edge: dark 2 units outside the given box, gold 1 outside, and
    // the field 1 inside. A box at 128, 127 of 88 by 30 therefore covers 126 to 218 across and 125
    // to 159 down.
    roundedRect(cr, x - 2, y - 2, w + 4, h + 4, 8);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    roundedRect(cr, x - 1, y - 1, w + 2, h + 2, 7);
    // The rim gets lighter downwards and the field is darkest at its top, the reverse of a raised
    // shape, so the box looks sunken.
    cairo_pattern_t* g = linear(0, y, 0, y + h, kGold, kGoldLight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, 6);
    g = linear(0, y, 0, y + h, rgb8(8, 10, 12), rgb8(34, 38, 40));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void engrave(cairo_t* cr, const std::string& text, double cx, double cy, double size)
{
    // Sets the font before any text is laid out, because centredTextPath measures with whatever
    // font the context holds.
    useFont(cr, Face::GaramondBold, size);
    cairo_new_path(cr);
    // A 60 per cent black copy one unit lower forms the shadow. The fill that follows clears the
    // path, so the gold text starts from an empty one.
    centredTextPath(cr, text, cx, cy + 1);
    setColor(cr, rgb8(0, 0, 0), 0.6);
    cairo_fill(cr);
    centredTextPath(cr, text, cx, cy);
    setColor(cr, kGoldLight);
    cairo_fill(cr);
}

// Panel geometry (panel coordinates).
constexpr double kCalX = 514, kCalY = 98;
// Top left corners of the moon sockets, clockwise from just right of the top. Half of kMoonSize
// leads to the centre, so the first entry, 515, 36, is centred at 527, 48.
const int kMoonPoints[12][2] = {{515, 36}, {540, 49}, {553, 73}, {554, 100}, {541, 125}, {516, 139},
                                {489, 139}, {464, 125}, {450, 100}, {451, 73}, {464, 48}, {488, 35}};
constexpr int kMoonSize = 24;
// Side of the square full moon picture, whose disc of radius 37.5 is a little larger than the dark
// centre drawn on the panel.
constexpr int kFullMoonSize = 76;
// Side of one level frame. The pieces run at radius 67.5 with a stroke of 7, so they reach 71,
// exactly half of this.
constexpr int kPiecesSize = 142;

Picture drawPanel()
{
    // band is the y where the stone band begins. Above it nothing but the medallion is drawn, and
    // the untouched area becomes the key colour.
    const int W = 1024, H = 168, band = 84;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    // The band and the calendar medallion rising out of it.
    cairo_new_path(cr);
    // Band and medallion go into one path so that a single clip covers both. The circle reaches
    // from y 19 to 177 and is cut off by the picture's lower edge at 168.
    cairo_rectangle(cr, 0, band, W, H - band);
    circle(cr, kCalX, kCalY, 79);
    // Both shapes run in the same direction, so the winding rule gives their union. Even-odd would
    // leave a hole where they overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The clip lives inside this save and restore; otherwise it would also cut the mouldings and
    // rims drawn later.
    cairo_save(cr);
    cairo_clip(cr);
    paintStone(cr, W, H, kStone, 11);
    // Light falls from above.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, band, 0, H);
    // The gradient starts at the band, and cairo extends its first stop upwards, so the
    // medallion's upper part gets the same 12 per cent of white.
    addStop(g, 0, rgb8(255, 255, 255), 0.12);
    addStop(g, 1, rgb8(0, 0, 0), 0.35);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Top moulding of the band, broken by the medallion.
    moulding(cr, 0, band + 1.5, 432, band + 1.5, 3);
    // At this height the medallion spans roughly x 436 to 592, so the two mouldings, ending at 432
    // and starting at 596, stop about 4 pixels short of it.
    moulding(cr, 596, band + 1.5, W, band + 1.5, 3);
    // Plait bands along the top of the band, left and right.
    drawPlait(cr, 40, 2, false, rectMap(44, 92, 256, 13, 40, 2), goldKnot(3.2));
    // Mirrors the left plait about the panel's middle at x 512: 44 to 300 on the left, 724 to 980
    // on the right. The medallion itself is centred at 514.
    drawPlait(cr, 40, 2, false, rectMap(724, 92, 256, 13, 40, 2), goldKnot(3.2));
    // Ends: triskele roundels.
    for (int side = 0; side < 2; ++side) {
        // Both roundels sit 20 pixels in from their end of the panel. Their dark disc is 1.5
        // larger than the gold one, which leaves a thin edge.
        const double cx = side == 0 ? 20 : W - 20;
        circle(cr, cx, 106, 14);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
        circle(cr, cx, 106, 12.5);
        g = radial(cx - 3, 102, 14, kGoldLight, kGold);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        strokeLines(cr, spiralArms(cx, 106, 9, 3, side * 1.0), 1.6, rgb8(70, 44, 10), rgb8(70, 44, 10), 0);
    }
    // Text fields and their captions.
    cartouche(cr, 128, 127, 88, 30);
    cartouche(cr, 222, 127, 66, 30);
    cartouche(cr, 806, 127, 96, 30);
    // Captions are centred over their fields, so they must move together: 128 + 88 / 2 = 172 here,
    // then 222 + 33 = 255 and 806 + 48 = 854.
    engrave(cr, "Time", 172, 116, 15);
    engrave(cr, "Tiles", 255, 116, 15);
    engrave(cr, "Score", 854, 116, 15);
    // Knot panels in the open stretches of the band.
    drawPlait(cr, 16, 4, false, rectMap(52, 124, 60, 30, 16, 4), goldKnot(2.4));
    drawPlait(cr, 16, 4, false, rectMap(912, 124, 60, 30, 16, 4), goldKnot(2.4));
    // Fills the gap to the left of the score field, ending at x 792 where the field's edge begins
    // at 804.
    drawPlait(cr, 20, 4, false, rectMap(716, 124, 76, 30, 20, 4), goldKnot(2.4));

    // The calendar: gold rim, groove for the level pieces, moon sockets.
    circle(cr, kCalX, kCalY, 79);
    setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, kCalX, kCalY, 76);
    g = linear(kCalX, kCalY - 76, kCalX, kCalY + 76, kGoldLight, kGoldDark);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // The groove covers radii 64 to 71, the same ring that drawLevelPieces draws on. Change the
    // radius or width in both places.
    circle(cr, kCalX, kCalY, 67.5);
    setColor(cr, rgb8(16, 16, 18));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    circle(cr, kCalX, kCalY, 63.5);
    setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (const auto& p : kMoonPoints) {
        // The table holds corners, while circle needs centres.
        const double cx = p[0] + kMoonSize / 2.0, cy = p[1] + kMoonSize / 2.0;
        // The socket's radius of 12.5 is one more than the moon pictures' disc of 11.5, so a
        // socket edge stays visible around a moon centred on it.
        circle(cr, cx, cy, 12.5);
        g = linear(cx, cy - 12, cx, cy + 12, rgb8(8, 8, 12), rgb8(50, 54, 60));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        circle(cr, cx, cy, 12.5);
        setColor(cr, kGoldDark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The centre waits for the goddess's full moon: a dim triple moon.
    circle(cr, kCalX, kCalY + 1, 36);
    // The highlight is centred 8 above the medallion's centre, so the dark disc looks lit from
    // above.
    g = radial(kCalX, kCalY - 8, 40, rgb8(44, 48, 58), rgb8(14, 14, 20));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    drawTripleMoon(cr, kCalX, kCalY + 1, 11, rgb8(88, 92, 110), rgb8(30, 30, 40));
    // keyed gives the curved outline a hard edge: pixels less than half covered turn into plum,
    // and the others lose their transparency.
    return canvas.keyed(kKeyPlum);
}

// Round panel buttons: normal, four glow steps, pressed.
enum class Icon { Shuffle, Hint, Undo, Menu, Help, Quit };

// s is the unit for the icon's proportions, while the outline adds a fixed 2.2 to the line width
// at any size. The save and restore keep the round caps and joins from leaking into the caller.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, const Rgb& colour, const Rgb& outline)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes the path that the caller has just built, first in the wider outline colour, then in
    // the icon colour. The second stroke clears the path.
    auto strokeTwice = [&](double width) {
        setColor(cr, outline);
        cairo_set_line_width(cr, width + 2.2);
        cairo_stroke_preserve(cr);
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // Builds a triangle around (x, y) with its tip towards angle. The back corners lie 2.3
    // radians, about 132 degrees, to either side at 0.8 of the size.
    auto arrowHead = [&](double x, double y, double angle, double size) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + size * std::cos(angle), y + size * std::sin(angle));
        cairo_line_to(cr, x + size * 0.8 * std::cos(angle + 2.3), y + size * 0.8 * std::sin(angle + 2.3));
        cairo_line_to(cr, x + size * 0.8 * std::cos(angle - 2.3), y + size * 0.8 * std::sin(angle - 2.3));
        cairo_close_path(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke_preserve(cr);
        setColor(cr, colour);
        cairo_fill(cr);
    };
    switch (icon) {
    case Icon::Shuffle:
        for (int k = 0; k < 2; ++k) {
            // Two arcs on opposite sides, each shortened by 0.35 radians at both ends, which
            // leaves gaps of 0.7 radians for the arrow heads.
            const double a0 = k * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, s * 0.55, a0, a1);
            strokeTwice(s * 0.16);
            const double ex = cx + s * 0.55 * std::cos(a1), ey = cy + s * 0.55 * std::sin(a1);
            // The arc runs with increasing angle, so its direction of travel at the end is a1 plus
            // a quarter turn.
            arrowHead(ex, ey, a1 + M_PI / 2, s * 0.3);
        }
        break;
    case Icon::Undo: {
        cairo_new_path(cr);
        // Runs with decreasing angle, from slightly below the right-hand side over the top to
        // nearly the left, because y grows downwards.
        cairo_arc_negative(cr, cx, cy + s * 0.05, s * 0.5, 0.2, -M_PI * 0.95);
        strokeTwice(s * 0.16);
        const double a = -M_PI * 0.95;
        // Travel is towards smaller angles here, so the tangent is a minus a quarter turn. The
        // head repeats the arc's downward offset of 0.05 s, or it would sit off the line's end.
        arrowHead(cx + s * 0.5 * std::cos(a), cy + s * 0.05 + s * 0.5 * std::sin(a), a - M_PI / 2, s * 0.32);
        break;
    }
    case Icon::Hint: {
        // An open eye.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.7, cy);
        // The lids are two curves mirrored about cy that meet at the corners, 0.7 s to either
        // side.
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.55, cx + s * 0.3, cy - s * 0.55, cx + s * 0.7, cy);
        cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.55, cx - s * 0.3, cy + s * 0.55, cx - s * 0.7, cy);
        cairo_close_path(cr);
        strokeTwice(s * 0.12);
        // Three discs of shrinking radius in alternating colours give a dark ring, the iris and
        // the pupil. They must be filled from large to small.
        circle(cr, cx, cy, s * 0.24);
        setColor(cr, outline);
        cairo_fill(cr);
        circle(cr, cx, cy, s * 0.17);
        setColor(cr, colour);
        cairo_fill(cr);
        circle(cr, cx, cy, s * 0.07);
        setColor(cr, outline);
        cairo_fill(cr);
        break;
    }
    case Icon::Menu:
        // k places the bars at 0.32 s above, on and below the centre.
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.45, cy + k * s * 0.32);
            cairo_line_to(cr, cx + s * 0.45, cy + k * s * 0.32);
            strokeTwice(s * 0.15);
        }
        break;
    case Icon::Help:
        useFont(cr, Face::SerifBold, s * 1.5);
        cairo_new_path(cr);
        centredTextPath(cr, "?", cx, cy);
        setColor(cr, outline);
        // The outline is stroked before the fill, so the glyph covers its inner half and 1.1 units
        // remain visible outside.
        cairo_set_line_width(cr, 2.2);
        cairo_stroke_preserve(cr);
        setColor(cr, colour);
        cairo_fill(cr);
        break;
    case Icon::Quit:
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            const double d = s * 0.42;
            // k swaps the sign of the vertical offset: the first line falls from top left to
            // bottom right, the second rises from bottom left to top right.
            cairo_move_to(cr, cx - d, cy - d * (k ? -1 : 1));
            cairo_line_to(cr, cx + d, cy + d * (k ? -1 : 1));
            strokeTwice(s * 0.17);
        }
        break;
    }
    cairo_restore(cr);
}

// Frames in a button strip, stacked from top to bottom. The last one is the pressed look, and the
// glow formulas in the round buttons count on 1 to 4 being the lit ones.
constexpr int kButtonFrames = 6;

// Frame f of a round button: 0 normal, 1 to 4 glowing (4 the steady
// highlight), 5 pressed.
void drawRoundButton(cairo_t* cr, double size, Icon icon, int frame)
{
    // The larger buttons keep a wider empty margin: size 65 gives a radius of 27, size 37 gives
    // 16.5.
    const double c = size / 2.0, r = size / 2.0 - (size > 50 ? 5.5 : 2.0);
    const bool pressed = frame == kButtonFrames - 1;
    // Glow rises from 0.55 in frame 1 through 0.70 and 0.85 to 1.0 in frame 4, and is zero for the
    // normal and pressed frames.
    const double glow = (frame >= 1 && frame <= 4) ? 0.4 + 0.15 * frame : 0.0;
    const double shift = pressed ? 1.0 : 0.0;
    // Rim.
    circle(cr, c, c, r);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    circle(cr, c, c, r - 1);
    // A raised rim is light at the top and dark at the bottom. Pressing it turns this round, and
    // glow lightens the upper end by up to 1.3 in shade's scale.
    cairo_pattern_t* g = linear(0, c - r, 0, c + r, pressed ? kGold : shade(kGoldLight, 1.0 + glow * 0.3),
                                pressed ? kGoldLight : kGoldDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Inner disc.
    const double inner = r - (size > 50 ? 5 : 3.5);
    circle(cr, c, c, inner);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    circle(cr, c, c, inner - 1);
    // The unlit disc has a colour of its own, not the low end of the mix, so even the first glow
    // frame differs clearly from it.
    const Rgb disc = glow > 0 ? mix(rgb8(30, 64, 52), rgb8(40, 120, 90), glow) : rgb8(30, 50, 44);
    // The gradient's centre lies up and to the left of the middle, which makes the disc look
    // domed. Its radius of 1.5 times the disc keeps the darkest tone from being reached on the
    // near side.
    g = radial(c - inner * 0.3, c - inner * 0.4, inner * 1.5, shade(disc, pressed ? 0.8 : 1.4), shade(disc, 0.6));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (glow > 0) {
        circle(cr, c, c, inner - 1);
        // A warm light over the disc, strongest in the middle at 0.45 of glow and fading to
        // nothing at the rim, drawn before the icon so that it does not wash it out.
        g = radial(c, c, inner, rgb8(255, 240, 170), rgb8(255, 200, 80), glow * 0.45, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    const Rgb iconColour = pressed ? rgb8(220, 200, 150) : glow > 0 ? mix(kParchment, rgb8(255, 255, 240), glow) : kParchment;
    // The icon alone moves by one pixel right and down when pressed; rim and disc stay in place.
    drawIcon(cr, icon, c + shift, c + shift, inner * 0.72, iconColour, rgb8(16, 20, 18));
}

Picture drawPanelButton(int size, Icon icon)
{
    Canvas canvas(size, size * kButtonFrames);
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < kButtonFrames; ++f) {
        cairo_save(cr);
        // Moves the origin to the frame's top, so drawRoundButton can work as if each frame were a
        // picture of its own. A 65 pixel button gives a strip of 65 by 390.
        cairo_translate(cr, 0, f * size);
        drawRoundButton(cr, size, icon, f);
        cairo_restore(cr);
    }
    return canvas.keyed(kKeyRed);
}

// Twelve moons stacked from top to bottom, one per socket of the panel's calendar.
Picture drawSmallMoons()
{
    Canvas canvas(kMoonSize, kMoonSize * 12);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 12; ++i) {
        const double cx = kMoonSize / 2.0, cy = i * kMoonSize + kMoonSize / 2.0;
        // A dark disc one unit larger than the moon lies beneath it and gives it an edge against
        // any background.
        circle(cr, cx, cy, 11.5);
        setColor(cr, rgb8(20, 20, 28));
        cairo_fill(cr);
        // The fraction goes from 1/13 to 12/13, so neither 0 nor 1 is drawn.
        drawMoon(cr, cx, cy, 10.5, (i + 1) / 13.0, rgb8(255, 250, 224), rgb8(84, 96, 136));
        circle(cr, cx, cy, 10.5);
        // A thin half-transparent line traces the complete disc, so its shape can be made out at
        // any fraction.
        setColor(cr, rgb8(255, 250, 225), 0.5);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    return canvas.keyed(kKeyPlum);
}

Picture drawFullMoon()
{
    Canvas canvas(kFullMoonSize, kFullMoonSize);
    cairo_t* cr = canvas.cr();
    const double c = kFullMoonSize / 2.0;
    // The dark disc has radius 37.5 and the bright one 36, which leaves a rim of 1.5.
    circle(cr, c, c, c - 0.5);
    setColor(cr, rgb8(60, 52, 30));
    cairo_fill(cr);
    circle(cr, c, c, c - 2);
    cairo_pattern_t* g = radial(c - 8, c - 10, c * 1.3, rgb8(255, 252, 232), rgb8(210, 200, 160));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Seas on the moon.
    Rng rng(5);
    for (int i = 0; i < 9; ++i) {
        // The distance is at most 22.8 and the radius below 8, so a spot reaches no further than
        // 30.8 and stays on the disc of 36.
        const double a = rng.range(0, 2 * M_PI), d = rng.range(0, c * 0.6);
        circle(cr, c + d * std::cos(a), c + d * std::sin(a), rng.range(3, 8));
        setColor(cr, rgb8(180, 170, 140), 0.35);
        cairo_fill(cr);
    }
    // The goddess's triple moon in gold on it.
    drawTripleMoon(cr, c, c, 10, kGold, kGoldDark);
    // The ring lies between radii 29 and 35, just inside the bright disc, and is drawn last so
    // that it covers the seas.
    drawPlait(cr, 36, 2, true, ringMap(c, c, c - 9, c - 3, 36, 2), goldKnot(2.0));
    return canvas.keyed(kKeyPlum);
}

Picture drawLevelPieces()
{
    const int S = kPiecesSize;
    Canvas canvas(S, S * 4);
    cairo_t* cr = canvas.cr();
    // Same radius as the groove in drawPanel.
    const double c = S / 2.0, r = 67.5;
    for (int frame = 0; frame < 4; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * S);
        // Frames accumulate: frame 0 shows one quarter and frame 3 the closed ring of four.
        for (int q = 0; q <= frame; ++q) {
            // Quarters start at the top and go clockwise, with 0.06 radians left free at both
            // ends. The round caps take up about 3.5 / 67.5 = 0.052 of that, so neighbouring
            // pieces do not touch.
            const double a0 = -M_PI / 2 + q * M_PI / 2 + 0.06, a1 = a0 + M_PI / 2 - 0.12;
            cairo_new_path(cr);
            cairo_arc(cr, c, c, r, a0, a1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, rgb8(60, 36, 6));
            // One path is stroked three times, from wide to narrow: a dark edge, the gold body and
            // a light ridge. The first two strokes must preserve the path.
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            setColor(cr, kGold);
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            setColor(cr, kGoldLight);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            // A gem in the middle of each piece.
            const double am = (a0 + a1) / 2;
            const double gx = c + r * std::cos(am), gy = c + r * std::sin(am);
            drawStar(cr, gx, gy, 6, 4, 0.4, rgb8(60, 36, 6));
            circle(cr, gx, gy, 3.2);
            setColor(cr, rgb8(110, 220, 140));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    return canvas.keyed(kKeyPlum);
}

// Long plaque buttons with the caption drawn by the game or by us.
void drawPlaque(cairo_t* cr, double w, double h, int frame, int frames, const std::string& caption, double captionSize)
{
    const bool pressed = frame == frames - 1;
    const bool lit = frame > 0 && !pressed;
    // With six frames the lit ones get 0.55, 0.70, 0.85 and 1.0, like the round buttons. The max
    // avoids a division by zero for a strip of three frames.
    const double glow = lit ? 0.55 + 0.45 * (frame - 1) / std::max(1, frames - 3) : 0.0;
    // The radius is half the height inside the inset, so the ends are half circles; a height of 56
    // gives 25.5.
    const double inset = 2.5, rr = (h - 2 * inset) / 2;
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, rr);
    setColor(cr, rgb8(40, 24, 6));
    cairo_fill(cr);
    // The radius shrinks by the same 1.2 as the box, which keeps the dark edge even around the
    // curved ends.
    roundedRect(cr, inset + 1.2, inset + 1.2, w - 2 * inset - 2.4, h - 2 * inset - 2.4, rr - 1.2);
    cairo_pattern_t* g = linear(0, inset, 0, h - inset, kGoldLight, kGoldDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double i2 = inset + 4.5;
    roundedRect(cr, i2, i2, w - 2 * i2, h - 2 * i2, rr - 4.5);
    if (lit || pressed) {
        // Lit and pressed plaques change to a dark green field, while the normal one is parchment.
        // Knots and caption below pick their colours by the same test and must stay in step to
        // remain readable.
        const Rgb deep = pressed ? rgb8(30, 44, 40) : mix(rgb8(40, 74, 62), rgb8(52, 112, 88), glow);
        g = linear(0, i2, 0, h - i2, shade(deep, 1.35), shade(deep, 0.7));
    } else {
        g = linear(0, i2, 0, h - i2, rgb8(252, 244, 218), rgb8(222, 204, 160));
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (lit) {
        roundedRect(cr, i2, i2, w - 2 * i2, h - 2 * i2, rr - 4.5);
        // The light fades out at half the width, so it reaches its end just where the plaque does.
        g = radial(w / 2, h / 2, w / 2, rgb8(255, 230, 150), rgb8(255, 200, 90), 0.25 * glow, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Spiral knots at both ends.
    for (int side = 0; side < 2; ++side) {
        // Each knot is centred half the height plus one pixel from its end, which puts it within
        // the rounded part.
        const double cx = side == 0 ? h / 2 + 1 : w - h / 2 - 1, cy = h / 2;
        const Rgb c = (lit || pressed) ? kGoldLight : rgb8(150, 104, 30);
        strokeLines(cr, spiralArms(cx, cy, h * 0.26, 3, side * 0.8), std::max(1.2, h * 0.045), c, c, 0);
    }
    // An empty caption skips the font setup too, so the caller may pass a size of 0 with it.
    if (!caption.empty()) {
        useFont(cr, Face::GaramondBold, captionSize);
        cairo_new_path(cr);
        // A pressed caption moves one pixel right and down, like the icons on round buttons.
        centredTextPath(cr, caption, w / 2 + (pressed ? 1 : 0), h / 2 + (pressed ? 1 : 0));
        if (lit || pressed) {
            setColor(cr, rgb8(10, 20, 16));
            // On the dark field the light letters first get a dark outline, half of which the fill
            // then covers. On parchment the dark letters need none.
            cairo_set_line_width(cr, 2.5);
            cairo_stroke_preserve(cr);
            setColor(cr, rgb8(255, 248, 224));
        } else {
            setColor(cr, rgb8(42, 25, 79));
        }
        cairo_fill(cr);
    }
}

// The key is left to the caller, as the blank strip and the captioned strips use different ones.
Picture drawPlaqueStrip(int w, int h, int frames, const std::string& caption, double captionSize, uint32_t key)
{
    Canvas canvas(w, h * frames);
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        // Clears the previous frames by moving the origin; the restore after drawing undoes the
        // line width and font as well.
        cairo_translate(cr, 0, f * h);
        drawPlaque(cr, w, h, f, frames, caption, captionSize);
        cairo_restore(cr);
    }
    return canvas.keyed(key);
}

// Round screen buttons with an arrow or a word.
enum class Mark { Left, Right, Ok };

Picture drawMedallionStrip(int size, Mark mark)
{
    Canvas canvas(size, size * kButtonFrames);
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < kButtonFrames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, 0, f * size);
        const Icon none = Icon::Menu;
        (void)none;
        // Unlike the panel buttons, the medallion nearly fills its square, with a margin of 1.5 at
        // any size.
        const double c = size / 2.0, r = size / 2.0 - 1.5;
        const bool pressed = f == kButtonFrames - 1;
        // The same glow steps as in drawRoundButton, 0.55 to 1.0 over frames 1 to 4.
        const double glow = (f >= 1 && f <= 4) ? 0.4 + 0.15 * f : 0.0;
        circle(cr, c, c, r);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
        circle(cr, c, c, r - 1);
        // The light end of the rim moves to the bottom when pressed.
        cairo_pattern_t* g = linear(0, 0, 0, size, pressed ? kGold : kGoldLight, pressed ? kGoldLight : kGoldDark);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        const double inner = r * 0.8;
        circle(cr, c, c, inner);
        const Rgb disc = glow > 0 ? mix(rgb8(40, 74, 62), rgb8(52, 120, 92), glow) : rgb8(34, 54, 48);
        g = radial(c - inner * 0.3, c - inner * 0.4, inner * 1.5, shade(disc, 1.4), shade(disc, pressed ? 0.5 : 0.7));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        const double s = pressed ? 1 : 0;
        const Rgb ink = glow > 0 ? rgb8(255, 250, 230) : kParchment;
        if (mark == Mark::Ok) {
            useFont(cr, Face::GaramondBold, size * 0.42);
            cairo_new_path(cr);
            // Leaves the letters as a path without painting them; the outline and fill after the
            // branches serve both the word and the arrow.
            centredTextPath(cr, "OK", c + s, c + s);
        } else {
            // d mirrors one triangle for left and right. For size 64, a is about 13.4: the tip
            // lies that far out, and the back edge 0.55 of it to the other side.
            const double d = mark == Mark::Left ? -1 : 1, a = inner * 0.55;
            cairo_new_path(cr);
            cairo_move_to(cr, c + s + d * a, c + s);
            cairo_line_to(cr, c + s - d * a * 0.55, c + s - a * 0.85);
            cairo_line_to(cr, c + s - d * a * 0.55, c + s + a * 0.85);
            cairo_close_path(cr);
        }
        setColor(cr, rgb8(12, 18, 14));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path for the fill, which then covers the inner half of the outline.
        cairo_stroke_preserve(cr);
        setColor(cr, ink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Black is the key, so drawn pixels that come out pure black are shifted by one step of green
    // in keyed and stay visible.
    return canvas.keyed(kKeyBlack);
}

// A framed field of dark stone with a gold plait border.
void framedStone(cairo_t* cr, int w, int h, double border, uint32_t seed, const Rgb& stone)
{
    paintStone(cr, w, h, stone, seed);
    // Darkens towards the edges with black whose alpha climbs to 0.55. On 800 by 600 the radius is
    // 560, so the corners, 500 away, get about 0.49.
    cairo_pattern_t* g = radial(w / 2.0, h / 2.0, std::max(w, h) * 0.7, rgb8(0, 0, 0), rgb8(0, 0, 0), 0.0, 0.55);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Outer and inner mouldings with a plait between them.
    const double b = border;
    roundedRect(cr, 3, 3, w - 6, h - 6, 6);
    setColor(cr, kGoldDark);
    // The dark stroke of 4 lies under a gold one of 2 on the same line, which leaves an edge of 1
    // on both sides.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, 6);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const int unit = int(b / 2) * 2;
    (void)unit;
    // The plait's width, placed from 7 to border - 3. The border must be greater than 10, or the
    // band vanishes and the column count divides by zero; 34 gives 24 and 26 gives 16.
    const double band = b - 10;
    auto plaitAlong = [&](double x, double y, double length, bool horizontal) {
        // One column per half band keeps the cells about square, and clearing the lowest bit makes
        // the count even: 732 / 24 * 2 = 61 becomes 60.
        int cols = int(length / band * 2.0) & ~1;
        // At least two columns also keep the division by cols in the vertical mapping valid.
        cols = std::max(cols, 2);
        if (horizontal)
            drawPlait(cr, cols, 2, false, rectMap(x, y, length, band, cols, 2), goldKnot(band * 0.3));
        else
            drawPlait(cr, cols, 2, false,
                      [=](double u, double v) {
                          // Swaps the axes for the vertical sides: u, from 0 to cols, runs down
                          // the length, and v, from 0 to 2, across the band.
                          return Point2{x + band * v / 2, y + length * u / cols};
                      },
                      goldKnot(band * 0.3));
    };
    // The four sides stop one border width short of the corners, where the roundels go.
    plaitAlong(b, 7, w - 2 * b, true);
    plaitAlong(b, h - 7 - band, w - 2 * b, true);
    plaitAlong(7, b, h - 2 * b, false);
    plaitAlong(w - 7 - band, b, h - 2 * b, false);
    // Corner roundels.
    for (int k = 0; k < 4; ++k) {
        // The two bits of k choose the corner: bit 0 the right side, bit 1 the bottom, so 0 is top
        // left and 3 is bottom right.
        const double cx = (k & 1) ? w - b / 2 - 1 : b / 2 + 1, cy = (k & 2) ? h - b / 2 - 1 : b / 2 + 1;
        circle(cr, cx, cy, b / 2 - 2);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
        // The gold disc is 1.5 smaller than the dark one beneath, as with the panel's end
        // roundels.
        circle(cr, cx, cy, b / 2 - 3.5);
        g = radial(cx - 3, cy - 3, b / 2, kGoldLight, kGold);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        strokeLines(cr, spiralArms(cx, cy, b / 2 - 6, 3, k * 0.9), std::max(1.2, b * 0.06), rgb8(80, 50, 10),
                    rgb8(80, 50, 10), 0);
    }
    // Inner moulding.
    roundedRect(cr, b + 0.5, b + 0.5, w - 2 * b - 1, h - 2 * b - 1, 4);
    // Drawn after the plaits and roundels, so this line cleanly separates the border from the
    // field wherever they touch.
    setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, b + 0.5, b + 0.5, w - 2 * b - 1, h - 2 * b - 1, 4);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

Picture drawMenuBackdrop()
{
    const int W = 800, H = 600;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    framedStone(cr, W, H, 34, 21, rgb8(48, 58, 54));
    // A faint knot ring behind the items.
    cairo_push_group(cr);
    // Drawn into a group of its own at full strength. The group is then painted once at 12 per
    // cent, so crossing strands do not show through each other as separately faded strokes would.
    drawPlait(cr, 72, 4, true, ringMap(W / 2.0, H / 2.0, 200, 250, 72, 4), goldKnot(9));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.12);
    // The stone covers the whole canvas, so the default black background does not show.
    return canvas.opaque();
}

// The background and layout choice: a framed window, black so that the
// dealt board shows through it on the layout screen.
constexpr int kWindowLeft = 16, kWindowTop = 16, kWindowRight = 1008, kWindowBottom = 608;

// Works from back to front: stone and shading, the ornaments of the lower field, then the window
// frame over the upper part. The pixel pass at the end must come last, since it relies on the
// window's final place.
Picture drawChoiceBackdrop()
{
    const int W = 1024, H = 768;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    paintStone(cr, W, H, rgb8(48, 58, 54), 31);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    addStop(g, 0, rgb8(0, 0, 0), 0.1);
    addStop(g, 1, rgb8(0, 0, 0), 0.45);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Lower field: plait band, a parchment banner for the title, knots.
    drawPlait(cr, 120, 2, false, rectMap(30, 627, 964, 12, 120, 2), goldKnot(3.6));
    moulding(cr, 0, H - 3, W, H - 3, 3);
    // The banner spans x 262 to 762, centred on the picture's middle at 512. The roundels at 230
    // and 794 and the knot panels below mirror about the same line.
    roundedRect(cr, 262, 644, 500, 56, 14);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    roundedRect(cr, 265, 647, 494, 50, 12);
    g = linear(0, 647, 0, 697, rgb8(250, 242, 214), rgb8(224, 206, 160));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? 230 : 794;
        circle(cr, cx, 672, 24);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
        circle(cr, cx, 672, 22);
        g = radial(cx - 5, 667, 26, kGoldLight, kGold);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        strokeLines(cr, spiralArms(cx, 672, 16, 3, side), 2.2, rgb8(80, 50, 10), rgb8(80, 50, 10), 0);
    }
    // Starts 28 pixels under the window frame's lower edge at 624 and leaves room for the roundel,
    // whose left edge is at 206.
    drawPlait(cr, 40, 4, false, rectMap(40, 652, 150, 40, 40, 4), goldKnot(3.2));
    drawPlait(cr, 40, 4, false, rectMap(834, 652, 150, 40, 40, 4), goldKnot(3.2));
    // The window's frame is neutral grey out to the edge of the 16-pixel
    // blocks around it, so that compression bleeds no colour into the black.
    cairo_rectangle(cr, 0, 0, W, kWindowBottom + 16);
    setColor(cr, rgb8(64, 64, 64));
    cairo_fill(cr);
    // The rectangles nest, each painted over the one before, and their lower edges fall at 624,
    // 621, 618 and 613, so the steps are the same widths as at the sides. The three greys are
    // equal in all channels.
    cairo_rectangle(cr, 3, 3, W - 6, kWindowBottom + 10);
    setColor(cr, rgb8(128, 128, 128));
    cairo_fill(cr);
    cairo_rectangle(cr, 6, 6, W - 12, kWindowBottom + 4);
    setColor(cr, rgb8(84, 84, 84));
    cairo_fill(cr);
    cairo_rectangle(cr, 11, 11, W - 22, kWindowBottom - 6);
    setColor(cr, rgb8(40, 40, 40));
    cairo_fill(cr);
    // The window runs from 16 to 1008 and from 16 to 608. These edges and the frame's end at 624
    // are multiples of 16, which the block argument above depends on.
    cairo_rectangle(cr, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop);
    setColor(cr, rgb8(0, 0, 0));
    cairo_fill(cr);
    Picture p = canvas.opaque();
    // Only the window may be black, and compression must not make any black
    // elsewhere: keep everything else clearly above it.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The upper bounds are exclusive, which matches the rectangle filled above: x 1007 is
            // the last window column.
            const bool window = x >= kWindowLeft && x < kWindowRight && y >= kWindowTop && y < kWindowBottom;
            if (window)
                continue;
            uint32_t c = p.at(x, y), out = 0;
            // Visits blue, green and red in turn and lifts each to at least 30, so 0x100A40
            // becomes 0x1E1E40.
            for (int shift = 0; shift <= 16; shift += 8)
                out |= std::max<uint32_t>(c >> shift & 0xFF, 30) << shift;
            p.at(x, y) = out;
        }
    return p;
}

Picture drawPopup()
{
    const int W = 480, H = 200;
    Canvas canvas(W, H);
    // A border of 26 leaves framedStone a plait 16 wide.
    framedStone(canvas.cr(), W, H, 26, 41, rgb8(44, 52, 60));
    return canvas.opaque();
}

Picture drawSelectedFrame()
{
    Canvas canvas(160, 120);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 160, 120);
    // The negative width makes the rectangle run leftwards from 153 to 7. Together with the outer
    // one and the even-odd rule it leaves an opening from 7 to 153 and 7 to 113.
    cairo_rectangle(cr, 160 - 7, 7, -146, 106);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* g = linear(0, 0, 160, 120, kGoldLight, kGold);
    // Added after the end stops, which is fine as cairo orders stops by offset. It puts a bright
    // streak across the diagonal's middle.
    addStop(g, 0.5, rgb8(255, 246, 200));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The rule belongs to the context and nothing here restores it, so it is set back before the
    // stars are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Half-pixel coordinates make a line of width 1 fill exactly one pixel row or column instead
    // of blurring over two.
    cairo_rectangle(cr, 0.5, 0.5, 159, 119);
    setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // This line covers pixel 6 at the left and top, directly beside the opening. It uses the
    // colour and width set for the outer one.
    cairo_rectangle(cr, 6.5, 6.5, 147, 107);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        const double cx = (k & 1) ? 150 : 10, cy = (k & 2) ? 110 : 10;
        drawStar(cr, cx, cy, 9, 4, 0.35, rgb8(255, 255, 230));
    }
    // The opening was never painted, so it turns into the key colour.
    return canvas.keyed(kKeyBlack);
}

Picture drawLockedCover()
{
    Canvas canvas(160, 120);
    cairo_t* cr = canvas.cr();
    paintStone(cr, 160, 120, rgb8(70, 74, 80), 51);
    // A knotted lock: a ring cross over a bar.
    drawRingCross(cr, 80, 60, 64, rgb8(150, 156, 168), rgb8(30, 32, 40));
    Picture p = canvas.opaque();
    // Lifts pure black by one step in each channel, so the finished picture holds no pixel equal
    // to kKeyBlack.
    for (auto& px : p.pixels)
        if (px == 0)
            px = 0x010101;
    return p;
}

// Used for the mark's ground and also as the background of the window icon, so the two must remain
// the same colour.
const Rgb kIconGround = rgb8(30, 40, 36);

// The game's mark on a 32 x 32 square: a triskele on parchment in a gold
// ring, on a dark green ground with rounded corners.
void drawIconMark(cairo_t* cr)
{
    // Coordinates assume a 32 unit square. Other sizes are reached by scaling the context
    // beforehand.
    roundedRect(cr, 0, 0, 32, 32, 5);
    setColor(cr, kIconGround);
    cairo_fill(cr);
    circle(cr, 16, 16, 14);
    // The highlight sits up and left of the ring's centre at 16, 16.
    cairo_pattern_t* g = radial(12, 11, 18, kGoldLight, kGold);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, 16, 16, 11.5);
    setColor(cr, rgb8(250, 244, 226));
    cairo_fill(cr);
    strokeLines(cr, spiralArms(16, 16, 10, 3, 0.3), 2.0, rgb8(36, 128, 92), rgb8(10, 46, 34), 0.6);
}

Picture drawIconPicture()
{
    Canvas canvas(32, 32);
    drawIconMark(canvas.cr());
    // Fills the corners outside the rounded square with the same green, so the icon becomes a
    // plain full square without transparency.
    return canvas.opaque(kIconGround);
}

// Painted from back to front: sky and stars, the wheel, hills and stones, then the title and the
// plinth. Later parts are meant to cover earlier ones, such as the hills over the sky.
Picture drawIntro()
{
    const int W = 1024, H = 768;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    // Dusk sky.
    cairo_pattern_t* g = linear(0, 0, 0, H, rgb8(18, 22, 52), rgb8(196, 120, 70));
    // These stops fall between the two that linear has already set at 0 and 1.
    addStop(g, 0.55, rgb8(70, 58, 98));
    addStop(g, 0.8, rgb8(170, 104, 84));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A fixed seed keeps the stars in place from run to run. Each star takes four numbers in a set
    // order, so an extra draw would move the ones after it.
    Rng rng(77);
    for (int i = 0; i < 220; ++i) {
        const double x = rng.range(0, W), y = rng.range(0, H * 0.5), r = rng.range(0.5, 1.6);
        circle(cr, x, y, r);
        // Stars fade towards the horizon. At the lowest possible y, half the height, the factor is
        // still 1 - 0.5 / 0.55, about 0.09, so the alpha cannot turn negative.
        setColor(cr, rgb8(255, 250, 230), rng.range(0.3, 0.9) * (1 - y / (H * 0.55)));
        cairo_fill(cr);
    }
    // The wheel of the year on the right: four seasons round a triskele.
    const double cx = 700, cy = 340, R = 230;
    // The halo reaches 1.5 times the wheel's radius, 345 pixels, and is painted over the full
    // picture since it is transparent beyond that.
    g = radial(cx, cy, R * 1.5, rgb8(255, 230, 160), rgb8(255, 200, 120), 0.35, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const Rgb seasons[4] = {rgb8(230, 170, 50), rgb8(200, 96, 36), rgb8(90, 130, 200), rgb8(90, 170, 80)};
    // Each pass draws one quarter, clockwise from the top: q 0 is the upper right and q 3 the
    // upper left.
    for (int q = 0; q < 4; ++q) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, R, -M_PI / 2 + q * M_PI / 2, q * M_PI / 2);
        // Goes back along the inner edge from the end angle to the start. The forward arc and this
        // one enclose a ring sector of width 58.
        cairo_arc_negative(cr, cx, cy, R - 58, q * M_PI / 2, -M_PI / 2 + q * M_PI / 2);
        cairo_close_path(cr);
        // The gradient starts at the wheel's centre, but a sector begins at radius 172 of 230, so
        // just the darker last quarter of it is seen.
        g = radial(cx, cy, R, shade(seasons[q], 1.2), shade(seasons[q], 0.6));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, kGoldDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Season signs on the wheel.
    const double sr = R - 29;
    drawSun(cr, cx + sr * std::cos(-M_PI / 4), cy + sr * std::sin(-M_PI / 4), 20, 10, rgb8(255, 240, 170),
            rgb8(240, 170, 40), rgb8(90, 50, 10));
    drawOakLeaf(cr, cx + sr * std::cos(M_PI / 4), cy + sr * std::sin(M_PI / 4), 38, 0.6, rgb8(250, 170, 60),
                rgb8(80, 30, 10));
    drawSnowflake(cr, cx + sr * std::cos(3 * M_PI / 4), cy + sr * std::sin(3 * M_PI / 4), 18, rgb8(240, 248, 255), 3);
    drawSprout(cr, cx + sr * std::cos(-3 * M_PI / 4), cy + sr * std::sin(-3 * M_PI / 4), 36, rgb8(170, 230, 120),
               rgb8(20, 60, 20));
    // Moon ring inside.
    circle(cr, cx, cy, R - 58);
    setColor(cr, rgb8(20, 22, 40));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and steps 30 degrees clockwise. The fractions are the same thirteenths
        // as in drawSmallMoons.
        const double a = -M_PI / 2 + i * M_PI / 6;
        drawMoon(cr, cx + (R - 84) * std::cos(a), cy + (R - 84) * std::sin(a), 15, (i + 1) / 13.0,
                 rgb8(250, 246, 220), rgb8(40, 46, 70));
    }
    drawPlait(cr, 48, 2, true, ringMap(cx, cy, R - 120, R - 104, 48, 2), goldKnot(5));
    // Radius 108, two less than the plait ring's inner edge of 110, so the disc does not cover the
    // ring drawn before it.
    circle(cr, cx, cy, R - 122);
    g = radial(cx - 20, cy - 30, R - 100, rgb8(60, 90, 80), rgb8(16, 30, 26));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    strokeLines(cr, spiralArms(cx, cy, 80, 3, 0.2), 9, kGold, kGoldDark, 2.5);
    // Drawn last and outside the coloured quarters, from radius 230 to 252, covering the outer
    // half of their dark outline.
    drawPlait(cr, 96, 2, true, ringMap(cx, cy, R, R + 22, 96, 2), goldKnot(7));
    // Hills in front.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    // Steps of 8 divide the width of 1024 evenly, so the last point lands exactly on the right
    // edge. The two waves keep the crest between y 540 and 660.
    for (int x = 0; x <= W; x += 8)
        cairo_line_to(cr, x, 600 + 40 * std::sin(x / 170.0) + 20 * std::sin(x / 53.0 + 1));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // A tall crest rises above y 560, where the gradient begins; cairo continues the first colour
    // there.
    g = linear(0, 560, 0, H, rgb8(28, 44, 34), rgb8(8, 14, 12));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Standing stones on the hill.
    for (int i = 0; i < 5; ++i) {
        const double x = 600 + i * 70, base = 640 + 20 * std::sin(x / 170.0);
        // Heights alternate between 60 and 85.
        const double h = 60 + (i % 2) * 25;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, base + 10);
        cairo_line_to(cr, x - 11, base - h);
        // A slanted curve for the top, ending 4 units lower on the right, keeps the stones from
        // looking like plain blocks.
        cairo_curve_to(cr, x - 6, base - h - 10, x + 8, base - h - 8, x + 12, base - h + 4);
        cairo_line_to(cr, x + 15, base + 10);
        cairo_close_path(cr);
        setColor(cr, rgb8(20, 24, 26));
        cairo_fill(cr);
    }
    // Title.
    useFont(cr, Face::GaramondBold, 118);
    cairo_new_path(cr);
    baselineTextPath(cr, "Tessark", 254, 250);
    setColor(cr, rgb8(0, 0, 0), 0.55);
    cairo_save(cr);
    cairo_translate(cr, 4, 5);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill above used up the path, so the text is laid out again at the same spot for the
    // gold.
    baselineTextPath(cr, "Tessark", 254, 250);
    // Ends at the baseline, y 250, so the darkest gold falls at the foot of the letters. Moving
    // the title means moving this gradient too.
    g = linear(0, 160, 0, 250, rgb8(255, 242, 190), rgb8(206, 146, 44));
    cairo_set_source(cr, g);
    // The path is kept so that the outline can be stroked over the filled edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb8(70, 40, 8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    useFont(cr, Face::GaramondItalic, 34);
    cairo_new_path(cr);
    // Shares x 254 with the title. The plait below, 74 to 434, and the plinth, 60 to 448, are
    // centred on the same line.
    baselineTextPath(cr, "a druid's year of tiles", 254, 300);
    setColor(cr, rgb8(250, 236, 200));
    cairo_fill(cr);
    drawPlait(cr, 40, 2, false, rectMap(74, 322, 360, 14, 40, 2), goldKnot(4));
    // A dark plinth where the Start button sits (x 76, y 483, 356 x 49).
    roundedRect(cr, 60, 470, 388, 75, 18);
    // The plinth leaves 16 pixels to the left and right of the button and 13 above and below.
    setColor(cr, rgb8(10, 12, 20), 0.55);
    cairo_fill(cr);
    return canvas.opaque();
}

// Draws the play screen's pictures and adds them under fixed names. The numbers in the names do
// not follow the order of the icons: 06 is the menu button and 05 is help.
void interfaceJob(Output& out)
{
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_00.png", drawPanel());
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_01.png", drawPanelButton(65, Icon::Shuffle));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_02.png", drawPanelButton(65, Icon::Hint));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_03.png", drawPanelButton(65, Icon::Undo));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_06.png", drawPanelButton(65, Icon::Menu));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_05.png", drawPanelButton(37, Icon::Help));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Panel_07.png", drawPanelButton(37, Icon::Quit));
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Moon_01.png", drawSmallMoons());
    addPng(out, Bag::Data, "Backgrounds/Backdrop_Moon_00.png", drawFullMoon());
    addPng(out, Bag::Data, "Backgrounds/Backdrop_LevelProgression_00.png", drawLevelPieces());
}

void menuJob(Output& out)
{
    addJpeg(out, Bag::Data, "Menu/Menu_backdrop_00.jpg", drawMenuBackdrop());
    addJpeg(out, Bag::Data, "Menu/Menu_backdrop_01.jpg", drawChoiceBackdrop(), 95);
    addPng(out, Bag::Data, "Menu/popupbox_00.png", drawPopup());
    // The caption is empty, so this strip carries no text and its size argument of 0 goes unused.
    addPng(out, Bag::Data, "Menu/menubuttons.png", drawPlaqueStrip(356, 49, kButtonFrames, "", 0, kKeyMagenta));
    addPng(out, Bag::Data, "Menu/ButtonLeft.png", drawMedallionStrip(64, Mark::Left));
    addPng(out, Bag::Data, "Menu/ButtonRight.png", drawMedallionStrip(64, Mark::Right));
    addPng(out, Bag::Data, "Menu/ButtonMiddle.png", drawMedallionStrip(64, Mark::Ok));
    // The same drawing as the 64 pixel arrows, made afresh at 40 instead of being scaled down.
    addPng(out, Bag::Data, "Menu/small_back_00.png", drawMedallionStrip(40, Mark::Left));
    addPng(out, Bag::Data, "Menu/small_forward_00.png", drawMedallionStrip(40, Mark::Right));
    // One row per captioned button; adding a row is enough to get another strip.
    struct Labelled {
        const char* file;
        const char* caption;
        int w, h;
    };
    const Labelled labelled[] = {
        {"Menu/Quit_Button_00.png", "Quit", 160, 48},  {"Menu/Continue.png", "Continue Journey", 300, 56},
        {"Menu/NewGame.png", "New Journey", 300, 56},  {"Menu/Single.png", "Single Game", 300, 56},
        {"Menu/Easy.png", "Easy", 300, 56},            {"Menu/Medium.png", "Normal", 300, 56},
        {"Menu/Hard.png", "Hard", 300, 56},
    };
    // The caption is set at half the button's height: 24 for a height of 48 and 28 for 56.
    for (const auto& l : labelled)
        addPng(out, Bag::Data, l.file, drawPlaqueStrip(l.w, l.h, kButtonFrames, l.caption, l.h * 0.5, kKeyBlack));
    addPng(out, Bag::Data, "Splash/Splash_BGSelected_00.png", drawSelectedFrame());
    addJpeg(out, Bag::Data, "Splash/Splash_BGLocked_00.jpg", drawLockedCover());
    // The one picture here that goes into the loose bag and is encoded as a bitmap.
    out.add(Bag::Loose, "32_4.bmp", ImageWriter::bmp(drawIconPicture()));
}

void introJob(Output& out)
{
    addJpeg(out, Bag::Data, "Splash/Splash_intro_00.jpg", drawIntro());
}

}  // namespace

const int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Draws the mark anew for each size and writes files such as 48x48.png. The folder must already
// exist, and the first failure ends the loop, leaving earlier files on disk.
bool writeDesktopIcons(const std::string& folder, std::string& error)
{
    for (const int size : kDesktopIconSizes) {
        // The window icon's drawing, scaled; the corners stay transparent.
        Canvas canvas(size, size);
        cairo_t* cr = canvas.cr();
        // Maps the mark's 32 units to the full canvas, so a 256 pixel icon is drawn at a scale of
        // 8 with sharp edges.
        cairo_scale(cr, size / 32.0, size / 32.0);
        drawIconMark(cr);
        cairo_surface_flush(canvas.surface());
        const std::string path = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

// Only registers the three functions; nothing is drawn until a job is called. The fonts must be
// loaded by then, because each of the three draws text.
void addInterfaceJobs(std::vector<Job>& jobs)
{
    jobs.push_back(interfaceJob);
    jobs.push_back(menuJob);
    jobs.push_back(introJob);
}

}  // namespace art
