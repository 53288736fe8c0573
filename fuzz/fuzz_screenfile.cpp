// A screen description file read into a billboard, on SDL's dummy display:
// its pictures come from a small bag made here, its text lines render in
// the game's font with texts from a string table made here, and a built
// billboard is drawn, ticked, hovered and clicked once. Every picture the
// file loads goes back to the sprite manager after each input.
#include "FuzzSupport.h"

#include "ui/Billboard.h"
#include "ui/BillboardFactory.h"
#include "ui/DirtyRectList.h"
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "rules/Journey.h"
#include "ui/SpriteManager.h"
#include "ui/TextLabel.h"
#include "files/StringFileWriter.h"
#include "files/resourcestrings.h"

#include "ImageWriter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

namespace {

// Every picture a screen file can name, as the bags store it, and its size:
// button strips hold three frames of the button's height.
struct Picture {
    const char* name;
    int width;
    int height;
};

const Picture kPictures[] = {
    {"Pics\\A.PNG", 20, 10},
    {"Splash\\Help_FreeTiles.PNG", 24, 16},
    {"Menu\\ButtonLeft.PNG", 16, 48},
    {"Menu\\ButtonRight.PNG", 16, 48},
    {"Menu\\ButtonMiddle.PNG", 16, 48},
    {"Menu\\small_back_00.PNG", 16, 48},
    {"Menu\\small_forward_00.PNG", 16, 48},
    {"Menu\\Quit_Button_00.PNG", 16, 48},
    {"Menu\\Continue.PNG", 16, 48},
    {"Menu\\NewGame.PNG", 16, 48},
    {"Menu\\Single.PNG", 16, 48},
    {"Menu\\Easy.PNG", 16, 48},
    {"Menu\\Medium.PNG", 16, 48},
    {"Menu\\Hard.PNG", 16, 48},
    {"Menu\\menubuttons.PNG", 32, 48},
    {"Splash\\Splash_BGSelected_00.PNG", 16, 12},
};

// The harness's bags and sprites, alive from the first input to the last.
SpriteManager& sprites()
{
    static StructuredStorage bags;
    static SpriteManager manager(bags);
    return manager;
}

bool setUp()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(1024, 768, 32, 0) == nullptr || TTF_Init() != 0)
        return false;

    const std::string& folder = fuzz::scratchFolder();
    BagWriter bag;
    for (const Picture& p : kPictures)
        bag.add(p.name, ImageWriter::png(ImageWriter::Picture(p.width, p.height, 0x406080)));
    for (int n = 0; n < 13; ++n) {
        const std::string name = std::string("Menu\\bgthumb_") + (n < 10 ? "0" : "") + std::to_string(n) + ".PNG";
        bag.add(name, ImageWriter::png(ImageWriter::Picture(16, 12, 0x305030)));
    }
    bag.add("Splash\\Splash_BGLocked_00.JPG", ImageWriter::jpeg(ImageWriter::Picture(16, 12, 0x202020)));
    if (!bag.write(folder + "/Data.bag") || !sprites().bags().init(folder + "/Data.bag"))
        return false;

    StringFileWriter strings;
    for (const auto& key : resourcestrings_textKeys())
        strings.add(key.second, key.first);
    strings.add(104, "Start");
    strings.add(RESOURCESTRINGS_MISSING_KEY_ID, "missing");
    if (!strings.writeTo(folder + "/strings.dat") || !resourcestrings_init((folder + "/strings.dat").c_str()))
        return false;

    // The game's font, where the screen files look for it.
    if (mkdir((folder + "/Fonts").c_str(), 0700) != 0)
        return false;
#ifdef TESSARK_FUZZ_FONT
    if (symlink(TESSARK_FUZZ_FONT, (folder + "/Fonts/times.ttf").c_str()) != 0)
        return false;
#endif
    return true;
}

TextLabel& captionFont()
{
    static TextLabel font(fuzz::scratchFolder() + "/Fonts/times.ttf", 24);
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    if (!setUp()) {
        std::fprintf(stderr, "fuzz: no dummy display, bag or font: %s\n", SDL_GetError());
        std::abort();
    }
    captionFont();
    fuzz::quiet().forget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("screen.txt", data, size);
    {
        const BillboardContext context{sprites(), fuzz::scratchFolder() + "/Fonts/", Journey::kStages};
        auto billboard = BillboardFactory::createBillboard(path, Point(112, 84), &captionFont(), nullptr, context);
        if (billboard) {
            DirtyRectList screen;
            screen.setWholeScreen();
            billboard->render(screen);
            billboard->tick(screen);
            billboard->hover(200, 200);
            billboard->click(200, 200);
            billboard->clearSelection();
        }
    }
    sprites().releaseSprites();
    fuzz::quiet().forget();
    return 0;
}
