// Where two screenshots differ: prints the centre of each patch of changed
// pixels, the largest first, one "x y" line each (at most `count`). The
// walk-through uses it to find the two tiles the hint marked.
//   markdiff BEFORE.png AFTER.png [COUNT] [MIN-PIXELS]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Patch {
    long pixels = 0;
    long sumX = 0;
    long sumY = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    std::vector<std::pair<int, int>> points;
};

// The two centres of a patch that is two marks run together (side by side,
// one above the other, or touching corner to corner): the best of a few
// two-way splits, each settled by moving every pixel to the nearer centre.
void splitInTwo(const Patch& p, double centres[2][2])
{
    const double l = p.left, r = p.right, t = p.top, b = p.bottom;
    const double starts[4][2][2] = {
        {{l + (r - l) / 4, (t + b) / 2}, {r - (r - l) / 4, (t + b) / 2}},
        {{(l + r) / 2, t + (b - t) / 4}, {(l + r) / 2, b - (b - t) / 4}},
        {{l + (r - l) / 4, t + (b - t) / 4}, {r - (r - l) / 4, b - (b - t) / 4}},
        {{r - (r - l) / 4, t + (b - t) / 4}, {l + (r - l) / 4, b - (b - t) / 4}},
    };
    double best = -1;
    for (const auto& start : starts) {
        double c[2][2] = {{start[0][0], start[0][1]}, {start[1][0], start[1][1]}};
        double spread = 0;
        for (int round = 0; round < 12; ++round) {
            double sum[2][2] = {{0, 0}, {0, 0}};
            long n[2] = {0, 0};
            spread = 0;
            for (const auto& [x, y] : p.points) {
                const double d0 = (x - c[0][0]) * (x - c[0][0]) + (y - c[0][1]) * (y - c[0][1]);
                const double d1 = (x - c[1][0]) * (x - c[1][0]) + (y - c[1][1]) * (y - c[1][1]);
                const int k = d1 < d0 ? 1 : 0;
                sum[k][0] += x;
                sum[k][1] += y;
                ++n[k];
                spread += std::min(d0, d1);
            }
            for (int k = 0; k < 2; ++k)
                if (n[k] > 0) {
                    c[k][0] = sum[k][0] / double(n[k]);
                    c[k][1] = sum[k][1] / double(n[k]);
                }
        }
        if (best < 0 || spread < best) {
            best = spread;
            for (int k = 0; k < 2; ++k)
                for (int j = 0; j < 2; ++j)
                    centres[k][j] = c[k][j];
        }
    }
}

uint32_t rgbAt(SDL_Surface* s, int x, int y)
{
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t value = 0;
    std::memcpy(&value, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

bool differs(uint32_t a, uint32_t b)
{
    int total = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        total += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return total > 48;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: markdiff BEFORE.png AFTER.png [COUNT] [MIN-PIXELS]\n");
        return 2;
    }
    const size_t count = argc > 3 ? size_t(std::atoi(argv[3])) : 2;
    const long minimum = argc > 4 ? std::atol(argv[4]) : 200;
    SDL_Surface* before = IMG_Load(argv[1]);
    SDL_Surface* after = IMG_Load(argv[2]);
    if (!before || !after || before->w != after->w || before->h != after->h) {
        std::fprintf(stderr, "markdiff: cannot read two pictures of one size\n");
        return 2;
    }
    const int w = before->w, h = before->h;
    std::vector<uint8_t> changed(size_t(w) * size_t(h), 0);
    SDL_LockSurface(before);
    SDL_LockSurface(after);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            changed[size_t(y) * size_t(w) + size_t(x)] = differs(rgbAt(before, x, y), rgbAt(after, x, y));
    SDL_UnlockSurface(before);
    SDL_UnlockSurface(after);

    // Patches of changed pixels, 8-connected, found by a flood fill.
    std::vector<Patch> patches;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (changed[size_t(start)] != 1)
            continue;
        Patch patch;
        stack.push_back(start);
        changed[size_t(start)] = 2;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            ++patch.pixels;
            patch.points.emplace_back(x, y);
            patch.sumX += x;
            patch.sumY += y;
            patch.left = std::min(patch.left, x);
            patch.right = std::max(patch.right, x);
            patch.top = std::min(patch.top, y);
            patch.bottom = std::max(patch.bottom, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (changed[size_t(next)] == 1) {
                        changed[size_t(next)] = 2;
                        stack.push_back(next);
                    }
                }
        }
        if (patch.pixels >= minimum)
            patches.push_back(patch);
    }
    std::sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.pixels > b.pixels; });
    // Two marked tiles that touch (side by side, one above the other, or
    // corner to corner) make one patch: its two parts are the two marks.
    if (count == 2 && patches.size() == 1) {
        double centres[2][2];
        splitInTwo(patches[0], centres);
        for (const auto& c : centres)
            std::printf("%d %d\n", int(c[0] + 0.5), int(c[1] + 0.5));
        return 0;
    }
    for (size_t i = 0; i < patches.size() && i < count; ++i)
        std::printf("%ld %ld\n", patches[i].sumX / patches[i].pixels, patches[i].sumY / patches[i].pixels);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    return patches.size() >= count ? 0 : 1;
}
