// Times what a full-window update costs on the game's display path: opens
// a 1024 x 768 window the way the game does and updates all of it, again
// and again, changing a line of pixels each time.
//   tessark_window_update [accelerated 0|1] [updates]
// Prints the median and the mean in milliseconds.

#include "platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const bool accelerated = argc > 1 && std::atoi(argv[1]) != 0;
    const int updates = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    Platform::chooseDisplayPath(accelerated);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(1024, 768, 24, 0);
    if (screen == nullptr) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 90, 60));
    SDL_UpdateRect(screen, 0, 0, 0, 0);

    std::vector<double> ms;
    ms.reserve(size_t(updates));
    for (int i = 0; i < updates; ++i) {
        SDL_Rect line = {0, Sint16(i % 768), 1024, 1};
        SDL_FillRect(screen, &line, SDL_MapRGB(screen->format, Uint8(i), 200, 100));
        const auto start = std::chrono::steady_clock::now();
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        const auto stop = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    double total = 0;
    for (double m : ms)
        total += m;
    std::sort(ms.begin(), ms.end());
    std::printf("full-window update: median %.2f ms, mean %.2f ms over %d\n", ms[ms.size() / 2],
                total / double(ms.size()), updates);
    SDL_Quit();
    return 0;
}
