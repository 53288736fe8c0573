// Opening a screen: the controller shows screen n over a dealt board (its
// backdrop, screen file, texts, buttons and sound), draws the frame, closes
// it and draws the frame again; and browsing the layout screen: the next
// layout dealt and drawn. On the built game data (TESSARK_BENCH_DATA or the
// build's own), with SDL's dummy video and audio drivers; and a full
// redraw of a dealt board with the display update, which means something
// in a real window: set TESSARK_BENCH_WINDOW=1 to run in one (under a
// desktop or Xvfb, on the game's lean display path).
#include "platform/AudioManager.h"
#include "app/Game.h"
#include "screens/Board.h"
#include "ui/CommandTarget.h"
#include "app/Player.h"
#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"
#include "screens/SplashScreen.h"
#include "files/Diagnostics.h"
#include "platform/Platform.h"
#include "files/resourcestrings.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The parts of a game, as the application owns them.
struct BenchParts {
    StructuredStorage bags;
    SpriteManager sprites{bags};
    Player player;
    CGame game{player, sprites};
};

// The game, once for every benchmark here.
CGame* game()
{
    static CGame* ready = [] {
        const char* window = std::getenv("TESSARK_BENCH_WINDOW");
        if (window != nullptr && window[0] == '1')
            Platform::chooseDisplayPath(false);
        else
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The game's own colour depth, so that a window's update costs what
        // it costs the game.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || SDL_SetVideoMode(1024, 768, 24, 0) == nullptr)
            return static_cast<CGame*>(nullptr);
        const char* given = std::getenv("TESSARK_BENCH_DATA");
        const std::string data = given ? given : TESSARK_BENCH_BUILT_DATA;
        TTF_Init();
        Diagnostics::Silence quiet;
        if (!resourcestrings_init((data + "/strings.dat").c_str()))
            return static_cast<CGame*>(nullptr);
        auto* parts = new BenchParts;
        Player& player = parts->player;
        player.setup().settings().dataDirectory = data;
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        CGame* made = &parts->game;
        made->audio().open(22050, 2, AUDIO_S16LSB, 1024);
        made->init(SDL_GetVideoSurface());
        made->newBoard();
        made->render();
        // The notice wraps a message of about the length the game sends.
        made->splashScreen()->setNotice("could not save your progress to "
                                        "/home/someone/.local/share/tessark/PlayerProfile.dat: the disk is full");
        return made;
    }();
    return ready;
}

bool show(CGame& g, int n)
{
    if (n == SplashScreen::kLayoutSelect)
        return g.request(request::LayoutSelect{});
    return g.request(request::ShowScreen{n});
}

void BM_OpenDrawAndCloseScreen(benchmark::State& state)
{
    CGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("no video or no game data");
        return;
    }
    const int n = int(state.range(0));
    Diagnostics::Silence quiet;
    for (auto _ : state) {
        if (!show(*g, n)) {
            state.SkipWithError("the screen did not open");
            break;
        }
        g->render();
        g->request(request::CloseScreenIfOpen{});
        g->tick();  // lets go of what the screen held
        g->render();
    }
}
BENCHMARK(BM_OpenDrawAndCloseScreen)
    ->DenseRange(0, 11)
    ->DenseRange(14, 21)
    ->Arg(SplashScreen::kNotice)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BrowseToTheNextLayout(benchmark::State& state)
{
    CGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("no video or no game data");
        return;
    }
    Diagnostics::Silence quiet;
    show(*g, SplashScreen::kLayoutSelect);
    g->render();
    for (auto _ : state) {
        g->command(Command::NextLayout);
        g->render();
    }
    g->request(request::CloseScreenIfOpen{});
}
BENCHMARK(BM_BrowseToTheNextLayout)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The game on a freshly dealt board with no screen open, its level clock
// counting; null (and the benchmark skipped) without video or data.
CGame* onANewBoard(benchmark::State& state)
{
    CGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("no video or no game data");
        return nullptr;
    }
    g->request(request::CloseScreenIfOpen{});
    g->newBoard();
    SDL_Delay(5);
    g->tick();
    return g;
}

// The menu opened (a tick later, as Escape does), drawn, a page turned and
// drawn, then closed and the board drawn again.
void BM_OpenMenuAndTurnAPage(benchmark::State& state)
{
    Diagnostics::Silence quiet;
    CGame* g = onANewBoard(state);
    if (g == nullptr)
        return;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    const SDL_Surface* screen = SDL_GetVideoSurface();
    click.button.x = Uint16((screen->w - 800) / 2 + 400);
    click.button.y = Uint16((screen->h - 600) / 2 + 103 + 24);  // Video
    for (auto _ : state) {
        if (!g->command(Command::ToggleMenu)) {
            state.SkipWithError("the menu did not open");
            break;
        }
        g->tick();
        g->render();
        g->mouseDown(click);
        g->render();
        g->command(Command::ToggleMenu);
        g->tick();
        g->render();
    }
}
BENCHMARK(BM_OpenMenuAndTurnAPage)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Everything on the play screen drawn again, as after a reshuffle or a
// change of colour depth: backdrop, every tile with its shadow, the panel,
// then the window updated (the display layer presents at the next pump of
// events, as in the game's frame loop).
void BM_FullRedrawOfADealtBoard(benchmark::State& state)
{
    Diagnostics::Silence quiet;
    CGame* g = onANewBoard(state);
    if (g == nullptr)
        return;
    g->render();
    SDL_PumpEvents();
    for (auto _ : state) {
        g->markWholeScreen();
        g->render();
        SDL_PumpEvents();
    }
}
BENCHMARK(BM_FullRedrawOfADealtBoard)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The tick after a pair is taken or put back: the board's pieces copied and
// handed to the solver's thread, the answer to the move before taken in.
// Against BM_IdleTick, what watching the board costs the frame loop; the
// search itself runs beside it.
void BM_TickAfterAMove(benchmark::State& state)
{
    Diagnostics::Silence quiet;
    CGame* g = onANewBoard(state);
    if (g == nullptr)
        return;
    Board& board = *g->board();
    BrickPos a, b;
    bool found = false;
    for (const auto& first : board.bricks())
        for (const auto& second : board.bricks())
            if (!found && first.tile->free() && second.tile->free() && first.pos != second.pos &&
                first.tile->match == second.tile->match) {
                a = first.pos;
                b = second.pos;
                found = true;
            }
    if (!found) {
        state.SkipWithError("no free pair");
        return;
    }
    g->settleBoardWatch();
    bool taken = false;
    for (auto _ : state) {
        state.PauseTiming();
        taken = taken ? !board.undo() : board.takePair(a, b);
        state.ResumeTiming();
        g->tick();
        state.PauseTiming();
        g->takeRequests();
        g->settleBoardWatch();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TickAfterAMove)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
