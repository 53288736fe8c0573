/*
 * Brings the program up, hands it to the frame loop and takes it down again. startup() fills in
 * one shared VideoSettings step by step, from the desktop size, the command line and the saved
 * settings, and then opens the window from it. The order matters: the folder lock decides whether
 * the player's files are read, and the display choices must be in place before SDL_SetVideoMode().
 * A null screen from startup() ends the process without the loop or shutdown().
 */
#include "app/Application.h"

#include "platform/AudioManager.h"
#include "app/FrameLoop.h"
#include "platform/FontCache.h"
#include "app/Game.h"
#include "app/Player.h"
#include "files/AtomicFile.h"
#include "platform/CrashReport.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "platform/DisplayLoss.h"
#include "platform/ExitSignals.h"
#include "files/InstanceLock.h"
#include "platform/Platform.h"
#include "files/resourcestrings.h"
#include "files/TimingTrace.h"
#include "platform/UserFolders.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr size_t kBannerWidth = 32;
const char kTitle[] = "Tessark";
const char kSubtitle[] = "A Druid's Journey";

}  // namespace

std::string Application::buildDate(const char* compileDate)
{
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char month[4] = {0, 0, 0, 0};
    int day = 0;
    int year = 0;
    // Text that does not hold a word and two numbers comes back unchanged. %3s stores at most
    // three letters, which leaves month's fourth byte for the terminator.
    if (std::sscanf(compileDate, "%3s %d %d", month, &day, &year) != 3)
        return compileDate;
    const char* found = std::strstr(kMonths, month);
    // The offset into kMonths divided by three: "Dec" is found at 33, giving 33 / 3 + 1 = 12. A
    // name not found gives 0.
    const int monthNumber = found ? int(found - kMonths) / 3 + 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", day, monthNumber, year);
    return text;
}

std::string Application::bannerName(const char* version, const char* compileDate)
{
    std::string name = std::string(kTitle) + version + " - Build " + buildDate(compileDate);
    // Pads or cuts to the field width. The title, " - Build " and a ten-character date take 7 + 9
    // + 10 = 26, which leaves six characters for the version.
    name.resize(kBannerWidth, ' ');
    return name;
}

std::string Application::bannerCentred(const std::string& title)
{
    // Cut first, so the unsigned subtraction below cannot wrap. "Tessark" has 7 characters: (32 -
    // 7) / 2 = 12 dashes go before it and 13 after.
    std::string text = title.substr(0, kBannerWidth);
    const size_t left = (kBannerWidth - text.size()) / 2;
    std::string field(kBannerWidth, '-');
    field.replace(left, text.size(), text);
    return field;
}

void Application::_printBanner()
{
    Diagnostics::print("VERSION INFO: \n%s\n%s\n%s\n\n", bannerName(TESSARK_VERSION, __DATE__).c_str(),
                bannerCentred(kTitle).c_str(), bannerCentred(kSubtitle).c_str());
}

// Runs before the settings are loaded. Without an installation only the string table is opened,
// from ./Data, and the setup keeps the folders it already has. A user folder that cannot be
// created is warned about and used all the same.
void Application::_chooseFolders(const std::string& installedData)
{
    const UserFolders::Choice folders = UserFolders::forThisProgram(installedData);
    if (!folders.installed) {
        resourcestrings_init("./Data/strings.dat");
        return;
    }
    if (!FileSystem::makeFolders(folders.userFolder))
        Diagnostics::print("WARNING: could not create the folder %s for the player's files\n",
                           folders.userFolder.c_str());
    Diagnostics::print("Installed: data in %s, the player's files in %s\n", folders.dataFolder.c_str(),
                       folders.userFolder.c_str());
    player_.setup().useInstalledFolders(folders.dataFolder, folders.userFolder);
    resourcestrings_init((folders.dataFolder + "/strings.dat").c_str());
}

SDL_Surface* Application::startup(int argc, char** argv, InstanceLock& lock, const std::string& installedData)
{
    TimingTrace::mark("main");
    _printBanner();
    _chooseFolders(installedData);
    CGame& game = game_;
    Player& player = player_;
    VideoSettings& video = player.setup().settings();

    int desktopWidth = 0;
    int desktopHeight = 0;
    // Allowed unless checkDesktopSize() finds the desktop too small, so a size that cannot be read
    // does not forbid windowed mode.
    video.windowedAllowed = 1;
    if (Platform::displaySize(desktopWidth, desktopHeight))
        video.checkDesktopSize(desktopWidth, desktopHeight);

    // SDL_INIT_NOPARACHUTE keeps SDL from catching fatal signals itself. A failure is only
    // printed, and startup goes on.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0)
        Diagnostics::print("Couldn't initialize SDL: %s\n", SDL_GetError());
    video.display = Platform::displayAbilities();

    if (player.setup().loadSettings(argc, argv) == Player::LoadResult::BadCommandLine)
        std::exit(kExitBadCommandLine);
    // One game a player's folder: a second start shows why it cannot play
    // and neither reads nor writes the player's files.
    const InstanceLock::Result locked = lock.acquire(player.setup().saveGamePath());
    if (locked == InstanceLock::Result::HeldByAnother) {
        game.anotherGameHoldsTheFolder(player.setup().saveGamePath());
    } else {
        // What a save killed mid-write left behind; no other game writes here.
        if (locked == InstanceLock::Result::Held)
            AtomicFile::removeLeftovers(player.setup().saveGamePath());
        // Runs for every lock result but HeldByAnother, while removing leftovers needs the lock to
        // be really held.
        player.loadProfile();
        game.loadRecords();
    }
    TimingTrace::mark("settings read");
    // From here a crash leaves its report beside the player's profile.
    CrashReport::install(player.setup().saveGamePath(),
                         std::string(kTitle) + " " + TESSARK_VERSION + " - Build " + buildDate(__DATE__));
    Platform::chooseDisplayPath(video.acceleratedDisplay != 0);
    const int windowScale = video.windowScale != 0 ? video.windowScale
                                                   : Platform::automaticWindowScale(desktopWidth, desktopHeight,
                                                                                    video.width, video.height);
    Platform::chooseWindowScale(windowScale);
    if (Platform::chooseScaleMethod(video.hasFlag(VideoSettings::kFullScreen))) {
        // Read by the layer as the video starts, which it did above (the
        // settings file needs it): once more, before any window is open.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            Diagnostics::print("Couldn't initialize SDL: %s\n", SDL_GetError());
    }
    // Read back to see which scale won: when the variable differs from the number chosen above,
    // the value in the environment is the one reported.
    const std::string scaleInForce = FileSystem::environment("SDL12COMPAT_WINDOW_SCALING");
    if (scaleInForce == std::to_string(windowScale))
        Diagnostics::print("Window scale %d%s\n", windowScale, video.windowScale == 0 ? " (automatic)" : "");
    else
        Diagnostics::print("Window scale %s (from SDL12COMPAT_WINDOW_SCALING)\n", scaleInForce.c_str());

    const std::string caption = resourcestrings_get(313);
    SDL_WM_SetCaption(caption.c_str(), "quillmoor");

    if (SDL_RWops* stream = Platform::openStream(video.dataDirectory + "/32_4.bmp", "rb")) {
        // The 1 makes SDL close the stream. The icon is set before SDL_SetVideoMode(), as SDL 1.2
        // requires, and the surface stays owned here until shutdown().
        windowIcon_ = SDL_LoadBMP_RW(stream, 1);
        if (windowIcon_ != nullptr)
            SDL_WM_SetIcon(windowIcon_, nullptr);
    }

    Diagnostics::print("Trying to set screen to %dx%dx%d\n\t VideoFlags = %08X\n", video.width, video.height,
                video.bitsPerPixel, video.videoFlags);
    SDL_Surface* screen = SDL_SetVideoMode(video.width, video.height, video.bitsPerPixel, video.videoFlags);
    if (screen == nullptr) {
        Diagnostics::print("Couldn't set %dx%d video mode: %s\n", video.width, video.height, SDL_GetError());
        return nullptr;
    }
    TimingTrace::mark("video mode set");
    // From here a lost display, a hang-up or a quit signal saves as a quit does.
    // What the game keeps when the display goes away under it.
    DisplayLoss::watch([this] { game_.saveForExit(); });
    ExitSignals::watch();
    // The lines below read the surface, not videoFlags, because SDL may grant a different mode
    // from the one asked for.
    Diagnostics::print("Screen is at %d bits per pixel\nScreen is in ", screen->format->BitsPerPixel);
    Diagnostics::print((screen->flags & SDL_HWSURFACE) ? "video memory\n" : "system memory\n");
    Diagnostics::print((screen->flags & SDL_DOUBLEBUF) ? "Screen has double-buffering enabled\n"
                                                : "Screen is NOT double-buffering\n");
    FontCache::startUp();
    // Without a sound device the game runs silently.
    game.audio().open(22050, 2, AUDIO_S16LSB, 1024);
    TimingTrace::mark("audio open");
    Diagnostics::print("SDL_ShowCurser now is = %d\n", SDL_ShowCursor(-1));
    game.init(screen);
    TimingTrace::mark("controller ready");
    return screen;
}

// The icon, the audio and the fonts go before SDL_Quit(), and the string table outlives the game's
// own shutdown. The icon pointer is cleared so a second call cannot free it twice.
void Application::shutdown()
{
    if (windowIcon_ != nullptr) {
        SDL_FreeSurface(windowIcon_);
        windowIcon_ = nullptr;
    }
    game_.shutdown();
    game_.audio().close();
    FontCache::shutDown();
    SDL_Quit();
    resourcestrings_destroy();
}

int Application::main(int argc, char** argv, const std::string& installedData)
{
    // Lines go out as they are printed, so a crash or a kill loses none.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Declared before the application, so it is destroyed after it and the folder stays locked
    // until the player's objects are gone.
    InstanceLock lock;
    // Large enough that it lives on the heap rather than on main's stack.
    const auto application = std::make_unique<Application>();
    if (application->startup(argc, argv, lock, installedData) == nullptr)
        std::exit(kExitNoVideoMode);
    FrameLoop loop(application->game());
    loop.run();
    application->shutdown();
    return kExitOk;
}
