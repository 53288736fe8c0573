/*
 * What one small screen update costs the whole process on SDL 1.2 (here the
 * sdl12-compat layer over SDL 2), with nothing else going on.
 *
 * Opens a 1024 x 768 window with the game's flags (a software surface, no
 * double buffer) and runs a loop shaped like the game's frame loop in play:
 * a frame every 41 ms that drains the events, then a wait on the X
 * connection until the next frame is due. Every so often a frame changes a
 * 120 x 30 rectangle where the panel's clock sits and hands just that
 * rectangle to SDL_UpdateRect, as the game's changed-rectangle list does.
 * After a warm-up it prints the CPU time of the whole process (every
 * thread) over a few windows, from getrusage and from the clock ticks in
 * /proc/self/stat, as a share of one core.
 *
 * Built by hand, outside the game's build:
 *   cc -O2 -Wall -o present_probe bench/present_probe.c \
 *      $(pkg-config --cflags --libs sdl x11)
 * bench/present.sh runs it under Xvfb with each display setting.
 *
 * --window-surface is a yardstick, not something the game does: it writes
 * the rectangle straight into SDL 2's window surface under the layer and
 * hands only that rectangle to SDL_UpdateWindowSurfaceRects, which on X11
 * puts just those pixels to the server. It shows what the clock would cost
 * if the layer presented part of the window. It needs the lean path
 * (SDL_RENDER_DRIVER=software, SDL_FRAMEBUFFER_ACCELERATION=0), a window
 * at its own size and a 32-bit screen, and it leaves the layer's texture
 * behind, so the next full present would show the old clock again.
 */

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

enum { kWidth = 1024, kHeight = 768, kFramePeriodMs = 41 };

typedef struct {
    double updatesPerSecond; /* 0: frames run but never update anything */
    int seconds;             /* length of one measuring window */
    int windows;
    int warmup;
    int bpp;
    int whole;               /* update the whole window instead of the rectangle */
    int frames;              /* 0: no frame loop at all, only the wait */
    int windowSurface;       /* present through SDL 2's window surface */
} Options;

static void usage(FILE* out)
{
    fprintf(out,
            "usage: present_probe [--rate N] [--seconds S] [--windows W] [--warmup S]\n"
            "                     [--bpp 24|32] [--whole] [--no-frames] [--window-surface]\n"
            "  --rate N      rectangle updates a second (default 1; 0: none)\n"
            "  --seconds S   length of one measuring window (default 10)\n"
            "  --windows W   how many windows (default 3)\n"
            "  --warmup S    seconds run before measuring (default 2)\n"
            "  --bpp B       the depth asked of SDL_SetVideoMode (default 32)\n"
            "  --whole       update the whole window instead of 120 x 30\n"
            "  --no-frames   no frames at all: only wait on the X connection\n"
            "  --window-surface  present the rectangle alone through SDL 2's window\n"
            "                surface, under the layer (a yardstick; see the source)\n");
}

static int parse(int argc, char** argv, Options* o)
{
    o->updatesPerSecond = 1;
    o->seconds = 10;
    o->windows = 3;
    o->warmup = 2;
    o->bpp = 32;
    o->whole = 0;
    o->frames = 1;
    o->windowSurface = 0;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : NULL;
        if (strcmp(a, "--help") == 0) {
            usage(stdout);
            exit(0);
        } else if (strcmp(a, "--whole") == 0) {
            o->whole = 1;
        } else if (strcmp(a, "--window-surface") == 0) {
            o->windowSurface = 1;
        } else if (strcmp(a, "--no-frames") == 0) {
            o->frames = 0;
        } else if (v != NULL && strcmp(a, "--rate") == 0) {
            o->updatesPerSecond = atof(v), ++i;
        } else if (v != NULL && strcmp(a, "--seconds") == 0) {
            o->seconds = atoi(v), ++i;
        } else if (v != NULL && strcmp(a, "--windows") == 0) {
            o->windows = atoi(v), ++i;
        } else if (v != NULL && strcmp(a, "--warmup") == 0) {
            o->warmup = atoi(v), ++i;
        } else if (v != NULL && strcmp(a, "--bpp") == 0) {
            o->bpp = atoi(v), ++i;
        } else {
            fprintf(stderr, "present_probe: unknown or incomplete option '%s'\n", a);
            usage(stderr);
            return 0;
        }
    }
    if (o->seconds < 1 || o->windows < 1 || o->warmup < 0 || o->updatesPerSecond < 0 ||
        (o->bpp != 24 && o->bpp != 32)) {
        fprintf(stderr, "present_probe: an option is out of range\n");
        return 0;
    }
    return 1;
}

/* Just enough of SDL 2 for --window-surface, found at run time in the
 * library the layer loaded. */
typedef struct { int x, y, w, h; } Rect2;
typedef struct { Uint32 flags; void* format; int w, h, pitch; void* pixels; } Surface2;
typedef struct {
    void* window;
    Surface2* (*getWindowSurface)(void* window);
    int (*updateWindowSurfaceRects)(void* window, const Rect2* rects, int count);
} Sdl2Window;

static int findSdl2Window(Sdl2Window* w)
{
    void* (*getWindow)(void) = (void* (*)(void))dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow");
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (getWindow == NULL || sdl2 == NULL)
        return 0;
    w->window = getWindow();
    w->getWindowSurface = (Surface2* (*)(void*))dlsym(sdl2, "SDL_GetWindowSurface");
    w->updateWindowSurfaceRects = (int (*)(void*, const Rect2*, int))dlsym(sdl2, "SDL_UpdateWindowSurfaceRects");
    return w->window != NULL && w->getWindowSurface != NULL && w->updateWindowSurfaceRects != NULL;
}

static int presentThroughWindowSurface(const Sdl2Window* w, const SDL_Surface* screen, const SDL_Rect* r)
{
    Surface2* surface = w->getWindowSurface(w->window);
    if (surface == NULL || surface->w < screen->w || surface->h < screen->h || surface->pitch < screen->w * 4)
        return 0;
    for (int y = r->y; y < r->y + r->h; ++y)
        memcpy((Uint8*)surface->pixels + y * surface->pitch + r->x * 4,
               (const Uint8*)screen->pixels + y * screen->pitch + r->x * 4, (size_t)r->w * 4);
    const Rect2 area = {r->x, r->y, r->w, r->h};
    return w->updateWindowSurfaceRects(w->window, &area, 1) == 0;
}

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* CPU of the whole process, threads that ended included, in seconds. */
static double rusageSeconds(void)
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/* utime + stime from /proc/self/stat, in clock ticks. */
static long statTicks(void)
{
    char line[1024];
    FILE* f = fopen("/proc/self/stat", "r");
    if (f == NULL)
        return -1;
    const size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = '\0';
    /* The name may hold spaces; the fields after it start at state (3rd). */
    const char* p = strrchr(line, ')');
    if (p == NULL)
        return -1;
    unsigned long utime = 0, stime = 0;
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return (long)(utime + stime);
}

/* Sleeps until the deadline or until the X server sends something, the
 * way the game waits between frames. */
static void waitForInput(Display* display, double untilMs)
{
    const double left = untilMs - nowMs();
    if (left <= 0)
        return;
    if (display == NULL) {
        SDL_Delay((Uint32)left);
        return;
    }
    if (XEventsQueued(display, QueuedAlready) > 0)
        return;
    XFlush(display);
    struct pollfd watch = {ConnectionNumber(display), POLLIN, 0};
    poll(&watch, 1, (int)(left + 0.999));
}

/* Paints something new into the clock's rectangle: a dark panel and a row
 * of bars that change with the count, so every update changes pixels. */
static void drawClock(SDL_Surface* screen, const SDL_Rect* area, unsigned count)
{
    SDL_Rect panel = *area;
    SDL_FillRect(screen, &panel, SDL_MapRGB(screen->format, 30, 24, 12));
    for (int digit = 0; digit < 5; ++digit) {
        const unsigned value = (count >> (digit * 2)) % 10;
        SDL_Rect bar = {(Sint16)(area->x + 6 + digit * 22), (Sint16)(area->y + 4), 16, (Uint16)(2 + value * 2)};
        SDL_FillRect(screen, &bar, SDL_MapRGB(screen->format, 220, 190, (Uint8)(value * 25)));
    }
}

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, &o))
        return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "present_probe: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(kWidth, kHeight, o.bpp, SDL_SWSURFACE);
    if (screen == NULL) {
        fprintf(stderr, "present_probe: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Sdl2Window sdl2 = {0};
    if (o.windowSurface && (screen->format->BitsPerPixel != 32 || !findSdl2Window(&sdl2))) {
        fprintf(stderr, "present_probe: --window-surface needs a 32-bit screen on the SDL 1.2 compatibility layer\n");
        SDL_Quit();
        return 1;
    }
    Display* display = NULL;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;

    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 40, 90, 60));
    SDL_UpdateRect(screen, 0, 0, 0, 0);

    const SDL_Rect clock = {kWidth - 120 - 24, 8, 120, 30};
    const double updateEveryMs = o.updatesPerSecond > 0 ? 1000.0 / o.updatesPerSecond : 0;
    const double start = nowMs();
    const double measureFrom = start + o.warmup * 1000.0;
    double nextFrame = start;
    double nextUpdate = start;
    unsigned updates = 0;

    int window = -1;
    double windowStart = 0, windowCpu = 0;
    long windowTicks = 0;
    unsigned windowUpdates = 0;
    double sumShare = 0;
    const long hz = sysconf(_SC_CLK_TCK);

    printf("present_probe: %dx%dx%d, %s%s, %.3g updates/s, %s; SDL_RENDER_DRIVER=%s SDL_FRAMEBUFFER_ACCELERATION=%s\n",
           kWidth, kHeight, screen->format->BitsPerPixel, o.whole ? "whole window" : "120x30 rectangle",
           o.windowSurface ? " through SDL 2's window surface" : "",
           o.updatesPerSecond, o.frames ? "a frame every 41 ms" : "no frames",
           getenv("SDL_RENDER_DRIVER") ? getenv("SDL_RENDER_DRIVER") : "(unset)",
           getenv("SDL_FRAMEBUFFER_ACCELERATION") ? getenv("SDL_FRAMEBUFFER_ACCELERATION") : "(unset)");
    fflush(stdout);

    for (;;) {
        const double now = nowMs();
        if (window < 0 && now >= measureFrom) {
            window = 0;
        }
        if (window >= 0 && (windowStart == 0 || now - windowStart >= o.seconds * 1000.0)) {
            const double cpu = rusageSeconds();
            const long ticks = statTicks();
            if (windowStart != 0) {
                const double wall = (now - windowStart) / 1000.0;
                const double share = 100.0 * (cpu - windowCpu) / wall;
                const double tickShare = 100.0 * (double)(ticks - windowTicks) / (double)hz / wall;
                printf("window %d: %.3f %% of a core (getrusage), %.2f %% (/proc/self/stat ticks), %u updates in %.1f s\n",
                       window + 1, share, tickShare, updates - windowUpdates, wall);
                fflush(stdout);
                sumShare += share;
                if (++window == o.windows)
                    break;
            }
            windowStart = now;
            windowCpu = cpu;
            windowTicks = ticks;
            windowUpdates = updates;
        }

        SDL_Event event;
        int quit = 0;
        while (SDL_PollEvent(&event))
            quit |= event.type == SDL_QUIT;
        if (quit)
            break;

        if (o.frames && now >= nextFrame) {
            nextFrame += kFramePeriodMs;
            if (nextFrame <= now)
                nextFrame = now + kFramePeriodMs;
            if (updateEveryMs > 0 && now >= nextUpdate) {
                nextUpdate += updateEveryMs;
                if (nextUpdate <= now)
                    nextUpdate = now + updateEveryMs;
                drawClock(screen, &clock, ++updates);
                if (o.whole) {
                    SDL_UpdateRect(screen, 0, 0, 0, 0);
                } else if (o.windowSurface) {
                    if (!presentThroughWindowSurface(&sdl2, screen, &clock)) {
                        fprintf(stderr, "present_probe: SDL 2's window surface cannot be used here\n");
                        break;
                    }
                } else {
                    SDL_UpdateRect(screen, clock.x, clock.y, clock.w, clock.h);
                }
            }
        }
        double until = o.frames ? nextFrame : now + 1000.0;
        const double windowEnd = windowStart != 0 ? windowStart + o.seconds * 1000.0 : measureFrom;
        if (windowEnd < until)
            until = windowEnd;
        waitForInput(display, until);
    }
    printf("mean: %.3f %% of a core over %d windows of %d s\n", sumShare / o.windows, o.windows, o.seconds);
    SDL_Quit();
    return 0;
}
