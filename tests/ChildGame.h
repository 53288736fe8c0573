#pragma once
// The game run as the program runs it, in a forked child of a test: its
// own folder with the built data mirrored in, its output in game.log, the
// dummy drivers, and a frame loop on a clock that never sleeps. For tests
// that need a whole game start, or a second one after the first has quit.
#include "app/Application.h"
#include "rules/ProgressRecord.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "files/SettingsFile.h"
#include "files/InstanceLock.h"
#include "rules/Random.h"
#include "files/VideoSettings.h"


#include "TestSupport.h"

#include <SDL.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace childgame {

constexpr const char* kSettingsName = "tessark.ini";

// A journey well into the game, on Normal: what the children's profile holds.
inline ProgressRecord journeyUnderWay()
{
    ProgressRecord record;
    record.score = 23456;
    record.bonus = 1200;
    record.stage = 3;
    record.level = 2;
    record.stagesWon = 3;
    record.reserved = 1;
    record.difficulty = 1;
    record.hints = 4;
    record.reshuffles = 2;
    return record;
}

// A settings file as the game writes it, with the data in ./Data and the
// profile beside it; `tweak` changes what it wants first.
inline bool writeSettings(const std::string& path, const std::function<void(VideoSettings&)>& tweak = nullptr)
{
    VideoSettings video;
    video.dataDirectory = "./Data";
    if (tweak)
        tweak(video);
    std::string saveGamePath = "./";
    bool effects = true;
    bool music = true;
    return SettingsFile::write(path, SettingsFile::Targets{video, saveGamePath, effects, music});
}

// The built data, mirrored: folders made, files linked, so that a case
// costs no copy of the bags. High scores, which the game may write, are a
// copy of their own.
inline std::string& mirrorSource()
{
    static std::string source;
    return source;
}
inline std::string& mirrorTarget()
{
    static std::string target;
    return target;
}
inline int mirrorEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    const std::string relative = path + mirrorSource().size();
    const std::string target = mirrorTarget() + relative;
    if (type == FTW_D)
        return mkdir(target.c_str(), 0755) == 0 || relative.empty() ? 0 : -1;
    return symlink(path, target.c_str());
}
inline void replaceWithCopy(const std::string& path)
{
    const std::string bytes = readFile(path);
    unlink(path.c_str());
    writeFile(path, bytes);
}
inline bool mirrorData(const std::string& builtData, const std::string& folder)
{
    mirrorSource() = builtData;
    mirrorTarget() = folder + "/Data";
    if (nftw(mirrorSource().c_str(), mirrorEntry, 16, FTW_PHYS) != 0)
        return false;
    replaceWithCopy(folder + "/Data/scores.dat");
    return true;
}

// The frame loop's own clock moved by its waits, so the loop never sleeps.
class SteppedClock : public LoopClock {
public:
    uint32_t now() override { return ms_; }
    void waitForInput(uint32_t ms) override { ms_ += ms; }

private:
    uint32_t ms_ = 1000;
};

// Runs the loop until it has run one more frame (the events queued before
// it handled on the way).
inline void frame(FrameLoop& loop)
{
    const uint32_t frames = loop.frameCount();
    for (int pass = 0; pass < 8 && loop.frameCount() == frames && !loop.quit(); ++pass)
        loop.iterate();
}

inline void click(const Point& at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = Uint16(at.x);
    event.button.y = Uint16(at.y);
    SDL_PushEvent(&event);
}

// In the child: output to game.log, a 60 s alarm against hangs, the
// folder as the working folder, the dummy drivers, then the start-up of
// `app` (made in the child, so nothing the parent did reaches it) with the
// deals seeded alike in every run. False when no video mode was set.
inline bool startInChild(Application& app, const std::string& folder)
{
    const int log = open((folder + "/game.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    alarm(60);  // a hang ends as SIGALRM
    if (chdir(folder.c_str()) != 0)
        _exit(100);
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
     char program[] = "./tessark";
    char* argv[] = {program, nullptr};
    // The child's lock on its folder lasts as long as the child.
    static InstanceLock lock;
    if (app.startup(1, argv, lock) == nullptr)
        return false;
    // The game seeds its deals and its music with the clock; every run
    // deals the same boards and plays the same pieces.
    app.game().random().seed(2026);
    return true;
}

// The game's own quit, the loop run out, and the shutdown that saves.
inline bool quitAndShutDown(Application& app, FrameLoop& loop)
{
    app.game().command(Command::Quit);
    for (int pass = 0; pass < 8 && !loop.quit(); ++pass)
        loop.iterate();
    if (!loop.quit())
        return false;
    loop.end();
    app.shutdown();
    return true;
}

}  // namespace childgame
