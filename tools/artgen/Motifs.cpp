/*
 * Draws small emblems with cairo, from sampled curves or Bézier paths scaled by the size passed
 * in. Shapes are painted back to front, and an outline often reuses the path that was just filled.
 * spiralArms paints nothing and returns point lists of the kind strokeLines takes, which
 * drawTriquetra also uses. leafPath leaves its path in the context for drawLeaf, and drawSprout
 * builds on drawLeaf. Changes to the drawing state are bracketed by cairo_save and cairo_restore.
 */
#include "Motifs.h"

#include <cmath>

namespace art {

// Returns one point list per arm and leaves the painting to the caller. With two or more arms, a
// list joins a quadratic sweep from the centre to a curl that winds inwards. An arms value of 1 or
// less, zero and negative included, gives a single plain spiral.
std::vector<std::vector<Point2>> spiralArms(double cx, double cy, double radius, int arms, double rotation)
{
    std::vector<std::vector<Point2>> lines;
    if (arms <= 1) {
        // One spiral winding out three times.
        std::vector<Point2> line;
        const double turns = 2.6;
        for (int i = 0; i <= 220; ++i) {
            const double t = i / 220.0;
            const double a = rotation + t * turns * 2 * M_PI;
            // The radius grows evenly with the angle and starts at 6% so that the inner end keeps
            // a small opening. For radius 100 it is 6 at t 0, 53 at t 0.5 and 100 at t 1.
            const double r = radius * (0.06 + 0.94 * t);
            line.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        lines.push_back(line);
        return lines;
    }
    // Each arm leaves the centre, sweeps outward and winds into a curl.
    const double curl = radius * (arms == 2 ? 0.44 : arms == 3 ? 0.4 : 0.34);
    for (int k = 0; k < arms; ++k) {
        const double base = rotation + 2 * M_PI * k / arms;
        std::vector<Point2> line;
        // The curl's centre sits out along the arm; the arm reaches its far
        // side and turns inwards around it.
        const double cd = radius - curl;
        // cd + curl equals radius, so the curl's circle just touches the outer limit: for radius
        // 100 and three arms, curl is 40 and cd is 60. The 0.9 radians turn the curl's centre away
        // from the arm's base direction.
        const double ca = base + 0.9;
        const double kx = cx + cd * std::cos(ca), ky = cy + cd * std::sin(ca);
        // Sweep from the centre to the outer edge of the curl.
        const double startA = ca + M_PI;  // direction from curl centre to hub, roughly
        (void)startA;
        const int sweepSteps = 60;
        // Outer point of the curl.
        const double entryA = ca - 0.2;
        // The entry point lies on the curl's circle, a quarter turn less 0.2 radians on from ca.
        // a0 below is measured back from this point, so the curl begins exactly where the sweep
        // ends.
        const double ex = kx + curl * std::cos(entryA + M_PI / 2 + 0.0);
        const double ey = ky + curl * std::sin(entryA + M_PI / 2 + 0.0);
        for (int i = 0; i <= sweepSteps; ++i) {
            const double t = i / double(sweepSteps);
            // Quadratic from the hub to the curl entry, bowed sideways.
            const double mx = cx + (cd * 0.75) * std::cos(base + 0.1);
            const double my = cy + (cd * 0.75) * std::sin(base + 0.1);
            const double x = (1 - t) * (1 - t) * cx + 2 * (1 - t) * t * mx + t * t * ex;
            const double y = (1 - t) * (1 - t) * cy + 2 * (1 - t) * t * my + t * t * ey;
            line.push_back({x, y});
        }
        // The curl: angle measured around the curl centre, radius shrinking.
        const double a0 = std::atan2(ey - ky, ex - kx);
        const int curlSteps = 90;
        // Starts at 1 because the sweep already ended on the point for t 0. The angle falls by 1.2
        // turns while the radius shrinks to 28%, so a curl of 40 ends at 11.2.
        for (int i = 1; i <= curlSteps; ++i) {
            const double t = i / double(curlSteps);
            const double a = a0 - t * 1.2 * 2 * M_PI;
            const double r = curl * (1.0 - 0.72 * t);
            line.push_back({kx + r * std::cos(a), ky + r * std::sin(a)});
        }
        lines.push_back(line);
    }
    return lines;
}

// The outlines of all lines go down before the fill, so lines that meet within one call merge with
// no outline between them. Separate calls stack instead, the later one lying on top with its own
// outline.
void strokeLines(cairo_t* cr, const std::vector<std::vector<Point2>>& lines, double width, const Rgb& fill,
                 const Rgb& outline, double outlineWidth)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Each line starts its own subpath, so no stroke joins the end of one to the start of the
    // next. An empty line adds nothing.
    auto path = [&] {
        cairo_new_path(cr);
        for (const auto& line : lines)
            for (size_t i = 0; i < line.size(); ++i) {
                if (i == 0)
                    cairo_move_to(cr, line[i].x, line[i].y);
                else
                    cairo_line_to(cr, line[i].x, line[i].y);
            }
    };
    // A zero or negative outlineWidth leaves just the fill pass.
    if (outlineWidth > 0) {
        path();
        setColor(cr, outline);
        cairo_set_line_width(cr, width + 2 * outlineWidth);
        cairo_stroke(cr);
    }
    path();
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints the whole disc dark, then the lit part: down the outer limb and back up the terminator,
// whose x is the limb's scaled by k. Phase 0.25 gives k 0, a straight terminator with the right
// half lit. Phase 0.5 gives k -1 and the full disc. Phase 0 gives k 1, so both edges coincide and
// nothing is lit.
void drawMoon(cairo_t* cr, double cx, double cy, double r, double phase, const Rgb& lit, const Rgb& dark)
{
    cairo_save(cr);
    circle(cr, cx, cy, r);
    setColor(cr, dark);
    cairo_fill(cr);
    // The lit part: a half disc bounded by an ellipse of the terminator.
    const double k = std::cos(2 * M_PI * phase);  // 1 new, -1 full
    // False at exactly 0.5, which does not change the shape because the full disc is symmetrical.
    const bool waxing = phase < 0.5;
    cairo_new_path(cr);
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double a = -M_PI / 2 + M_PI * i / steps;
        const double x = r * std::cos(a) * (waxing ? 1 : -1);
        const double y = r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, cx + x, cy + y);
        else
            cairo_line_to(cr, cx + x, cy + y);
    }
    // Runs in reverse to carry on from the bottom, where the limb ended. Starting at the top again
    // would add a straight edge through the disc.
    for (int i = steps; i >= 0; --i) {
        const double a = -M_PI / 2 + M_PI * i / steps;
        const double x = r * std::cos(a) * k * (waxing ? 1 : -1);
        const double y = r * std::sin(a);
        cairo_line_to(cr, cx + x, cy + y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, shade(lit, 1.15), shade(lit, 0.82));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so the one held here can be dropped
    // once it is set.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Traces a wavy rim with one crest per ray and sets a smaller disc on it. rays must be at least 1,
// because steps is derived from it and the angle is divided by steps.
void drawSun(cairo_t* cr, double cx, double cy, double r, int rays, const Rgb& inner, const Rgb& outer,
             const Rgb& outline)
{
    cairo_save(cr);
    cairo_new_path(cr);
    const int steps = rays * 24;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps - M_PI / 2;
        const double wave = 0.5 + 0.5 * std::cos(rays * (a + M_PI / 2));
        // The exponent narrows the crests: halfway between crest and trough, wave 0.5 gives about
        // 0.78 r instead of 0.86 r. The wave is measured from the top, so the first ray points up.
        const double rr = r * (0.72 + 0.28 * std::pow(wave, 2.2));
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = radial(cx, cy, r, inner, outer);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.5);
    g = radial(cx - r * 0.15, cy - r * 0.15, r * 0.6, shade(inner, 1.3), inner);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    // The line width set for the rim still applies, so both outlines match.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Leaves the outline as the current path for the caller to fill or stroke. cairo transforms points
// as they are added and cairo_restore does not touch the path, so the leaf stays turned after the
// old coordinates return. (cx, cy) is its middle, and at angle 0 the tip points up.
void leafPath(cairo_t* cr, double cx, double cy, double length, double width, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = length / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -h);
    // The curve stays well inside its control points: halfway along, x is 3/8 * (0.75 + 0.6) *
    // width, about 0.51 width. Both sides together are therefore about width across.
    cairo_curve_to(cr, width * 0.75, -h * 0.55, width * 0.6, h * 0.55, 0, h);
    cairo_curve_to(cr, -width * 0.6, h * 0.55, -width * 0.75, -h * 0.55, 0, -h);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void drawLeaf(cairo_t* cr, double cx, double cy, double length, double angle, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    leafPath(cr, cx, cy, length, length * 0.62, angle);
    // Set before the rotation further down, so the gradient runs from the picture's top left to
    // its bottom right whatever the leaf's angle.
    cairo_pattern_t* g = linear(cx - length / 2, cy - length / 2, cx + length / 2, cy + length / 2, shade(fill, 1.25),
                                shade(fill, 0.8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(0.8, length * 0.07));
    cairo_stroke(cr);
    // Midrib.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // In the leaf's own axes now: the rib starts short of the tip at -0.5 length and ends on the
    // base.
    cairo_move_to(cr, 0, -length * 0.38);
    cairo_line_to(cr, 0, length * 0.5);
    setColor(cr, outline, 0.8);
    cairo_set_line_width(cr, std::max(0.7, length * 0.05));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works in the leaf's own turned axes from the start, so here the gradient turns with the leaf,
// which it does not in drawLeaf.
void drawOakLeaf(cairo_t* cr, double cx, double cy, double length, double angle, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = length / 2;
    // Lobed outline: the half-width swells and dips three times.
    cairo_new_path(cr);
    const int steps = 80;
    auto halfWidth = [&](double t) {  // t 0 tip .. 1 stem
        // Zero at both ends, so the two sides meet there. The exponent 0.8 moves the widest part
        // of the envelope towards the tip, to a t of about 0.42.
        const double envelope = std::sin(M_PI * std::pow(t, 0.8)) * 0.36 * length;
        // Swings between 0.44 and 1, with crests at t 2/7, 4/7 and 6/7 that form the lobes.
        const double lobes = 0.72 + 0.28 * std::cos(t * 3.5 * 2 * M_PI);
        return envelope * lobes;
    };
    // With no current point, the first cairo_line_to acts as a move. The blade ends 0.4 length
    // below the centre while the midrib runs on to 0.5, so its last part shows as the stem.
    for (int i = 0; i <= steps; ++i) {
        const double t = i / double(steps);
        cairo_line_to(cr, halfWidth(t), -h + t * length * 0.9);
    }
    for (int i = steps; i >= 0; --i) {
        const double t = i / double(steps);
        cairo_line_to(cr, -halfWidth(t), -h + t * length * 0.9);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = linear(-h, -h, h, h, shade(fill, 1.25), shade(fill, 0.8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(0.8, length * 0.06));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -h * 0.75);
    cairo_line_to(cr, 0, h);
    setColor(cr, outline, 0.85);
    cairo_set_line_width(cr, std::max(0.7, length * 0.05));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawStave(cairo_t* cr, double cx, double cy, double length, double width, int notches, const Rgb& fill,
               const Rgb& outline)
{
    cairo_save(cr);
    roundedRect(cr, cx - width / 2, cy - length / 2, width, length, width * 0.45);
    // Both ends share the same y, so the colour changes across the stave and not along it, which
    // makes it look round.
    cairo_pattern_t* g = linear(cx - width / 2, 0, cx + width / 2, 0, shade(fill, 1.35), shade(fill, 0.7));
    addStop(g, 0.4, shade(fill, 1.1));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(0.8, width * 0.16));
    cairo_stroke(cr);
    // Ogham strokes across the stave.
    setColor(cr, outline, 0.9);
    cairo_set_line_width(cr, std::max(0.8, width * 0.14));
    for (int i = 0; i < notches; ++i) {
        // Three notches sit evenly about the middle, at -0.22, 0 and 0.22 of the length. More of
        // them continue downwards: the fourth is at 0.44, and a fifth would be at 0.66, past the
        // stave's end at 0.5.
        const double y = cy - length * 0.22 + i * length * 0.22;
        cairo_move_to(cr, cx - width * 0.5, y + width * 0.25);
        cairo_line_to(cr, cx + width * 0.5, y - width * 0.25);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Stacks filled discs from large to small, so a rim of each larger one stays visible. For r 20 the
// radii are 20, 18.4, 12.8 and 11.2, then 4 for the boss.
void drawRingPip(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, const Rgb& outline, const Rgb& centre)
{
    cairo_save(cr);
    const double w = r * 0.36;
    circle(cr, cx, cy, r);
    setColor(cr, outline);
    cairo_fill(cr);
    // The ring itself, shaded like a torus.
    circle(cr, cx, cy, r - std::max(0.7, r * 0.08));
    cairo_pattern_t* g = radial(cx - r * 0.3, cy - r * 0.35, r * 1.3, shade(fill, 1.5), shade(fill, 0.75));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, cx, cy, r - w);
    setColor(cr, outline);
    cairo_fill(cr);
    // The floor of 0.7 takes over below r 8.75 and keeps the dark lines from thinning out on small
    // pips.
    circle(cr, cx, cy, r - w - std::max(0.7, r * 0.08));
    setColor(cr, centre);
    cairo_fill(cr);
    // A small boss in the middle.
    circle(cr, cx, cy, r * 0.2);
    setColor(cr, shade(fill, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The middle branch ends at 0.95 s and the round cap of the outline pass adds 0.1 s, so the tree
// reaches 1.05 s from the centre, slightly more than half of size.
void drawTree(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double s = size / 2;
    // Crown of branches and roots mirrored: branches up, roots down.
    auto branch = [&](double sign) {
        // Builds one half and drops any path before it, so the caller must stroke after each call.
        // y grows downwards, so sign 1 points the half up and -1 points it down.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, sign * -s * 0.15);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0, sign * -s * 0.1);
            cairo_curve_to(cr, side * s * 0.1, sign * -s * 0.45, side * s * 0.55, sign * -s * 0.35, side * s * 0.7,
                           sign * -s * 0.62);
            cairo_move_to(cr, 0, sign * -s * 0.2);
            cairo_curve_to(cr, side * s * 0.05, sign * -s * 0.55, side * s * 0.25, sign * -s * 0.7, side * s * 0.3,
                           sign * -s * 0.88);
        }
        cairo_move_to(cr, 0, sign * -s * 0.15);
        cairo_line_to(cr, 0, sign * -s * 0.95);
    };
    // Both halves get their outline in pass 0 before either is filled in pass 1; otherwise the
    // lower outline would cut into the upper fill near the centre. Widths of 0.2 s and 0.12 s
    // leave 0.04 s of outline on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const double lw = pass == 0 ? s * 0.2 : s * 0.12;
        setColor(cr, pass == 0 ? outline : fill);
        cairo_set_line_width(cr, lw);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        branch(1);
        cairo_stroke(cr);
        branch(-1);
        cairo_stroke(cr);
    }
    // Trunk.
    roundedRect(cr, -s * 0.1, -s * 0.3, s * 0.2, s * 0.6, s * 0.05);
    // The trunk comes after the branches so that it covers the place where both halves start.
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawSnowflake(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, double width)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k) {
        // Turns each arm from the same base frame. Without this inner save and its restore the
        // rotations would add up, and k 2 would stand at 60 + 120 = 180 degrees instead of 120.
        cairo_save(cr);
        cairo_rotate(cr, k * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0, -r * 0.5);
            cairo_line_to(cr, side * r * 0.28, -r * 0.75);
            cairo_move_to(cr, 0, -r * 0.25);
            cairo_line_to(cr, side * r * 0.18, -r * 0.42);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawSprout(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    const double s = size / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx, cy + s * 0.3, cx - s * 0.1, cy, cx, cy - s * 0.3);
    setColor(cr, outline);
    cairo_set_line_width(cr, s * 0.22);
    // Keeps the stem's path for the narrower stroke that follows, which leaves 0.05 s of outline
    // on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    // Offset, length and angle belong together: they put the leaf's base at about (0.02 s, 0.06 s)
    // from (cx, cy), on the stem. The right leaf's base lands near (-0.02 s, -0.09 s), a little
    // higher. Changing one value alone would pull a leaf off the stem.
    drawLeaf(cr, cx - s * 0.38, cy - s * 0.2, s * 0.95, -1.0, fill, outline);
    drawLeaf(cr, cx + s * 0.38, cy - s * 0.35, s * 0.95, 1.0, fill, outline);
    cairo_restore(cr);
}

// Alternates outer tips at r with inner corners at r * inner, so inner is a fraction and not a
// length. With points 5 there is a vertex every 36 degrees, starting at the top.
void drawStar(cairo_t* cr, double cx, double cy, double r, int points, double inner, const Rgb& colour, double alpha)
{
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + M_PI * i / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, colour, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The paint order makes arms and ring look like one piece. The ring's fill covers the arm outlines
// where it passes, and the final arm fill hides the ring inside the arms along with the inner half
// of their outlines.
void drawRingCross(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    const double s = size / 2;
    const double arm = s * 0.26;
    auto shape = [&] {
        cairo_new_path(cr);
        // Arms widening slightly towards their ends.
        for (int k = 0; k < 4; ++k) {
            // Undoing the transform leaves the path in place, so the arms collect into one path.
            // They all run the same way round, so under cairo's default winding rule their overlap
            // at the centre is filled too.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, k * M_PI / 2);
            // For size 100, s is 50 and arm is 13, so the half-width grows from 9.1 at the centre
            // to 13 at the end.
            cairo_move_to(cr, -arm * 0.7, 0);
            cairo_line_to(cr, -arm, -s);
            cairo_line_to(cr, arm, -s);
            cairo_line_to(cr, arm * 0.7, 0);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
    };
    shape();
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(1.0, s * 0.1));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Ring.
    circle(cr, cx, cy, s * 0.56);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke(cr);
    circle(cr, cx, cy, s * 0.56);
    setColor(cr, fill);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    shape();
    cairo_pattern_t* g = radial(cx - s * 0.2, cy - s * 0.3, s * 1.2, shade(fill, 1.35), shade(fill, 0.8));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, cx, cy, s * 0.2);
    setColor(cr, outline);
    cairo_set_line_width(cr, std::max(0.8, s * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawTriquetra(cairo_t* cr, double cx, double cy, double r, double width, const Rgb& fill, const Rgb& outline)
{
    // Three pointed loops (vesica arcs) and a circle woven through them.
    std::vector<std::vector<Point2>> loops;
    for (int k = 0; k < 3; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 3;
        std::vector<Point2> loop;
        // A lens between the centre and the loop tip, drawn as two arcs.
        const double tipx = cx + r * std::cos(a), tipy = cy + r * std::sin(a);
        const double bulge = r * 0.55;
        const double nx = -std::sin(a), ny = std::cos(a);
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i <= 30; ++i) {
                // Side -1 runs from the centre to the tip and side 1 runs back, giving one
                // continuous closed outline. The sine is zero at both ends and full in the middle:
                // with r 100, the loop at t 0.5 is 50 out from the centre and 55 to either side.
                const double t = side < 0 ? i / 30.0 : 1 - i / 30.0;
                const double b = std::sin(M_PI * t) * bulge * side;
                loop.push_back({cx + (tipx - cx) * t + nx * b, cy + (tipy - cy) * t + ny * b});
            }
        }
        loops.push_back(loop);
    }
    // The loops share one call and so merge where they cross. The ring has its own call afterwards
    // and lies over them all the way round.
    strokeLines(cr, loops, width, fill, outline, std::max(0.7, width * 0.25));
    std::vector<std::vector<Point2>> ring(1);
    for (int i = 0; i <= 90; ++i) {
        const double a = 2 * M_PI * i / 90;
        ring[0].push_back({cx + r * 0.52 * std::cos(a), cy + r * 0.52 * std::sin(a)});
    }
    strokeLines(cr, ring, width * 0.8, fill, outline, std::max(0.7, width * 0.25));
}

void drawTripleMoon(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, const Rgb& outline)
{
    cairo_save(cr);
    const double lw = std::max(1.0, r * 0.08);
    cairo_set_line_width(cr, lw);
    for (int side = -1; side <= 1; side += 2) {
        // A crescent: a disc minus a shifted disc.
        const double mx = cx + side * r * 1.25;
        cairo_new_path(cr);
        cairo_arc(cr, mx, cy, r * 0.85, 0, 2 * M_PI);
        // Without a new subpath cairo would draw a line from the end of the first circle to the
        // start of the second, and the stroke would show it.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, mx - side * r * 0.38, cy, r * 0.74, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, fill);
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_stroke(cr);
    }
    // Comes last because the shifted circles reach in to 0.13 r from the centre, and this disc has
    // to cover them there.
    circle(cr, cx, cy, r * 0.8);
    cairo_pattern_t* g = radial(cx - r * 0.25, cy - r * 0.25, r, shade(fill, 1.2), shade(fill, 0.85));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art
