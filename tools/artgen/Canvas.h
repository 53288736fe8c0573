#pragma once
// Drawing helpers shared by every picture of the generator: a cairo canvas,
// colours, fonts, value noise and the conversion of a drawing into a
// colour-keyed picture with hard outer edges.

#include "ImageWriter.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace art {

using Picture = ImageWriter::Picture;

// The transparent colours the game sets on its pictures.
constexpr uint32_t kKeyRed = 0xFF0000;      // tiles, panel buttons
constexpr uint32_t kKeyPlum = 0x210021;     // overlays, shadows, panel and calendar
constexpr uint32_t kKeyMagenta = 0xFF00FF;  // menu buttons
constexpr uint32_t kKeyBlack = 0x000000;    // screen buttons, thumbnails

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb rgb8(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}
Rgb mix(const Rgb& a, const Rgb& b, double t);
Rgb shade(const Rgb& c, double factor);  // < 1 darker, > 1 lighter (towards white)
uint32_t pack(const Rgb& c);
Rgb unpack(uint32_t rgb);

inline void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Straight (not premultiplied) alpha and colour of one pixel.
    double alphaAt(int x, int y) const;

    // Everything composited over an opaque background.
    Picture opaque(const Rgb& background = {}) const;
    // Pixels at least half covered keep their own colour at full strength;
    // the rest become the key. Opaque pixels that happen to equal the key
    // are nudged off it so that they cannot turn into holes.
    Picture keyed(uint32_t key) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

// Paints a picture onto a cairo context at (x, y), optionally scaled.
void paintPicture(cairo_t* cr, const Picture& picture, double x, double y, double alpha = 1.0, double scale = 1.0);
// Replaces pixels equal to `key` that are not transparent by intent.
uint32_t avoidKey(uint32_t pixel, uint32_t key);

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);

// Linear gradient helpers.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b);
cairo_pattern_t* radial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, double innerAlpha = 1.0,
                        double outerAlpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, const Rgb& c, double alpha = 1.0);

// Fonts, loaded from the Debian font packages.
enum class Face { Serif, SerifBold, Garamond, GaramondBold, GaramondItalic, Sans, SansBold };
bool loadFonts(std::string& error);
void useFont(cairo_t* cr, Face face, double size);
// Adds the text as a path centred on (cx, cy) by its ink extents.
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy);
// Adds the text as a path, horizontally centred at cx on baseline y.
void baselineTextPath(cairo_t* cr, const std::string& text, double cx, double baseline);
double textWidth(cairo_t* cr, const std::string& text);

// Deterministic noise and random numbers.
double valueNoise(double x, double y, uint32_t seed);  // 0..1
double fbm(double x, double y, int octaves, uint32_t seed);  // about 0..1

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

// Box-filtered reduction.
Picture downscale(const Picture& source, int width, int height);

}  // namespace art
