#pragma once
// The game's recurring emblems: spirals, suns, moons, leaves, staves, rings,
// trees and the season signs, drawn at any size.

#include "Canvas.h"
#include "Knot.h"

#include <vector>

namespace art {

// A spiral of `arms` arms (1 to 4) turning out from the centre, each ending
// in a curl; added to the path as polylines to be stroked.
std::vector<std::vector<Point2>> spiralArms(double cx, double cy, double radius, int arms, double rotation);
// Strokes polylines as an outlined ribbon.
void strokeLines(cairo_t* cr, const std::vector<std::vector<Point2>>& lines, double width, const Rgb& fill,
                 const Rgb& outline, double outlineWidth);

// Moon: phase 0 new, 0.5 full, 1 new again; waxing lights the right side.
void drawMoon(cairo_t* cr, double cx, double cy, double r, double phase, const Rgb& lit, const Rgb& dark);
void drawSun(cairo_t* cr, double cx, double cy, double r, int rays, const Rgb& inner, const Rgb& outer,
             const Rgb& outline);
void leafPath(cairo_t* cr, double cx, double cy, double length, double width, double angle);
void drawLeaf(cairo_t* cr, double cx, double cy, double length, double angle, const Rgb& fill, const Rgb& outline);
void drawOakLeaf(cairo_t* cr, double cx, double cy, double length, double angle, const Rgb& fill, const Rgb& outline);
void drawStave(cairo_t* cr, double cx, double cy, double length, double width, int notches, const Rgb& fill,
               const Rgb& outline);
void drawRingPip(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, const Rgb& outline, const Rgb& centre);
void drawTree(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline);
void drawSnowflake(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, double width);
void drawSprout(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline);
void drawStar(cairo_t* cr, double cx, double cy, double r, int points, double inner, const Rgb& colour,
              double alpha = 1.0);
// A Celtic ring cross: arms and a ring, outlined.
void drawRingCross(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, const Rgb& outline);
// Three linked crescents or a full ring of triquetra loops.
void drawTriquetra(cairo_t* cr, double cx, double cy, double r, double width, const Rgb& fill, const Rgb& outline);
// Triple moon: waxing crescent, full moon, waning crescent.
void drawTripleMoon(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, const Rgb& outline);

}  // namespace art
