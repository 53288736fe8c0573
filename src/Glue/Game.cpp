#include "Glue/Game.h"

#include "AudioManager.h"
#include "EffectsManager.h"
#include "Glue/StructuredStorage.h"
#include "Player.h"
#include "Random.h"
#include "SpriteManager.h"

#include <cstdio>
#include <ctime>

CGame& CGame::instance()
{
    static CGame game;
    return game;
}

CGame::~CGame() = default;

bool CGame::dispatch(int code, void* p1, uint32_t p2)
{
    (void)p2;
    switch (code) {
    case MSG_INIT:
        return _initGame(static_cast<SDL_Surface*>(p1));
    case MSG_SHUTDOWN:
        return _shutdownGame();
    case MSG_TICK:
        return _tick();
    case MSG_RENDER:
        return _render();
    case MSG_MOUSE_MOVE:
        return p1 != nullptr && _mouseMove(*static_cast<const SDL_Event*>(p1));
    default:
        // MSG_STAGE_PASSED has no handler, and codes past MSG_QUIT are not
        // messages. Clicks, keys, screens and boards are answered by the
        // splash screen, menu, panel and board once the controller has them.
        return false;
    }
}

bool CGame::userEvent(const SDL_Event& event)
{
    (void)event;
    return false;
}

void CGame::markWholeScreen()
{
    if (dirtyRects_)
        dirtyRects_->setWholeScreen();
}

bool CGame::_initGame(SDL_Surface* screen)
{
    (void)screen;
    const std::string& dataDirectory = Player::instance().settings.dataDirectory;
    Random::instance().seed(uint32_t(std::time(nullptr)));
    StructuredStorage& bags = StructuredStorage::instance();
    bags.init(dataDirectory + "/ExpansionPack.bag");
    bags.init(dataDirectory + "/Data.bag");
    dirtyRects_ = std::make_unique<DirtyRectList>();
    dirtyRects_->setWholeScreen();
    clickSound_ = AudioManager::instance().loadSound(dataDirectory + "/Audio/MenuTick.ogg");
    return true;
}

bool CGame::_shutdownGame()
{
    SpriteManager::instance().releaseSprites();
    Player::instance().save();
    _releaseResources();
    boardActive_ = false;
    return true;
}

void CGame::_releaseResources()
{
    EffectsManager::instance().release();
    StructuredStorage::instance().release();
}

bool CGame::_tick()
{
    // Until a board is dealt only the splash screen would tick.
    return true;
}

bool CGame::_render()
{
    if (!dirtyRects_)
        return false;
    SpriteManager& sprites = SpriteManager::instance();
    if (!sprites.renderGroups(*dirtyRects_, 0, 3)) {
        std::printf("ERROR: rendering background layers\n");
        return false;
    }
    if (!sprites.renderGroups(*dirtyRects_, 4, 13)) {
        std::printf("ERROR: rendering game layers\n");
        return false;
    }
    EffectsManager::instance().render(*dirtyRects_);
    if (!sprites.renderGroups(*dirtyRects_, 14, 16)) {
        std::printf("ERROR: rendering UI/HUD layers\n");
        return false;
    }
    SDL_Surface* surface = SDL_GetVideoSurface();
    if (surface != nullptr && (surface->flags & SDL_DOUBLEBUF) != 0)
        SDL_Flip(surface);
    else if (surface != nullptr)
        dirtyRects_->flush();
    dirtyRects_->reset();
    return true;
}

bool CGame::_mouseMove(const SDL_Event& event)
{
    // Hover effects only follow real movement.
    return event.motion.xrel != 0 || event.motion.yrel != 0;
}

std::string CGame::_highScorePath() const
{
    return Player::instance().settings.dataDirectory + "\\" + "scores.dat";
}

bool CGame::loadHighScores(HighScores::Table& table) const
{
    return HighScores::load(_highScorePath(), table);
}

bool CGame::saveHighScores(const HighScores::Table& table) const
{
    return HighScores::save(_highScorePath(), table);
}
