/*
 * Draws through cairo on an ARGB32 surface and converts the result to packed 0xRRGGBB pictures,
 * either over a solid background or with a key colour where coverage is low. Colours stay as
 * doubles until they are packed or handed to cairo, and both conversions read the surface's
 * premultiplied pixels directly after a flush. Text needs loadFonts to have filled the file-level
 * face table, then useFont on the context, then one of the text functions. The noise functions and
 * Rng depend on nothing but their arguments and seed, so a drawing repeats exactly.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate past them.
Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Darkening multiplies, while lightening blends towards white: 1.5 goes halfway to white and 2 or
// more is pure white.
Rgb shade(const Rgb& c, double factor)
{
    if (factor <= 1.0)
        return {c.r * factor, c.g * factor, c.b * factor};
    const double t = std::min(1.0, factor - 1.0);
    return mix(c, {1, 1, 1}, t);
}

namespace {
// Rounds before clamping, so 0.5 becomes 128 and out-of-range channels such as 1.2 end at 255.
int channel(double v)
{
    return std::clamp(int(std::lround(v * 255.0)), 0, 255);
}
}  // namespace

uint32_t pack(const Rgb& c)
{
    return uint32_t(channel(c.r)) << 16 | uint32_t(channel(c.g)) << 8 | uint32_t(channel(c.b));
}

Rgb unpack(uint32_t p)
{
    return rgb8(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
}

// surface_ is declared before cr_ in the class, so it already exists when the context is created
// on it. A new image surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height)
{
}

Canvas::~Canvas()
{
    // The context holds its own reference to the surface, so it goes first and the canvas then
    // drops the last one it owns.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

double Canvas::alphaAt(int x, int y) const
{
    // Finishes pending drawing before the bytes are read behind cairo's back.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    return (p >> 24) / 255.0;
}

Picture Canvas::opaque(const Rgb& background) const
{
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // The stride is in bytes, so rows are stepped on the char pointer before the cast to pixels.
    const int stride = cairo_image_surface_get_stride(surface_);
    Picture out(width_, height_);
    const int br = channel(background.r), bg = channel(background.g), bb = channel(background.b);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const int a = int(p >> 24);
            // Premultiplied: colour + background * (1 - a).
            const int r = int(p >> 16 & 0xFF) + (br * (255 - a) + 127) / 255;
            // Adding 127 rounds the division: alpha 128 over a background of 100 adds (100 * 127 +
            // 127) / 255 = 50.
            const int g = int(p >> 8 & 0xFF) + (bg * (255 - a) + 127) / 255;
            const int b = int(p & 0xFF) + (bb * (255 - a) + 127) / 255;
            out.at(x, y) = uint32_t(std::min(r, 255)) << 16 | uint32_t(std::min(g, 255)) << 8 | uint32_t(std::min(b, 255));
        }
    }
    return out;
}

uint32_t avoidKey(uint32_t pixel, uint32_t key)
{
    if (pixel != key)
        return pixel;
    // Move the green channel, which no key uses, one step.
    const uint32_t g = pixel >> 8 & 0xFF;
    // Stepping down from 255 avoids a carry into red. Black against a black key becomes 0x000100.
    return g < 255 ? pixel + 0x100 : pixel - 0x100;
}

Picture Canvas::keyed(uint32_t key) const
{
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The picture starts filled with the key, so skipped pixels need no write.
    Picture out(width_, height_, key);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const int a = int(p >> 24);
            // Besides setting the hard edge, this keeps a zero alpha out of the divisions below.
            if (a < 128)
                continue;
            // Undoes the premultiplication with rounding: a stored 100 at alpha 200 gives (25500 +
            // 100) / 200 = 128.
            const int r = std::min(255, (int(p >> 16 & 0xFF) * 255 + a / 2) / a);
            const int g = std::min(255, (int(p >> 8 & 0xFF) * 255 + a / 2) / a);
            const int b = std::min(255, (int(p & 0xFF) * 255 + a / 2) / a);
            out.at(x, y) = avoidKey(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b), key);
        }
    }
    return out;
}

void paintPicture(cairo_t* cr, const Picture& picture, double x, double y, double alpha, double scale)
{
    // RGB24 ignores the top byte, so packed pixels with a zero there still paint as opaque.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Copies row by row because cairo may pad its rows beyond width * 4 bytes.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(data + row * stride, &picture.pixels[size_t(row) * size_t(picture.width)],
                    size_t(picture.width) * 4);
    // Tells cairo that the pixels were changed directly.
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The source sits at the origin of the translated, scaled space, so scaling keeps the top left
    // corner at (x, y).
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius over half the shorter side would make the corners overlap; a 60 by 30 box asked for
    // 20 gets 15.
    r = std::min({r, w / 2, h / 2});
    // Starts a separate sub-path so that no line runs in from the current point. Existing path
    // content is kept, which lets callers combine shapes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void addStop(cairo_pattern_t* p, double offset, const Rgb& c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// The caller owns the returned pattern and must destroy it; more stops may be added first.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(p, 0, a);
    addStop(p, 1, b);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, double innerAlpha,
                        double outerAlpha)
{
    // The inner circle has radius zero. Beyond r, cairo goes on with the outer colour and alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, inner, innerAlpha);
    addStop(p, 1, outer, outerAlpha);
    return p;
}

namespace {

struct FontFile {
    Face face;
    const char* path;
    const char* package;
};

// The order must match enum Face, because faces are stored by table position and looked up by enum
// value.
const FontFile kFontFiles[] = {
    {Face::Serif, "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf", "fonts-liberation"},
    {Face::SerifBold, "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf", "fonts-liberation"},
    {Face::Garamond, "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf", "fonts-ebgaramond"},
    {Face::GaramondBold, "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf", "fonts-ebgaramond"},
    {Face::GaramondItalic, "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf", "fonts-ebgaramond"},
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
};
constexpr int kFaceCount = int(sizeof(kFontFiles) / sizeof(kFontFiles[0]));

FT_Library gLibrary = nullptr;
cairo_font_face_t* gFaces[kFaceCount] = {};

}  // namespace

// Safe to repeat after a failure: faces already loaded are skipped, and the first missing file
// ends the call with its package named.
bool loadFonts(std::string& error)
{
    if (gLibrary == nullptr && FT_Init_FreeType(&gLibrary) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    for (int i = 0; i < kFaceCount; ++i) {
        if (gFaces[i] != nullptr)
            continue;
        FT_Face face = nullptr;
        if (FT_New_Face(gLibrary, kFontFiles[i].path, 0, &face) != 0) {
            error = std::string("cannot open font ") + kFontFiles[i].path + " (install the Debian package " +
                    kFontFiles[i].package + ")";
            return false;
        }
        // The cairo face keeps using the FreeType face, so that one must not be freed while the
        // table holds it.
        gFaces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    return true;
}

void useFont(cairo_t* cr, Face face, double size)
{
    // Without a successful loadFonts the entry is null and cairo falls back to its default face.
    cairo_set_font_face(cr, gFaces[int(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, outlines and advances scale smoothly instead of snapping to pixels.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Bearings lead from the text origin to the ink box. With bearing 2, width 40 and cx 100 the
    // origin is 78, so ink spans 80 to 120.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}

void baselineTextPath(cairo_t* cr, const std::string& text, double cx, double baseline)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres by advance, not ink, and leaves the baseline fixed whatever letters the text has.
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

namespace {

uint32_t hash3(int32_t x, int32_t y, uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative lattice coordinates hash as well. The later shifts
    // feed high bits into the low 16 that valueNoise uses.
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

}  // namespace

double valueNoise(double x, double y, uint32_t seed)
{
    // floor, unlike a cast, rounds down for negatives: -0.3 lies in cell -1 at fraction 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    auto v = [&](int dx, int dy) { return (hash3(ix + dx, iy + dy, seed) & 0xFFFF) / 65535.0; };
    const double a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
    const double b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
    return a + (b - a) * ty;
}

// octaves must be at least 1, or the final division is 0 / 0.
double fbm(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // A separate seed per octave gives each its own lattice values.
        sum += valueNoise(x, y, seed + uint32_t(i) * 101u) * amplitude;
        total += amplitude;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        amplitude *= 0.5;
    }
    // Dividing by the summed amplitudes, 0.96875 for five octaves, brings the result back to 0..1.
    return sum / total;
}

uint64_t Rng::next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

Picture downscale(const Picture& source, int width, int height)
{
    Picture out(width, height);
    const double sx = double(source.width) / width, sy = double(source.height) / height;
    for (int y = 0; y < height; ++y) {
        // Takes at least one source row even when enlarging. Reducing 10 rows to 4 averages groups
        // of 2, 3, 2 and 3.
        const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int yy = y0; yy < y1 && yy < source.height; ++yy)
                for (int xx = x0; xx < x1 && xx < source.width; ++xx) {
                    const uint32_t p = source.at(xx, yy);
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            // If no source pixel was reached the sums are zero, and this yields black instead of a
            // division by zero.
            n = std::max<uint64_t>(n, 1);
            out.at(x, y) = uint32_t((r + n / 2) / n) << 16 | uint32_t((g + n / 2) / n) << 8 | uint32_t((b + n / 2) / n);
        }
    }
    return out;
}

}  // namespace art
