/*
 * Measures an Ogg Vorbis piece by letting libvorbisfile read an SDL stream through three small
 * callbacks. Measuring by path opens a stream, hands it to the stream version and closes it; a
 * failure on either way comes out as 0.
 */
#include "platform/MusicLength.h"

#include "platform/Platform.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>

namespace {

size_t readFrom(void* buffer, size_t size, size_t count, void* source)
{
    // The byte count must fit an int for SDL's stream. Size 0 is caught first, since the check
    // divides by it.
    if (size == 0 || count > size_t(INT_MAX) / size)
        return 0;
    const int read = SDL_RWread(static_cast<SDL_RWops*>(source), buffer, int(size), int(count));
    return read > 0 ? size_t(read) : 0;
}

int seekIn(void* source, ogg_int64_t offset, int whence)
{
    // SDL 1.2 streams seek by an int.
    if (offset < INT_MIN || offset > INT_MAX)
        return -1;
    return SDL_RWseek(static_cast<SDL_RWops*>(source), int(offset), whence) < 0 ? -1 : 0;
}

long tellOf(void* source)
{
    return long(SDL_RWtell(static_cast<SDL_RWops*>(source)));
}

}  // namespace

double MusicLength::ofFile(const std::string& path)
{
    SDL_RWops* stream = Platform::openStream(path, "rb");
    if (stream == nullptr)
        return 0.0;
    const double seconds = ofStream(stream);
    SDL_RWclose(stream);
    return seconds;
}

double MusicLength::ofStream(SDL_RWops* stream)
{
    if (stream == nullptr)
        return 0.0;
    // The stream stays ours: no close function.
    const ov_callbacks callbacks = {readFrom, seekIn, nullptr, tellOf};
    OggVorbis_File file;
    if (ov_open_callbacks(stream, &file, nullptr, 0, callbacks) != 0)
        return 0.0;
    // A stream that cannot seek gives no length (OV_EINVAL, below 0).
    const double seconds = ov_seekable(&file) ? ov_time_total(&file, -1) : 0.0;
    // Frees only the decoder's own state: with no close callback, the stream is still open for the
    // caller.
    ov_clear(&file);
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}
