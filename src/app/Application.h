#pragma once
// Program entry: start-up, the frame loop and shutdown, in their fixed order.
// The application owns the game's parts (the bags, the sprites, the
// settings and folders, the player and the controller) and hands each the others it uses.

#include "app/Game.h"
#include "app/Player.h"
#include "files/PlayerSetup.h"
#include "files/StructuredStorage.h"
#include "platform/Graphics.h"
#include "ui/SpriteManager.h"

#include <string>

class InstanceLock;

class Application {
public:
    enum ExitStatus { kExitOk = 0, kExitBadCommandLine = 1, kExitNoVideoMode = 2 };

    // The whole program; returns the process's exit status. installedData
    // is where an installation puts the data folder, relative to the
    // program's folder; the game runs installed when it finds it there
    // (UserFolders), and from its build folder otherwise.
    static int main(int argc, char** argv, const std::string& installedData = std::string());

    Application() = default;
    ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The halves of main() around the frame loop, for a test that drives
    // the game in between. startup() gives null when the video mode could
    // not be set, and exits with status 1 on a bad command line; lock holds
    // the player's folder from then on, for as long as the caller keeps
    // it. shutdown() saves the player's files and closes SDL.
    SDL_Surface* startup(int argc, char** argv, InstanceLock& lock, const std::string& installedData = std::string());
    void shutdown();

    CGame& game() { return game_; }
    Player& player() { return player_; }

    // The three 32-character banner fields.
    static std::string bannerName(const char* version, const char* compileDate);
    static std::string bannerCentred(const std::string& title);
    // "Dec 15 2026" (the compiler's date) as "15.12.2026".
    static std::string buildDate(const char* compileDate);

private:
    // The installed game's folders, or today's beside the build.
    void _chooseFolders(const std::string& installedData);
    static void _printBanner();

    // In the order they are made: each part is given those above it.
    StructuredStorage bags_;
    SpriteManager sprites_{bags_};
    PlayerSetup setup_;
    Player player_{setup_};
    CGame game_{player_, sprites_};
    SDL_Surface* windowIcon_ = nullptr;
};
