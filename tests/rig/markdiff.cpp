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
#include <vector>

namespace {

struct Patch {
    long pixels = 0;
    long sumX = 0;
    long sumY = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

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
    // Two marked tiles side by side (or one above the other) make one
    // patch twice as long as it is high (or the other way round): its
    // halves are the two marks.
    if (count == 2 && patches.size() == 1) {
        const Patch p = patches[0];
        const int pw = p.right - p.left + 1, ph = p.bottom - p.top + 1;
        if (pw > ph * 5 / 4)
            std::printf("%d %d\n%d %d\n", p.left + pw / 4, (p.top + p.bottom) / 2, p.right - pw / 4,
                        (p.top + p.bottom) / 2);
        else
            std::printf("%d %d\n%d %d\n", (p.left + p.right) / 2, p.top + ph / 4, (p.left + p.right) / 2,
                        p.bottom - ph / 4);
        return 0;
    }
    for (size_t i = 0; i < patches.size() && i < count; ++i)
        std::printf("%ld %ld\n", patches[i].sumX / patches[i].pixels, patches[i].sumY / patches[i].pixels);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    return patches.size() >= count ? 0 : 1;
}
