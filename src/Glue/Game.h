#pragma once
// The game controller: owns the screen objects, takes every event the frame
// loop hands it, and ticks and draws each frame.

#include "DirtyRectList.h"
#include "Glue/GameMessage.h"
#include "HighScores.h"
#include "Util/Timer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

class CGame {
public:
    static CGame& instance();
    virtual ~CGame();

    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    bool dispatch(int code, void* p1 = nullptr, uint32_t p2 = 0);
    bool userEvent(const SDL_Event& event);
    void markWholeScreen();

    DirtyRectList* dirtyRects() const { return dirtyRects_.get(); }
    SDL_Surface* screen() const { return dirtyRects_ ? SDL_GetVideoSurface() : nullptr; }
    bool boardActive() const { return boardActive_; }

    // scores.dat in the data directory.
    bool loadHighScores(HighScores::Table& table) const;
    bool saveHighScores(const HighScores::Table& table) const;

protected:
    CGame() = default;

private:
    bool _initGame(SDL_Surface* screen);
    bool _shutdownGame();
    void _releaseResources();
    bool _tick();
    bool _render();
    bool _mouseMove(const SDL_Event& event);
    std::string _highScorePath() const;

    std::unique_ptr<DirtyRectList> dirtyRects_;
    bool boardActive_ = false;
    bool menuOpenRequest_ = false;
    bool noHintsRequest_ = false;
    bool noShufflesRequest_ = false;
    uint32_t hintCountdown_ = 0;
    int32_t clickSound_ = -1;
    Timer levelEndTimer_;
};
