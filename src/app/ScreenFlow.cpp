#include "app/ScreenFlow.h"

#include "app/LevelFlow.h"
#include "app/Player.h"
#include "app/PlayerFolder.h"
#include "platform/Graphics.h"
#include "screens/Menu.h"
#include "screens/SplashScreen.h"
#include "ui/Billboard.h"
#include "ui/Button.h"
#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "files/resourcestrings.h"

static_assert(ScreenFlow::kQuestionScreen == SplashScreen::kQuestion, "the question is one screen");

// ------------------------------------------------------------------ screens

bool ScreenFlow::showScreen(int screen)
{
    if (!splashScreen_ || !dirtyRects_)
        return false;
    closeScreenIfOpen();
    // A game that found its folder taken shows nothing but that news.
    if (folder_.locked() && screen != SplashScreen::kNotice) {
        _openNotice(folder_.noticeWaiting());
        return true;
    }
    if (screen == SplashScreen::kLayoutSelect)
        splashScreen_->showLayoutChoice(level_.chosenLayout());
    if (!splashScreen_->start(*dirtyRects_, screen))
        return false;
    player_.pauseClock();
    splashScreen_->enable();
    return true;
}

bool ScreenFlow::closeScreenIfOpen()
{
    if (!splashScreen_ || !splashScreen_->active())
        return false;
    _clearBehindScreen();
    splashScreen_->end();
    splashScreen_->disable();
    player_.resumeClock();
    if (folder_.locked())
        _quit();
    return true;
}

bool ScreenFlow::showHighScores(request::HighScoresFrom from)
{
    if (!showScreen(SplashScreen::kHighScores) || openScreen() != SplashScreen::kHighScores)
        return false;
    highScoresFrom_ = from;
    return true;
}

bool ScreenFlow::leaveHighScores()
{
    const request::HighScoresFrom from = highScoresFrom_;
    highScoresFrom_ = request::HighScoresFrom::Elsewhere;
    if (openScreen() != SplashScreen::kHighScores)
        return closeScreenIfOpen();
    closeScreenIfOpen();
    switch (from) {
    case request::HighScoresFrom::GamePage:
        // Back where the player asked for the table, as if it had never
        // left: the menu on its Game page, the level's clock still paused.
        if (menu_) {
            menu_->openOn(MenuLayout::kGame);
            menuOpenRequest_ = true;
            menu_->requestRedraw();
        }
        return true;
    case request::HighScoresFrom::JourneyEnd:
        // The journey's last screen led here; its close starts afresh.
        return level_.resetJourney();
    case request::HighScoresFrom::Elsewhere:
        break;
    }
    return true;
}

int ScreenFlow::openScreen() const
{
    return splashScreen_ && splashScreen_->active() ? splashScreen_->screenId() : -1;
}

bool ScreenFlow::overBoard() const
{
    return (splashScreen_ && splashScreen_->active()) || (menu_ && menu_->active()) || menuOpenRequest_;
}

// The place of a screen that goes is drawn again: by the board when there
// is one; before the first deal nothing else would cover it, so it goes black.
void ScreenFlow::_clearBehindScreen()
{
    SDL_Rect area = splashScreen_->rect();
    dirtyRects_->add(area);
    SDL_Surface* surface = SDL_GetVideoSurface();
    if (!level_.boardDealt() && surface != nullptr)
        SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, 0, 0, 0));
}

void ScreenFlow::_openNotice(const std::string& text)
{
    splashScreen_->setNotice(text);
    showScreen(SplashScreen::kNotice);
}

void ScreenFlow::showNoticeIfDue()
{
    if (folder_.noticeWaiting().empty() || folder_.locked() || openScreen() != -1 || (menu_ && menu_->active()) ||
        menuOpenRequest_ || level_.levelEnding())
        return;
    _openNotice(folder_.takeNotice());
}

bool ScreenFlow::dueAtNextTick() const
{
    return menuOpenRequest_ || noHintsRequest_ || noShufflesRequest_ || noMovesRequest_ >= 0 ||
           !folder_.noticeWaiting().empty();
}

void ScreenFlow::showPopupAsked()
{
    if (noHintsRequest_) {
        noHintsRequest_ = false;
        showScreen(SplashScreen::kNoHints);
    } else if (noShufflesRequest_) {
        noShufflesRequest_ = false;
        showScreen(SplashScreen::kNoShuffles);
    } else if (noMovesRequest_ >= 0) {
        const int screen = noMovesRequest_;
        noMovesRequest_ = -1;
        if (!level_.levelEnding() && level_.boardDealt())
            showScreen(screen);
    }
}

// A quit while a level's result is up keeps what the screen promised: the
// level completed stays completed, and a finished journey starts afresh
// (its score is in the high-score table already).
void ScreenFlow::settleBeforeQuit()
{
    Player& player = player_;
    switch (openScreen()) {
    case SplashScreen::kLevelCompleted:
        player.resetLevelCounters();
        player.advanceLevel();
        break;
    case SplashScreen::kJourneyWon:
    case SplashScreen::kGameCompleted:
        player.resetJourney();
        break;
    case SplashScreen::kHighScores:
        // The table the journey's end showed: that journey is over.
        if (highScoresFrom_ == request::HighScoresFrom::JourneyEnd)
            player.resetJourney();
        break;
    default:
        break;
    }
}

bool ScreenFlow::pageAction(Command code)
{
    if (!splashScreen_ || !splashScreen_->active())
        return false;
    static const SplashScreen::PageAction kActions[] = {SplashScreen::PageAction::Start,
                                                        SplashScreen::PageAction::Previous,
                                                        SplashScreen::PageAction::Next, SplashScreen::PageAction::Close};
    return splashScreen_->pageAction(kActions[int(code) - int(Command::ScreenStart)]);
}

void ScreenFlow::_quit()
{
    game_.request(request::Quit{});
}

// ----------------------------------------------------------------- the menu

bool ScreenFlow::toggleMenu()
{
    // Before a level has been played there is nothing for the menu to pause.
    Player& player = player_;
    if (!menu_ || player.levelClock().elapsed() == 0 || level_.levelEnding())
        return false;
    if (menu_->active()) {
        menu_->disable();
        player.resumeClock();
        menu_->requestRedraw();
    } else {
        menuOpenRequest_ = true;
        menu_->requestRedraw();
    }
    return true;
}

bool ScreenFlow::takeMenuRequest()
{
    if (!menuOpenRequest_)
        return false;
    menuOpenRequest_ = false;
    return true;
}

// ------------------------------------------------------------------ choices

bool ScreenFlow::startPlay()
{
    if (openScreen() == SplashScreen::kLayoutSelect) {
        player_.startLevel();
        folder_.records().singleStarted(level_.chosenLayout());
        level_.singleBoardChosen();
    }
    player_.resumeClock();
    closeScreenIfOpen();
    return true;
}

bool ScreenFlow::gameSelect()
{
    level_.keepBoardForLater();
    return showScreen(SplashScreen::kGameSelect);
}

bool ScreenFlow::play()
{
    Player& player = player_;
    const ProgressRecord& record = player.currentRecord();
    if (record.stage == 0 && record.level == 0) {
        // A journey whose first level is under way goes on as it is: the
        // difficulty is asked only of a journey not yet begun.
        if (player.mode() == MODE_JOURNEY && level_.resumeSavedBoard())
            return true;
        if (player.mode() == MODE_JOURNEY && level_.journeyLevelInPlay())
            return level_.startBoard();
        return showScreen(SplashScreen::kDifficultySelect);
    }
    if (player.mode() != MODE_SINGLE)
        return level_.startBoard();
    return showScreen(SplashScreen::kDifficultySelect);
}

bool ScreenFlow::backgroundSelect()
{
    level_.startBoard();
    player_.pauseClock();
    return _showBackgroundChoice();
}

bool ScreenFlow::_showBackgroundChoice()
{
    if (!showScreen(SplashScreen::kBackgroundSelect))
        return false;
    // The background in hand shows as chosen.
    if (Billboard* choices = splashScreen_->billboard())
        for (size_t i = 0; i < choices->buttonCount(); ++i)
            if (choices->button(i).command() == backgroundCommand(level_.chosenBackground()))
                choices->button(i).setState(Button::kSelected);
    return true;
}

bool ScreenFlow::chooseMode(Command code)
{
    Player& player = player_;
    level_.leaveSingleBoard();
    if (code == Command::ModeSingle) {
        // The journey level in hand is given up for the Single game (its
        // banks go back to the level's start), and its saved board with it.
        level_.leaveJourneyLevel();
        player.setMode(MODE_SINGLE);
        // The Single board left unfinished is offered first; declined, it
        // stays kept until another board is dealt in its place.
        if (level_.singleBoardKept())
            return _ask(Question::ResumeSingle, kResumeSingleText);
        return play();
    }
    if (code == Command::ModeContinue) {
        player.setMode(MODE_JOURNEY);
        return play();
    }
    player.setMode(MODE_NEW_JOURNEY);
    level_.beginNewJourney();
    return play();
}

bool ScreenFlow::chooseBackground(int n)
{
    if (n < 0 || n > player_.backgroundCount())
        return false;
    if (splashScreen_)
        splashScreen_->clearSelection();
    level_.chooseBackground(n);
    return true;
}

bool ScreenFlow::chooseDifficulty(int difficulty)
{
    Player& player = player_;
    player.setDifficulty(difficulty);
    if (player.mode() != MODE_SINGLE) {
        const bool started = level_.startBoard();
        folder_.saveProgress();
        return started;
    }
    // The board is dealt (help page 1 with it, a Single record being at its
    // first level), then the background choice replaces the help at once.
    return backgroundSelect();
}

bool ScreenFlow::browseLayout(int step)
{
    if (openScreen() != SplashScreen::kLayoutSelect)
        return true;
    level_.browseLayout(step);
    splashScreen_->showLayoutChoice(level_.chosenLayout());
    player_.pauseClock();
    return true;
}

// ---------------------------------------------------------------- questions

bool ScreenFlow::_ask(Question question, uint32_t textId)
{
    if (!splashScreen_)
        return false;
    splashScreen_->setQuestion(resourcestrings_get(textId));
    if (!showScreen(SplashScreen::kQuestion))
        return false;
    question_ = question;
    return true;
}

bool ScreenFlow::newGame()
{
    if (overBoard() || !level_.boardDealt() || level_.levelEnding())
        return false;
    if (player_.mode() != MODE_SINGLE)
        return gameSelect();
    if (level_.boardInProgress())
        return _ask(Question::NewDeal, kNewDealText);
    return level_.restartLevel();
}

bool ScreenFlow::answer(bool yes)
{
    const Question asked = question();
    if (asked == Question::None)
        return false;
    question_ = Question::None;
    closeScreenIfOpen();
    switch (asked) {
    case Question::NewDeal:
        return !yes || level_.restartLevel();
    case Question::ResumeSingle:
        if (yes && level_.resumeSingleBoard())
            return true;
        return play();
    case Question::None:
        break;
    }
    return false;
}

// ---------------------------------------------------------------- statistics

bool ScreenFlow::showStatistics()
{
    const int from = openScreen() == SplashScreen::kGameSelect ? SplashScreen::kGameSelect : -1;
    if (!showScreen(SplashScreen::kStatistics))
        return false;
    statisticsFrom_ = from;
    return true;
}

bool ScreenFlow::closeStatistics()
{
    if (openScreen() != SplashScreen::kStatistics)
        return false;
    if (statisticsFrom_ == SplashScreen::kGameSelect)
        return showScreen(SplashScreen::kGameSelect);
    closeScreenIfOpen();
    // Opened from the menu: the menu comes back over the board at the next
    // tick, and the level's clock does not run until then.
    if (toggleMenu())
        player_.pauseClock();
    return true;
}

bool ScreenFlow::stepStatisticsDifficulty(int step)
{
    if (openScreen() != SplashScreen::kStatistics)
        return false;
    splashScreen_->stepStatisticsDifficulty(step);
    return true;
}
