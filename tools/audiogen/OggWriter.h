#pragma once
// Writes a track as an Ogg Vorbis file with libvorbisenc. The stream's
// serial number is given, not random, so the same samples always give the
// same bytes.

#include "Dsp.h"

#include <string>

namespace audiogen {

// quality: libvorbis's scale, -0.1 .. 1.0. The file appears complete or
// not at all: it is written beside the target and renamed. On failure
// error says why.
bool writeOgg(const std::string& path, const Track& track, double quality, int serial, const std::string& title,
              std::string& error);

// The same samples as a 16-bit PCM WAV file, for inspection.
bool writeWav(const std::string& path, const Track& track, std::string& error);

// The number of bytes of a file, -1 when it cannot be read.
long fileSize(const std::string& path);

}  // namespace audiogen
