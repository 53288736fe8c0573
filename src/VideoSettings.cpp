/*
 * Derives the video mode flags and the windowed-mode permission from what SDL and the desktop
 * report.
 */
#include "VideoSettings.h"

#include "Util/Diagnostics.h"

void VideoSettings::chooseFastestMode()
{
    chooseFastestMode(SDL_GetVideoInfo());
}

void VideoSettings::chooseFastestMode(const SDL_VideoInfo* info)
{
    fastest = 1;
    videoFlags |= kFullScreen;
    if (info == nullptr)
        return;
    if (info->blit_hw_CC && info->blit_fill)
        videoFlags |= kHardwareSurface;
    if (hasFlag(kHardwareSurface)) {
        const uint64_t memory = uint64_t(info->video_mem) * 1024u;
        // Bytes for one screen: 800x600 at 16 bits takes 960000, so 1024 KB of video memory
        // (1048576 bytes) gives double buffering, while 900 KB (921600) drops the hardware surface
        // instead.
        const int64_t screenBytes = int64_t(width) * height * bitsPerPixel / 8;
        if (int64_t(memory) > screenBytes)
            videoFlags |= kDoubleBuffer;
        else
            clearFlag(kHardwareSurface);
    }
}

void VideoSettings::checkDesktopSize(int width, int height)
{
    windowedAllowed = 1;
    if (width < 1024 || height < 768) {
        Diagnostics::print("ERROR: Screen is (%dx%d), not allowing toggle to windowed mode\n", width, height);
        windowedAllowed = 0;
    }
}
