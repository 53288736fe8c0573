// The thirteen stage backdrops of the druid's year (summer, fall, winter,
// spring and the goddess), each a wallpaper in its own right, and their
// thumbnails for the background choice.
#include "Art.h"
#include "Motifs.h"

#include <cmath>
#include <string>

namespace art {

// The order carries meaning: drawStage takes the kind of picture from stage % 3 and the season
// from stage / 3, and the index also numbers the thumbnail. Index 4, for example, is kind 1 of
// season 1, the fall centre piece. A new or moved entry therefore needs changes there and in
// kSeasonOf as well.
const Stage kStages[13] = {
    {"Backdrop_01_SummerKnot.jpg", "Summer"},          {"Backdrop_02_SummerCenterPiece.jpg", "Summer"},
    {"Backdrop_03_SummerFairy.jpg", "Summer"},         {"Backdrop_04_FallDragonKnot.jpg", "Fall"},
    {"Backdrop_05_FallDragonCenterPiece.jpg", "Fall"}, {"Backdrop_06_FallDragonCharacter.jpg", "Fall"},
    {"Backdrop_07_WinterKnot.jpg", "Winter"},          {"Backdrop_08_WinterMoonCenterPiece.jpg", "Winter"},
    {"Backdrop_09_WinterPriestestCharacter.jpg", "Winter"}, {"Backdrop_10_SpringKnot.jpg", "Spring"},
    {"Backdrop_11_SpringSunCenterpiece.jpg", "Spring"}, {"Backdrop_12_SpringHornedGodCharacter.jpg", "Spring"},
    {"Backdrop_13_FinalGodess.jpg", "Goddess"},
};

namespace {

// Size of a backdrop in pixels. Many positions below are plain pixel numbers made for this size,
// such as the ridges near rows 520 and 640 and the ornaments centred on row 300, so they do not
// follow if it changes.
constexpr int W = 1024, H = 768;

// The palette that ties a season's pictures together: landscape paints with the sky and hill
// colours, and the ornaments take accent for their fill, accentDark for outlines and glow for the
// light behind them.
struct Season {
    Rgb skyTop, skyLow, hillFar, hillNear, accent, accentDark, glow;
    // Makes the clouds fainter in landscape and has drawStage add stars.
    bool night;
};

// The values are positional and follow the order of the fields in Season. In all five palettes the
// near hills are darker than the far ones, which separates the two ranges.
const Season kSummer = {rgb8(40, 86, 120), rgb8(236, 196, 120), rgb8(70, 110, 70), rgb8(30, 62, 36),
                        rgb8(226, 178, 70), rgb8(90, 58, 12), rgb8(255, 220, 140), false};
const Season kFall = {rgb8(60, 34, 40), rgb8(214, 120, 60), rgb8(110, 60, 36), rgb8(52, 26, 16),
                      rgb8(210, 120, 50), rgb8(80, 30, 10), rgb8(255, 170, 90), false};
const Season kWinter = {rgb8(10, 18, 44), rgb8(70, 96, 140), rgb8(150, 170, 196), rgb8(86, 104, 132),
                        rgb8(190, 206, 230), rgb8(40, 52, 80), rgb8(210, 230, 255), true};
const Season kSpring = {rgb8(70, 130, 170), rgb8(210, 232, 200), rgb8(96, 150, 80), rgb8(40, 92, 44),
                        rgb8(120, 190, 90), rgb8(24, 70, 30), rgb8(250, 255, 210), false};
const Season kGoddess = {rgb8(16, 10, 40), rgb8(120, 60, 120), rgb8(60, 40, 80), rgb8(26, 16, 40),
                         rgb8(230, 190, 100), rgb8(80, 50, 20), rgb8(255, 220, 170), true};

// Returns the row of a ridge at column x. Rows count downwards, so noise above 0.5 raises the
// hill: with base 520, amp 90 and a noise of 0.75 the ridge lies at 520 - 45 = 475. The second
// noise coordinate is fixed, which makes this a one-dimensional line.
double hillLine(double x, double base, double amp, uint32_t seed)
{
    return base - amp * (fbm(x / 260.0, 0.5, 4, seed) - 0.5) * 2.0;
}

// Sky, clouds or stars, and two ranges of hills, per pixel.
Picture landscape(const Season& s, uint32_t seed)
{
    Picture p(W, H);
    for (int y = 0; y < H; ++y) {
        const double t = std::pow(y / double(H), 0.9);
        // The sky reaches its low colour before the bottom edge: t * 1.25 is 1 at about row 600,
        // and min holds it there for the rows below.
        const Rgb sky = mix(s.skyTop, s.skyLow, std::min(1.0, t * 1.25));
        for (int x = 0; x < W; ++x) {
            // Dividing x by more than y stretches the noise sideways into long banks of cloud.
            // Only noise above 0.55 shows, so a value of 0.75 blends in 0.24 of the cloud colour
            // by day and 0.1 by night.
            const double cloud = fbm(x / 220.0, y / 90.0, 5, seed);
            Rgb c = mix(sky, shade(s.skyLow, 1.1), std::max(0.0, cloud - 0.55) * (s.night ? 0.5 : 1.2));
            const double far = hillLine(x, 520, 90, seed + 3);
            // The factor and the shift on x, with a seed of its own, keep the near ridge from
            // repeating the shape of the far one.
            const double near = hillLine(x * 1.3 + 400, 640, 70, seed + 5);
            if (y > far) {
                const double k = fbm(x / 60.0, y / 60.0, 4, seed + 9);
                // Haze along the far ridge: half strength at the ridge itself, a quarter 20 rows
                // below it, and none from 40 rows on.
                c = mix(shade(s.hillFar, 0.85 + 0.3 * k), mix(s.hillFar, sky, 0.35), std::max(0.0, 1 - (y - far) / 40.0) * 0.5);
            }
            // Tested after the far range so that the near hills cover it wherever both lie above
            // this pixel. They darken on the way down, by 0.25 over 200 rows.
            if (y > near) {
                const double k = fbm(x / 40.0, y / 40.0, 4, seed + 11);
                c = shade(s.hillNear, 0.8 + 0.35 * k - 0.25 * (y - near) / 200.0);
            }
            // Fine grain, like paint on a rough board.
            c = shade(c, 0.97 + 0.06 * valueNoise(x / 1.7, y / 1.7, seed + 13));
            p.at(x, y) = pack(c);
        }
    }
    return p;
}

// Scatters 260 stars between the top and maxY. The generator starts from the given seed, so a
// stage gets the same sky on each run; the three draws per star happen in the written order, and
// swapping them would change the picture.
void stars(cairo_t* cr, uint32_t seed, double maxY)
{
    Rng rng(seed);
    for (int i = 0; i < 260; ++i) {
        const double x = rng.range(0, W), y = rng.range(0, maxY), r = rng.range(0.4, 1.5);
        circle(cr, x, y, r);
        // Stars fade towards the horizon: full strength at the top, 30 percent of it at maxY.
        setColor(cr, rgb8(255, 250, 235), rng.range(0.25, 0.85) * (1 - y / maxY * 0.7));
        cairo_fill(cr);
    }
}

// Lays a soft light over the picture. The paint covers the whole surface, but the gradient runs
// out to zero alpha at radius r, and cairo continues the last stop beyond it, so nothing changes
// outside.
void glowAt(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha)
{
    cairo_pattern_t* g = radial(x, y, r, c, c, alpha, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so ours can be released here.
    cairo_pattern_destroy(g);
}

// Darkens the edges. Inside the inner circle, about 269 pixels around (512, 323), the picture is
// left alone; from there the black grows to half strength at 768 pixels. A bottom corner, about
// 679 pixels away, gets roughly 0.41.
void vignette(cairo_t* cr)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(W / 2.0, H * 0.42, H * 0.35, W / 2.0, H * 0.42, W * 0.75);
    addStop(g, 0, rgb8(0, 0, 0), 0.0);
    addStop(g, 1, rgb8(0, 0, 0), 0.5);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

KnotStyle seasonKnot(const Season& s, double width)
{
    KnotStyle k;
    k.fill = s.accent;
    k.outline = shade(s.accentDark, 0.6);
    k.highlight = shade(s.accent, 1.5);
    k.width = width;
    // The outline grows with the strand, so a 13-pixel strand gets about 2.3 pixels of it and thin
    // plaits are not swallowed by their borders.
    k.outlineWidth = width * 0.18;
    return k;
}

// Draws into a group and lays it over the picture at the given strength.
template <typename F>
void layer(cairo_t* cr, double alpha, F draw)
{
    // The group collects what draw paints on the same context, and the alpha is applied once to
    // the result. Overlapping shapes therefore do not show through each other, as they would with
    // an alpha on each. cairo also saves and restores the graphics state around a group, so line
    // widths or caps set by draw end with it.
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void cornerSpirals(cairo_t* cr, const Season& s)
{
    // The lower pair sits 230 pixels above the bottom edge, not 70, which keeps it off most of the
    // near hills. Each spiral is turned by a further 1.3 radians so the four do not look stamped.
    const double pts[4][2] = {{70, 70}, {W - 70, 70}, {70, H - 230}, {W - 70, H - 230}};
    for (int k = 0; k < 4; ++k) {
        strokeLines(cr, spiralArms(pts[k][0], pts[k][1], 48, 3, k * 1.3), 7, s.accent, shade(s.accentDark, 0.6), 2);
    }
}

// Paints the knot picture of a season; variant is the season's index. All four share the plaited
// rings and spirals, then fall (1) adds dragon heads, winter (2) snowflakes and spring (3)
// blossoms, while summer (0) stays plain.
void knotStage(cairo_t* cr, const Season& s, int variant)
{
    layer(cr, 0.55, [&] {
        KnotStyle k = seasonKnot(s, 13);
        if (variant == 1)
            k.strandColours = {s.accent, shade(s.accent, 0.7), rgb8(170, 60, 30)};
        // The counts 96 and 6 are given both to drawPlait and to ringMap, as in the other plaits
        // here; change them together or the plait and its ring no longer agree.
        drawPlait(cr, 96, 6, true, ringMap(W / 2.0, 300, 190, 290, 96, 6), k);
        drawPlait(cr, 24, 2, true, ringMap(W / 2.0, 300, 80, 110, 24, 2), seasonKnot(s, 9));
        cornerSpirals(cr, s);
    });
    layer(cr, 0.45, [&] { strokeLines(cr, spiralArms(W / 2.0, 300, 64, 3, 0.4), 10, s.accent, s.accentDark, 2.5); });
    if (variant == 1) {
        // Dragon heads biting the ring at the four quarters.
        layer(cr, 0.6, [&] {
            for (int q = 0; q < 4; ++q) {
                // The quarter turn of pi/4 puts the heads on the diagonals. For q = 0 the angle is
                // -45 degrees, which gives a point near (724, 88), just outside the ring's outer
                // radius of 290.
                const double a = -M_PI / 2 + q * M_PI / 2 + M_PI / 4;
                const double x = W / 2.0 + 300 * std::cos(a), y = 300 + 300 * std::sin(a);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Turns the local x axis towards the centre. The snout ends at x = 80, so it
                // reaches in to radius 220 and lies across the ring's band from 190 to 290.
                cairo_rotate(cr, a + M_PI);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, -22);
                cairo_curve_to(cr, 40, -30, 70, -10, 80, 0);
                cairo_curve_to(cr, 60, 6, 40, 4, 30, 10);
                cairo_curve_to(cr, 46, 16, 60, 26, 64, 30);
                cairo_curve_to(cr, 30, 30, 10, 24, 0, 22);
                cairo_close_path(cr);
                setColor(cr, s.accent);
                // Keeps the path so that the stroke below can outline the same shape.
                cairo_fill_preserve(cr);
                setColor(cr, s.accentDark);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                circle(cr, 44, -8, 4);
                setColor(cr, rgb8(255, 230, 120));
                cairo_fill(cr);
                // Horn curling back.
                strokeLines(cr, spiralArms(-6, -30, 16, 1, 0), 3, s.accent, s.accentDark, 1);
                cairo_restore(cr);
            }
        });
    }
    if (variant == 2) {
        // A fixed seed gives the same snowfall each time the picture is made.
        Rng rng(91);
        for (int i = 0; i < 90; ++i)
            drawSnowflake(cr, rng.range(0, W), rng.range(0, H * 0.8), rng.range(3, 10), rgb8(240, 248, 255), 1.2);
    }
    if (variant == 3) {
        Rng rng(93);
        for (int i = 0; i < 40; ++i) {
            // Rows 560 to 720 are the lower part of the landscape, so the blossoms lie over the
            // hills. Each has five petals, set 1.256 radians apart, a fifth of a full turn.
            const double x = rng.range(0, W), y = rng.range(560, 720);
            for (int p = 0; p < 5; ++p)
                drawLeaf(cr, x + 6 * std::cos(p * 1.256), y + 6 * std::sin(p * 1.256), 9, p * 1.256,
                         p % 2 ? rgb8(250, 240, 250) : rgb8(255, 220, 235), rgb8(150, 110, 130));
        }
    }
}

// Builds a framed disc from the back to the front: light, dark backing, plait, then the inner
// disc. With r = 170 the backing reaches 198 and the plait fills 174 to 196, which leaves a narrow
// dark rim on both sides. The caller draws its emblem on top.
void medallion(cairo_t* cr, const Season& s, double cx, double cy, double r)
{
    glowAt(cr, cx, cy, r * 2.2, s.glow, 0.45);
    circle(cr, cx, cy, r + 28);
    setColor(cr, shade(s.accentDark, 0.7), 0.8);
    cairo_fill(cr);
    drawPlait(cr, 80, 2, true, ringMap(cx, cy, r + 4, r + 26, 80, 2), seasonKnot(s, 8));
    circle(cr, cx, cy, r);
    // The light's centre is moved up and to the left, which makes the flat disc look domed.
    cairo_pattern_t* g = radial(cx - r * 0.3, cy - r * 0.35, r * 1.4, shade(s.accent, 0.8), shade(s.accentDark, 0.5));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A winged dragon curled in a ring, biting its tail.
void drawDragonRing(cairo_t* cr, double cx, double cy, double r, const Rgb& body, const Rgb& outline)
{
    // Nested to hold a list of lines, but only spine[0] is used: 201 points from the head to the
    // tip of the tail.
    std::vector<std::vector<Point2>> spine(1);
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        // Starts at the top and runs clockwise on screen through 92 percent of a turn. The gap of
        // about 29 degrees is where the head reaches back over the tail.
        const double a = -M_PI / 2 + t * 2 * M_PI * 0.92;
        // Three waves of 7 percent along the body keep the ring from looking like a plain circle.
        const double rr = r * (1 + 0.07 * std::sin(t * 6 * M_PI));
        spine[0].push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    // The body is a chain of overlapping circles that thin from 0.16 r to 0.03 r. All outline
    // circles come first; in a single pass each new outline would cover the body painted just
    // before it.
    for (size_t i = 0; i < spine[0].size(); i += 1) {
        const double t = i / 200.0;
        const double w = r * (0.16 - 0.13 * t);
        circle(cr, spine[0][i].x, spine[0][i].y, w + 2.5);
        setColor(cr, outline);
        cairo_fill(cr);
    }
    for (size_t i = 0; i < spine[0].size(); i += 1) {
        const double t = i / 200.0;
        const double w = r * (0.16 - 0.13 * t);
        circle(cr, spine[0][i].x, spine[0][i].y, w);
        // The sine along the length gives alternating light and dark bands.
        setColor(cr, shade(body, 0.85 + 0.3 * std::sin(t * 40)));
        cairo_fill(cr);
    }
    // Head at the start, jaws over the tail.
    const Point2 h = spine[0][0];
    cairo_save(cr);
    // Head coordinates are relative to the first spine point and scale with r. The snout points
    // left, where the tail ends at about (-0.48 r, 0.12 r), between the tips of the two jaws.
    cairo_translate(cr, h.x, h.y);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.12, -r * 0.14);
    cairo_curve_to(cr, -r * 0.35, -r * 0.2, -r * 0.45, -r * 0.05, -r * 0.5, r * 0.02);
    cairo_curve_to(cr, -r * 0.35, r * 0.05, -r * 0.3, r * 0.12, -r * 0.45, r * 0.2);
    cairo_curve_to(cr, -r * 0.25, r * 0.2, -r * 0.1, r * 0.15, r * 0.05, r * 0.12);
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, -r * 0.26, -r * 0.06, r * 0.03);
    setColor(cr, rgb8(255, 220, 90));
    cairo_fill(cr);
    cairo_restore(cr);
    // Wings along the back.
    for (int side = 0; side < 2; ++side) {
        // The wings mirror each other: the angle picks the side of the ring, and d flips the
        // horizontal distances.
        const double a = side == 0 ? 0.2 : M_PI - 0.2;
        const double wx = cx + r * 0.55 * std::cos(a), wy = cy + r * 0.55 * std::sin(a) - r * 0.1;
        cairo_new_path(cr);
        cairo_move_to(cr, wx, wy + r * 0.3);
        const double d = side == 0 ? 1 : -1;
        cairo_curve_to(cr, wx + d * r * 0.1, wy - r * 0.3, wx + d * r * 0.3, wy - r * 0.5, wx + d * r * 0.55, wy - r * 0.55);
        // Three scallops lead the wing's edge back from its tip; the last one ends level with the
        // starting point, and closing the path joins them.
        for (int k = 0; k < 3; ++k)
            cairo_curve_to(cr, wx + d * r * (0.45 - k * 0.12), wy - r * (0.3 - k * 0.1), wx + d * r * (0.4 - k * 0.12),
                           wy - r * (0.25 - k * 0.15), wx + d * r * (0.3 - k * 0.1), wy - r * (0.1 - k * 0.2));
        cairo_close_path(cr);
        setColor(cr, shade(body, 0.75), 0.9);
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Paints the centre piece of a season, with which as the season's index. Medallion and emblem
// share one group, so the landscape shows through them evenly and not more strongly where fewer
// shapes overlap.
void centrePieceStage(cairo_t* cr, const Season& s, int which)
{
    const double cx = W / 2.0, cy = 300, r = 170;
    layer(cr, 0.78, [&] {
        medallion(cr, s, cx, cy, r);
        switch (which) {
        case 0:  // summer sun
            drawSun(cr, cx, cy, r * 0.85, 16, rgb8(255, 236, 150), rgb8(230, 140, 30), rgb8(110, 60, 10));
            strokeLines(cr, spiralArms(cx, cy, r * 0.36, 3, 0.3), 7, rgb8(200, 110, 20), rgb8(120, 60, 10), 1.5);
            break;
        case 1:  // fall dragon
            // At 0.66 of the medallion's radius the dragon, wobble and outline included, stays
            // inside the disc; the spiral fills the space its ring leaves open.
            drawDragonRing(cr, cx, cy, r * 0.66, rgb8(200, 110, 46), rgb8(50, 18, 6));
            strokeLines(cr, spiralArms(cx, cy, r * 0.26, 3, 0.3), 6, s.accent, s.accentDark, 1.5);
            break;
        case 2:  // winter moon
            drawMoon(cr, cx, cy, r * 0.8, 0.5, rgb8(244, 248, 255), rgb8(40, 50, 80));
            drawTripleMoon(cr, cx, cy, r * 0.18, rgb8(200, 214, 236), rgb8(90, 104, 140));
            break;
        default:  // spring sun rising out of leaves
            drawSun(cr, cx, cy, r * 0.7, 12, rgb8(255, 250, 200), rgb8(250, 200, 80), rgb8(120, 90, 20));
            // Eight leaves around the sun, 45 degrees apart and offset by half a step.
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4 + M_PI / 8;
                drawLeaf(cr, cx + r * 0.83 * std::cos(a), cy + r * 0.83 * std::sin(a), r * 0.36, a + M_PI / 2,
                         rgb8(120, 200, 90), rgb8(20, 70, 20));
            }
            strokeLines(cr, spiralArms(cx, cy, r * 0.28, 2, 0.3), 6, rgb8(240, 170, 40), rgb8(120, 80, 10), 1.5);
            break;
        }
    });
}

// Robed figure: hood, shoulders and a bell-shaped robe.
void robe(cairo_t* cr, double x, double y, double scale, const Rgb& fill, const Rgb& rim)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The figure is drawn in its own units, from -200 at the hood to 200 at the hem, so it stands
    // 400 * scale pixels high around (x, y). At scale 1.2 that is 480 pixels. Line widths scale
    // with it.
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -200);
    cairo_curve_to(cr, 34, -200, 44, -170, 40, -140);
    cairo_curve_to(cr, 70, -120, 80, -80, 84, -20);
    cairo_curve_to(cr, 100, 80, 130, 150, 150, 200);
    cairo_line_to(cr, -150, 200);
    cairo_curve_to(cr, -130, 150, -100, 80, -84, -20);
    cairo_curve_to(cr, -80, -80, -70, -120, -40, -140);
    cairo_curve_to(cr, -44, -170, -34, -200, 0, -200);
    cairo_close_path(cr);
    cairo_pattern_t* g = linear(-150, -200, 150, 200, shade(fill, 1.3), shade(fill, 0.6));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rim, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The hood's opening and the face within it.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -186);
    cairo_curve_to(cr, 26, -186, 30, -154, 22, -136);
    cairo_curve_to(cr, 10, -126, -10, -126, -22, -136);
    cairo_curve_to(cr, -30, -154, -26, -186, 0, -186);
    setColor(cr, shade(fill, 0.35));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -158);
    // Stretches the circle into an oval face. The path is kept when the state is restored, while
    // the gradient set afterwards is measured in the robe's own units, from -175 to -140, the
    // height of the face.
    cairo_scale(cr, 1, 1.3);
    circle(cr, 0, 0, 13);
    cairo_restore(cr);
    cairo_pattern_t* skin = linear(-13, -175, 13, -140, rgb8(250, 230, 210), rgb8(210, 170, 150));
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_pattern_destroy(skin);
    setColor(cr, rgb8(90, 60, 50));
    cairo_set_line_width(cr, 1.4);
    // Each lid sags in the middle, which makes the eyes look closed. Both are gathered into one
    // path and stroked together after the loop.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 8, -161);
        cairo_curve_to(cr, side * 6, -158, side * 3, -158, side * 2, -161);
    }
    cairo_stroke(cr);
    // Hair falling from the hood.
    setColor(cr, rgb8(120, 70, 40));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 12, -172);
        cairo_curve_to(cr, side * 20, -150, side * 18, -120, side * 26, -100);
        cairo_line_to(cr, side * 18, -100);
        cairo_curve_to(cr, side * 12, -124, side * 14, -150, side * 9, -168);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Robe folds.
    setColor(cr, shade(fill, 0.5), 0.7);
    cairo_set_line_width(cr, 2);
    // Five folds spread from the waist to the hem: the outermost starts 28 units from the middle
    // and ends at 112, inside the hem's half width of 150.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, k * 14, -60);
        cairo_curve_to(cr, k * 20, 40, k * 40, 120, k * 56, 198);
    }
    cairo_stroke(cr);
    // Returns to the caller's coordinates, so priestess and goddess can go on drawing in picture
    // pixels.
    cairo_restore(cr);
}

void fairy(cairo_t* cr, double x, double y, double s)
{
    glowAt(cr, x, y, 180 * s, rgb8(255, 250, 200), 0.5);
    // Values 0 and 1 are the left wings, 2 and 3 the right ones, and the even value of each pair
    // is the upper wing. They are painted before the body, which then hides where they meet.
    for (int k = 0; k < 4; ++k) {
        const double side = k < 2 ? -1 : 1;
        const bool up = k % 2 == 0;
        const double angle = side * (up ? 0.95 : 2.25);
        const double length = (up ? 105 : 75) * s, width = (up ? 62 : 46) * s;
        // The angle is measured from straight up, hence sine for x and negative cosine for y.
        // leafPath gets the middle of the wing, so moving half a length along the angle makes the
        // wing start at the shoulder.
        const double wx = x + std::sin(angle) * length * 0.5, wy = y - 22 * s - std::cos(angle) * length * 0.5;
        leafPath(cr, wx, wy, length, width, angle);
        cairo_pattern_t* g = radial(x, y - 30 * s, 110 * s, rgb8(255, 255, 240), rgb8(170, 230, 220), 0.85, 0.55);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, rgb8(200, 150, 50), 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2)
        strokeLines(cr, spiralArms(x + side * 48 * s, y - 75 * s, 14 * s, 1, side > 0 ? 0 : M_PI), 1.5,
                    rgb8(200, 150, 50), rgb8(200, 150, 50), 0);
    // Body: head, slim dress.
    circle(cr, x, y - 48 * s, 9 * s);
    setColor(cr, rgb8(255, 240, 220));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5 * s, y - 38 * s);
    cairo_curve_to(cr, x - 14 * s, y, x - 24 * s, y + 30 * s, x - 8 * s, y + 46 * s);
    cairo_line_to(cr, x + 12 * s, y + 44 * s);
    cairo_curve_to(cr, x + 20 * s, y + 20 * s, x + 10 * s, y, x + 5 * s, y - 38 * s);
    cairo_close_path(cr);
    setColor(cr, rgb8(250, 236, 250));
    cairo_fill(cr);
    // A trail of motes.
    Rng rng(17);
    for (int i = 0; i < 60; ++i) {
        const double t = i / 60.0;
        // The trail runs to the left and fades out. Its 500 pixels are not multiplied by s, so a
        // larger fairy does not get a longer trail.
        const double px = x - 40 * s - t * 500 + rng.range(-20, 20), py = y + 40 * s + std::sin(t * 7) * 60 + rng.range(-20, 20);
        glowAt(cr, px, py, rng.range(4, 10), rgb8(255, 250, 190), 0.8 * (1 - t));
    }
}

void flyingDragon(cairo_t* cr, double x, double y, double s, const Rgb& body, const Rgb& outline)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Everything below is in the dragon's own units; side is -1 or 1 and mirrors a wing by its x
    // values.
    cairo_scale(cr, s, s);
    // Wings.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 10, -10);
        cairo_curve_to(cr, side * 60, -120, side * 150, -150, side * 230, -120);
        cairo_curve_to(cr, side * 190, -90, side * 200, -60, side * 180, -30);
        cairo_curve_to(cr, side * 150, -50, side * 140, -20, side * 110, 0);
        cairo_curve_to(cr, side * 90, -20, side * 70, 0, side * 40, 20);
        cairo_close_path(cr);
        setColor(cr, shade(body, 0.7));
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        setColor(cr, outline, 0.6);
        cairo_set_line_width(cr, 2);
        // Three struts from the shoulder out into the wing, ending at (110, -40), (145, -70) and
        // (180, -100).
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, side * 14, -10);
            cairo_line_to(cr, side * (110 + k * 35), -40 - k * 30);
        }
        cairo_stroke(cr);
    }
    // Body and neck, tail winding into a spiral.
    std::vector<Point2> spine;
    for (int i = 0; i <= 120; ++i) {
        const double t = i / 120.0;
        // The quadratic in t bends the body: it starts at the head at (-60, -60), swings a little
        // further left, then sweeps right to end near (60, 152).
        spine.push_back({-60 + 260 * t * t - 140 * t, -60 + 200 * t + 30 * std::sin(t * 9)});
    }
    // As in drawDragonRing, the whole outline goes down before the body so that no outline circle
    // cuts into it.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < spine.size(); ++i) {
            const double t = i / 120.0;
            const double w = 26 * (1 - t) + 3;
            circle(cr, spine[i].x, spine[i].y, w + (pass == 0 ? 3 : 0));
            setColor(cr, pass == 0 ? outline : shade(body, 0.9 + 0.2 * std::sin(t * 50)));
            cairo_fill(cr);
        }
    strokeLines(cr, spiralArms(spine.back().x + 16, spine.back().y + 10, 24, 1, 0), 5, body, outline, 2);
    // Head.
    cairo_new_path(cr);
    // Painted after the body so that the head covers the blunt start of the neck.
    cairo_move_to(cr, -50, -70);
    cairo_curve_to(cr, -70, -110, -110, -120, -140, -110);
    cairo_curve_to(cr, -120, -100, -110, -90, -130, -84);
    cairo_curve_to(cr, -100, -76, -80, -60, -50, -40);
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, -92, -96, 4);
    setColor(cr, rgb8(255, 230, 100));
    cairo_fill(cr);
    strokeLines(cr, {{{-70, -100}, {-60, -130}, {-40, -150}}}, 4, body, outline, 2);
    cairo_restore(cr);
}

void priestess(cairo_t* cr, double x, double y, double s)
{
    // Centred near the top of the staff, so the light seems to come from the crescent there and
    // not from the figure.
    glowAt(cr, x + 60 * s, y - 250 * s, 120 * s, rgb8(220, 236, 255), 0.6);
    robe(cr, x, y, s, rgb8(60, 80, 130), rgb8(210, 226, 255));
    // Staff with a crescent.
    cairo_move_to(cr, x + 90 * s, y + 200 * s);
    cairo_line_to(cr, x + 70 * s, y - 230 * s);
    setColor(cr, rgb8(40, 30, 24));
    cairo_set_line_width(cr, 8 * s);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x + 70 * s, y - 258 * s, 30 * s, 0, 2 * M_PI);
    // Without a new sub-path cairo would draw a line from the end of the first circle to the start
    // of the second.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x + 82 * s, y - 268 * s, 26 * s, 2 * M_PI, 0);
    // With the even-odd rule the area covered by both circles stays empty, which cuts the
    // crescent. The rule is part of the context's state, so it is set back to winding after the
    // fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, rgb8(240, 246, 255));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Works from the back to the front: light, plaited ring, antlers, then head and shoulders. The
// antlers start inside the outline of the head, so their roots are hidden once it is filled.
void hornedGod(cairo_t* cr, double x, double y, double s, const Season& season)
{
    glowAt(cr, x, y - 40 * s, 260 * s, season.glow, 0.5);
    // Torc ring behind.
    drawPlait(cr, 60, 2, true, ringMap(x, y - 40 * s, 170 * s, 200 * s, 60, 2), seasonKnot(season, 9 * s));
    // Antlers: branching curves.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<std::vector<Point2>> a;
        std::vector<Point2> main;
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            // The curve leaves the head at (30, 70) and ends at (130, 280), in units of s sideways
            // and upwards.
            main.push_back({x + side * (30 + 140 * t - 40 * t * t) * s, y - (70 + 150 * t + 60 * t * t) * s});
        }
        a.push_back(main);
        // Four tines branch off at points 8, 16, 24 and 32 of the 41 on the main curve. More tines
        // or fewer points could take the index past the end.
        for (int k = 1; k <= 4; ++k) {
            const Point2 base = main[size_t(k * 8)];
            a.push_back({base, {base.x + side * 10 * s, base.y - 40 * s}, {base.x + side * 4 * s, base.y - 70 * s}});
        }
        strokeLines(cr, a, 10 * s, rgb8(230, 210, 170), rgb8(60, 40, 20), 3 * s);
    }
    // Head and shoulders.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 130 * s);
    cairo_curve_to(cr, x + 50 * s, y - 130 * s, x + 56 * s, y - 60 * s, x + 34 * s, y - 20 * s);
    cairo_curve_to(cr, x + 90 * s, y, x + 150 * s, y + 30 * s, x + 170 * s, y + 120 * s);
    cairo_line_to(cr, x - 170 * s, y + 120 * s);
    cairo_curve_to(cr, x - 150 * s, y + 30 * s, x - 90 * s, y, x - 34 * s, y - 20 * s);
    cairo_curve_to(cr, x - 56 * s, y - 60 * s, x - 50 * s, y - 130 * s, x, y - 130 * s);
    cairo_close_path(cr);
    cairo_pattern_t* g = linear(x, y - 130 * s, x, y + 120 * s, rgb8(60, 100, 60), rgb8(20, 40, 22));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, season.glow, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Torc at the neck.
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so 0.15 pi to 0.85 pi is the lower part of the circle, a
    // collar hanging below the chin.
    cairo_arc(cr, x, y - 10 * s, 46 * s, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, rgb8(230, 180, 70));
    cairo_set_line_width(cr, 9 * s);
    cairo_stroke(cr);
}

void goddess(cairo_t* cr, double x, double y, double s)
{
    // Radiance.
    for (int k = 0; k < 36; ++k) {
        // A ray every 10 degrees, each 0.06 radians wide. They form one path that is filled once,
        // so the faint alpha does not build up where the rays meet. Their length of 600 pixels
        // does not follow s.
        const double a = k * M_PI / 18;
        cairo_move_to(cr, x, y - 200 * s);
        cairo_line_to(cr, x + 600 * std::cos(a - 0.03), y - 200 * s + 600 * std::sin(a - 0.03));
        cairo_line_to(cr, x + 600 * std::cos(a + 0.03), y - 200 * s + 600 * std::sin(a + 0.03));
        cairo_close_path(cr);
    }
    setColor(cr, rgb8(255, 220, 170), 0.08);
    cairo_fill(cr);
    glowAt(cr, x, y - 200 * s, 300 * s, rgb8(255, 230, 180), 0.6);
    drawTripleMoon(cr, x, y - 290 * s, 40 * s, rgb8(255, 246, 220), rgb8(140, 110, 60));
    robe(cr, x, y, s, rgb8(120, 60, 110), rgb8(255, 220, 170));
    // Raised arms.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + side * 50 * s, y - 120 * s);
        cairo_curve_to(cr, x + side * 110 * s, y - 150 * s, x + side * 130 * s, y - 220 * s, x + side * 120 * s,
                       y - 280 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb8(255, 220, 170));
        cairo_set_line_width(cr, 22 * s);
        // The arm is one line stroked twice: a wide pale stroke and, on the kept path, a narrower
        // one in the sleeve's colour. What remains is a rim of 2.5 * s pixels on either side.
        cairo_stroke_preserve(cr);
        setColor(cr, rgb8(132, 68, 120));
        cairo_set_line_width(cr, 17 * s);
        cairo_stroke(cr);
    }
}

// Places the figure of a season, with 0 to 3 as the season's index and the goddess for other
// values. The fairy is drawn straight onto the picture with the alphas of her own parts, while the
// other figures are composed in a group first.
void characterStage(cairo_t* cr, const Season& s, int which)
{
    switch (which) {
    case 0:
        fairy(cr, 700, 250, 2.4);
        break;
    case 1:
        layer(cr, 0.92, [&] { flyingDragon(cr, 640, 250, 1.3, rgb8(170, 70, 30), rgb8(40, 12, 4)); });
        break;
    case 2:
        layer(cr, 0.92, [&] { priestess(cr, 730, 420, 1.2); });
        break;
    case 3:
        layer(cr, 0.9, [&] { hornedGod(cr, W / 2.0, 430, 1.25, s); });
        break;
    default:
        layer(cr, 0.95, [&] { goddess(cr, W / 2.0, 470, 1.15); });
        break;
    }
}

// Paints one whole backdrop from the back to the front: landscape, stars at night, the ornament or
// figure, and the darkened edges. stage indexes kSeasonOf without a check, so it must be 0 to 12.
Picture drawStage(int stage)
{
    static const Season* kSeasonOf[13] = {&kSummer, &kSummer, &kSummer, &kFall,   &kFall,   &kFall,  &kWinter,
                                          &kWinter, &kWinter, &kSpring, &kSpring, &kSpring, &kGoddess};
    const Season& s = *kSeasonOf[stage];
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    // landscape adds up to 13 to its seed for the separate noises; steps of 17 keep those numbers
    // apart from one stage to the next.
    paintPicture(cr, landscape(s, 1000 + uint32_t(stage) * 17), 0, 0);
    if (s.night)
        stars(cr, 300 + uint32_t(stage), 520);
    // Stage 12 stands outside the groups of three: 12 % 3 is 0 and would make it a knot, so it is
    // named here. Stage 7 gives kind 1 and season 2, the winter moon.
    const int kind = stage == 12 ? 2 : stage % 3;  // 0 knot, 1 centre piece, 2 character
    const int season = stage / 3;
    if (kind == 0)
        knotStage(cr, s, season);
    else if (kind == 1)
        centrePieceStage(cr, s, season);
    else
        characterStage(cr, s, stage == 12 ? 4 : season);
    // Comes last so that the ornaments darken towards the edges together with the landscape.
    vignette(cr);
    return canvas.opaque();
}

Picture thumbnail(const Picture& backdrop)
{
    Picture t = downscale(backdrop, 160, 120);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // A frame one pixel wide, written before the key check so that its pixels pass through
            // it too.
            if (x == 0 || y == 0 || x == t.width - 1 || y == t.height - 1)
                t.at(x, y) = 0x8A6A2A;
            t.at(x, y) = avoidKey(t.at(x, y), kKeyBlack);
        }
    return t;
}

// Paints the stage once and makes both files from it. The thumbnail goes into the data bag for all
// stages, including 6 to 12, whose full pictures go into the expansion bag.
void stageJob(Output& out, int stage)
{
    const Picture p = drawStage(stage);
    // The second half of the year ships in the expansion bag.
    addJpeg(out, stage >= 6 ? Bag::Expansion : Bag::Data, std::string("Backgrounds/") + kStages[stage].file, p, 90);
    // The number is the zero-based index, while the names in kStages count from 1:
    // Menu/bgthumb_00.png belongs to Backdrop_01_SummerKnot.jpg.
    char name[64];
    std::snprintf(name, sizeof name, "Menu/bgthumb_%02d.png", stage);
    addPng(out, Bag::Data, name, thumbnail(p));
}

}  // namespace

void addBackdropJobs(std::vector<Job>& jobs)
{
    // Each job captures its stage by value, since the loop variable is gone when it runs. The jobs
    // can run at the same time because each paints on its own canvas with its own generators and
    // shares only constant tables.
    for (int stage = 0; stage < 13; ++stage)
        jobs.push_back([stage](Output& out) { stageJob(out, stage); });
}

}  // namespace art
