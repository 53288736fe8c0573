// A piece's length as libvorbisfile reads it from the file: the game's own
// pieces in AudioDataTest; here what is not a whole Ogg Vorbis piece.
#include "platform/MusicLength.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string builtPiece()
{
    return std::string(TESSARK_TEST_DATA_OUT) + "/Audio/Music/the-meeting-place-30secs.ogg";
}

}  // namespace

TEST(MusicLength, WhatIsNotOggVorbisHasNoLength)
{
    ScratchFolder folder;
    const std::string whole = readFile(builtPiece());
    ASSERT_GT(whole.size(), 8192u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "this is not music at all\n"},
        {"wave.ogg", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
        {"page-only.ogg", whole.substr(0, 58)},  // the first page's head, cut short
        {"headers-only.ogg", whole.substr(0, 4096)},
    };
    for (const auto& c : cases) {
        writeFile(folder.file(c.name), c.bytes);
        EXPECT_EQ(MusicLength::ofFile(folder.file(c.name)), 0.0) << c.name;
    }
    EXPECT_EQ(MusicLength::ofFile(folder.file("missing.ogg")), 0.0);
    EXPECT_EQ(MusicLength::ofStream(nullptr), 0.0);
}

// A piece cut short lasts as long as what is left of it, which is what the
// mixer plays; the stream given stays open.
TEST(MusicLength, APieceCutShortLastsAsLongAsWhatIsLeft)
{
    const std::string whole = readFile(builtPiece());
    const std::string half = whole.substr(0, whole.size() / 2);
    SDL_RWops* stream = SDL_RWFromConstMem(half.data(), int(half.size()));
    ASSERT_NE(stream, nullptr);
    const double seconds = MusicLength::ofStream(stream);
    EXPECT_GT(seconds, 10.0);
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(SDL_RWseek(stream, 0, RW_SEEK_SET), 0) << "still open";
    SDL_RWclose(stream);
}
