#include "files/VideoSettings.h"

#include "files/Diagnostics.h"

void VideoSettings::chooseFastestMode(const DisplayAbilities& abilities)
{
    fastest = 1;
    videoFlags |= kFullScreen;
    if (!abilities.known)
        return;
    if (abilities.colourKeyBlits && abilities.fills)
        videoFlags |= kHardwareSurface;
    if (hasFlag(kHardwareSurface)) {
        // A size no display has (from a damaged settings file) never fits,
        // and is kept away from the arithmetic.
        const bool sane = width > 0 && height > 0 && bitsPerPixel > 0 && width <= kLargestSide &&
                          height <= kLargestSide && bitsPerPixel <= kDeepestPixel;
        const uint64_t memory = uint64_t(abilities.videoKilobytes) * 1024u;
        // A pixel takes whole bytes: 15 bits are stored in two, as 16 are.
        const uint64_t pixelBytes = (uint64_t(bitsPerPixel) + 7) / 8;
        const uint64_t screenBytes = sane ? uint64_t(width) * uint64_t(height) * pixelBytes : 0;
        if (sane && memory > screenBytes)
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
