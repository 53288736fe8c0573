#pragma once
// A small set of game pictures made for the board's tests: plain tiles in a
// colour per picture number, overlays with enough frames, and shadows, packed
// into a bag of their own. Nothing here depends on the shipped art.

#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "ui/SpriteManager.h"
#include "files/VideoSettings.h"

#include "ImageWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

namespace boardtest {

constexpr int kTileW = 36;
constexpr int kTileH = 46;

inline uint32_t tileColour(int picture)
{
    // Never pure red, the tiles' see-through colour.
    return 0x204060u + uint32_t(picture) * 0x030507u;
}

inline std::string png(int w, int h, uint32_t colour)
{
    return ImageWriter::png(ImageWriter::Picture(w, h, colour));
}

// Writes Data.bag into `folder` with `pictures` tile pictures per variant,
// and whatever `more` adds.
inline std::string makeTestBag(const ScratchFolder& folder, int pictures = 42, int skipPicture = -1,
                               const std::function<void(BagWriter&)>& more = nullptr)
{
    BagWriter writer;
    for (const char* set : {"Gold", "Silver", "Bronze"})
        for (int p = 0; p < pictures; ++p) {
            if (p == skipPicture)
                continue;
            char name[64];
            std::snprintf(name, sizeof name, "Tiles\\%s\\Tile_%s_%02d.PNG", set, set, p);
            writer.add(name, png(kTileW, kTileH, tileColour(p)));
        }
    writer.add("Tiles\\Tile_Hover_00.PNG", png(kTileH, kTileH * 8, 0xE0E0A0));
    writer.add("Tiles\\Tile_Hint_00.PNG", png(kTileW, kTileH, 0x2040E0));
    writer.add("Tiles\\Tile_Select_00.PNG", png(kTileH, kTileH * 6, 0xE0C020));
    const char* shadows[][2] = {{"Normal", "00"},     {"Spiral", "05"},   {"CrossGreen", "03"},
                                {"CrossOrange", "02"}, {"CrossRed", "04"}, {"CrossBlue", "01"}};
    for (const auto& kind : shadows) {
        const std::string stem = std::string("Tiles\\DropShadow\\Drop_") + kind[0];
        writer.add(stem + "Top_" + kind[1] + ".PNG", png(kTileW, 6, 0x101010));
        writer.add(stem + "Side_" + kind[1] + ".PNG", png(6, kTileH, 0x101010));
    }
    for (const char* backdrop : {"Backdrop_01_SummerKnot", "Backdrop_02_SummerCenterPiece"})
        writer.add(std::string("Backgrounds\\") + backdrop + ".JPG",
                   ImageWriter::jpeg(ImageWriter::Picture(1024, 600, 0x305030)));
    if (more)
        more(writer);
    const std::string path = folder.file("Data.bag");
    EXPECT_TRUE(writer.write(path)) << writer.error();
    return path;
}

// A video mode, the test bag open, the tileset loaded.
class BoardWithPictures : public DummyScreenTest {
protected:

    void SetUp() override
    {
        testing::internal::CaptureStdout();
        bags.init(makeTestBag(folder));
        loaded = tileset.load(settings);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
    }

    ScratchFolder folder;
    VideoSettings settings;
    Tileset tileset{sprites};
    bool loaded = false;
};

}  // namespace boardtest
