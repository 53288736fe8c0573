/*
 * Shows one page or popup at a time, picked by number from a table of backdrops, layout files,
 * sounds and timeouts. start() builds the page's parts and begins its timer and sound, render()
 * draws them from back to front, and end() takes them down. Billboards and buttons are not
 * destroyed in end() but moved to retired lists that the next tick() empties, because a click on
 * one of them may be what ends the page. Changes made while a page is open set a flag, and tick()
 * does the new layout and repaint. Clicks and page actions leave as commands or requests to the
 * target.
 */
#include "screens/SplashScreen.h"

#include "platform/AudioManager.h"
#include "ui/Billboard.h"
#include "ui/BillboardFactory.h"
#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "ui/FramedButton.h"
#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"
#include "rules/Journey.h"
#include "screens/PlayerView.h"
#include "screens/RecordTexts.h"
#include "screens/StatisticsPage.h"
#include "ui/Sprite.h"
#include "ui/TextBox.h"
#include "ui/TextButton.h"
#include "ui/TextLabel.h"
#include "ui/TextSheet.h"
#include "files/Diagnostics.h"
#include "ui/DisplayText.h"
#include "files/Format.h"
#include "files/FileSystem.h"
#include "files/resourcestrings.h"

#include "platform/Graphics.h"

#include <algorithm>

namespace {

constexpr const char* kMenuBackdrop = "Menu\\Menu_backdrop_00.jpg";
constexpr const char* kChoiceBackdrop = "Menu\\Menu_backdrop_01.jpg";
constexpr const char* kPopupBox = "Menu\\popupbox_00.png";
constexpr const char* kBirds = "/Audio/BirdsChirping.ogg";
constexpr const char* kClap = "/Audio/CLAP.ogg";
constexpr const char* kHelpSound = "/Audio/Help_Screen.ogg";
constexpr const char* kWarning = "/Audio/WarningPopup.ogg";
constexpr uint32_t kPopupTime = SplashScreen::kPopupTime;
constexpr uint32_t kResolutionPopupTime = SplashScreen::kResolutionPopupTime;

// The columns are the page's number, backdrop, layout file, sound, timeout and whether it uses the
// large font. Backdrops are looked up by name in the sprite manager's bags, while layout files and
// sounds are joined to the data directory and so begin with a slash. A timeout of 0 keeps the page
// up until something closes it. Rows are found by number, so their order is free.
const SplashScreen::Page kPages[] = {
    {SplashScreen::kIntro, "Splash\\Splash_intro_00.jpg", nullptr, kBirds, 0, true},
    {SplashScreen::kLevelCompleted, kMenuBackdrop, "/Splash/Splash_Complete_00.txt", kClap, 0, false},
    {SplashScreen::kJourneyWon, kMenuBackdrop, "/Splash/Splash_End_00.txt", "/Audio/YouWin.ogg", 0, false},
    {SplashScreen::kGameCompleted, kMenuBackdrop, "/Splash/Splash_GameComplete_00.txt", kClap, 0, false},
    {SplashScreen::kHighScores, kMenuBackdrop, "/Splash/Splash_HighScores_00.txt", "/Audio/Coins.ogg", 0, false},
    {SplashScreen::kAbout, kMenuBackdrop, "/Splash/Splash_About_00.txt", "/Audio/Chimes.ogg", 0, false},
    {6, kMenuBackdrop, "/Splash/Splash_Help_00.txt", kHelpSound, 0, false},
    {7, kMenuBackdrop, "/Splash/Splash_Help_01.txt", kHelpSound, 0, false},
    {8, kMenuBackdrop, "/Splash/Splash_Help_02.txt", kHelpSound, 0, false},
    {9, kMenuBackdrop, "/Splash/Splash_Help_03.txt", kHelpSound, 0, false},
    {10, kMenuBackdrop, "/Splash/Splash_Help_04.txt", kHelpSound, 0, false},
    {11, kMenuBackdrop, "/Splash/Splash_Help_05.txt", kHelpSound, 0, false},
    {SplashScreen::kGameSelect, kMenuBackdrop, "/Splash/Splash_Game_Select_00.txt", kBirds, 0, false},
    {SplashScreen::kDifficultySelect, kMenuBackdrop, "/Splash/Splash_Game_Select_01.txt", kBirds, 0, false},
    {SplashScreen::kBackgroundSelect, kChoiceBackdrop, "/Splash/Splash_Background_Select_00.txt", kBirds, 0, false},
    {SplashScreen::kLayoutSelect, kChoiceBackdrop, "/Splash/Splash_Board_Select_00.txt", kBirds, 0, true},
    {SplashScreen::kNoShuffles, kPopupBox, "/Splash/Splash_Popup_01.txt", kWarning, kPopupTime, false},
    {SplashScreen::kNoHints, kPopupBox, "/Splash/Splash_Popup_02.txt", kWarning, kPopupTime, false},
    {SplashScreen::kNoMoves, kPopupBox, "/Splash/Splash_Popup_00.txt", kWarning, kPopupTime, false},
    {SplashScreen::kResolution, kPopupBox, "/Splash/Splash_Popup_03.txt", kWarning, kResolutionPopupTime, false},
    {SplashScreen::kNotice, kPopupBox, "/Splash/Splash_Notice_00.txt", kWarning, 0, false},
    {SplashScreen::kNoMovesWayBack, kPopupBox, "/Splash/Splash_Popup_04.txt", kWarning,
     SplashScreen::kWayBackPopupTime, false},
    {SplashScreen::kQuestion, kPopupBox, "/Splash/Splash_Question_00.txt", kWarning, 0, false},
    {SplashScreen::kStatistics, kMenuBackdrop, "/Splash/Splash_Statistics_00.txt", "/Audio/Coins.ogg", 0, false},
};

constexpr int kFontSize = 24;
constexpr int kLargeFontSize = 36;
constexpr SDL_Color kPaleInk = {249, 251, 192, 255};
constexpr SDL_Color kDarkInk = {11, 7, 19, 255};

// The intro's own Start button.
constexpr SDL_Rect kStartArea = {76, 483, 356, 49};
constexpr int kStartCaptionX = 141;
constexpr uint32_t kStartCaption = 104;
constexpr const char* kStartPicture = "Menu\\menubuttons.png";
constexpr uint32_t kStartKeyRgb = 0xFF00FF;

constexpr int kResultOffsetX = 20;

// The high-score table's box, from the backdrop's corner: below the title,
// above the close button, inside the frame. Ten rows share its height; the
// places stand right-aligned in the first column, the names after them and
// the scores right-aligned against the box's right edge.
constexpr SDL_Rect kScoreBox = {60, 100, 680, 390};
constexpr int kPlaceColumn = 48;
constexpr int kColumnGap = 16;
constexpr uint32_t kPlaceText = 705;

// The code's own lines: the largest size that holds the whole text, else
// the text cut short in the smallest.
constexpr int kParagraphSizes[] = {22, 20, 18, 16, 14};
// Where a stage's end is told on the level-completed page: between the
// title and the first row, from the backdrop's corner.
constexpr SDL_Rect kStageWonArea = {60, 128, 680, 78};
// Where the notice's message goes when its screen file has no text box.
constexpr SDL_Rect kNoticeDefaultArea = {40, 32, 400, 90};
constexpr uint32_t kStageWonTitle = 333;
constexpr uint32_t kStageWonWallpaper = 334;

// The layout choice: the layout's number and name on the banner between the
// arrows, and under it whether it was cleared, with the best time. From
// the choice backdrop's corner.
constexpr SDL_Rect kLayoutBannerArea = {268, 652, 488, 40};
constexpr int kLayoutBannerSize = 30;
constexpr SDL_Color kBannerInk = {42, 25, 79, 255};
constexpr SDL_Rect kLayoutRecordArea = {120, 700, 500, 24};
constexpr int kLayoutRecordSize = 20;
// The level-completed page's row of the layout cleared, below the five
// rows of the screen file, set as they are: its label right-aligned in the
// labels' column, its value where the code draws the others.
constexpr SDL_Rect kCompletedLayoutLabel = {160, 452, 248, 30};
// The label column ends at 160 + 248 = 408, 12 short of the values at 420. _renderResults() draws
// the other values at half the widget's width plus kResultOffsetX, which gives the same 400 + 20 =
// 420 when the widget is 800 wide and starts at the backdrop's left edge.
constexpr SDL_Rect kCompletedLayoutValue = {420, 452, 320, 30};
constexpr int kCompletedLayoutSize = 24;
constexpr SDL_Color kLabelInk = {232, 200, 114, 255};
constexpr uint32_t kCompletedLayoutText = 558;

std::unique_ptr<TextLabel> makeLabel(const std::string& font, int size, const SDL_Color& ink)
{
    auto label = std::make_unique<TextLabel>(font, size);
    label->setForeground(ink.r, ink.g, ink.b, ink.unused);
    return label;
}

}  // namespace

// Before C++17 a static constexpr member needs a definition outside the class once its address is
// used. The areas are bound to references in _addDrawnButton() and the row tables are read through
// a pointer in _renderResults(), so without these lines the link can fail.
constexpr int SplashScreen::kResultRows[5];
constexpr SDL_Rect SplashScreen::kWayBackArea;
constexpr SDL_Rect SplashScreen::kYesArea;
constexpr SDL_Rect SplashScreen::kNoArea;
constexpr int SplashScreen::kGameResultRows[3];

// Null for a number with no row, which start() turns into a failure and _loadFontAndButtons() into
// the ordinary font.
const SplashScreen::Page* SplashScreen::page(int n)
{
    for (const Page& p : kPages)
        if (p.id == n)
            return &p;
    return nullptr;
}

SplashScreen::SplashScreen(int x, int y, int w, int h, const PlayerView& player, SpriteManager& sprites,
                           CommandTarget* target)
    : Widget(x, y, w, h), sprites_(sprites), player_(player), target_(target)
{
}

// end() has to run before the lists are cleared, since it moves the open page's billboard and
// buttons into them.
SplashScreen::~SplashScreen()
{
    if (audio_ != nullptr)
        audio_->freeSound(soundHandle_);
    end();
    retiredBillboards_.clear();
    retiredButtons_.clear();
}

bool SplashScreen::start(DirtyRectList& screen, int n)
{
    backdrop_ = std::make_unique<Sprite>(true);
    timeout_ = 0;
    const Page* table = page(n);
    if (table == nullptr)
        return false;
    // Set before anything is laid out: the font, the buttons, the result texts, the stage's end
    // and the sheet are all chosen by screenId_.
    screenId_ = n;
    timeout_ = table->timeout;
    const std::string& dataDirectory = player_.settings().dataDirectory;

    // The table is read before _layOutHighScores() further down, which gives up without it.
    if (n == kHighScores) {
        highScoreLines_ = std::make_unique<HighScores::Table>();
        HighScores::load(player_.highScorePath(), *highScoreLines_);
    }

    if (!backdrop_->loadFrame(sprites_.bags().findEntry(table->backdrop), 0))
        return false;
    // The backdrop is centred on the display, or on the widget's own rectangle when there is no
    // display surface. A picture 800 wide on a display 1024 wide stands at x = (1024 - 800) / 2 =
    // 112. This corner is the origin of the areas measured from the backdrop.
    SDL_Surface* display = screen.screen();
    const int displayW = display ? display->w : rect_.w;
    const int displayH = display ? display->h : rect_.h;
    const int x = (displayW - backdrop_->frameWidth(0)) / 2;
    const int y = (displayH - backdrop_->frameHeight(0)) / 2;
    backdrop_->setPosition(x, y);
    // Black becomes the colour key of this page's backdrop. It is mapped through the frame's own
    // format because a key is a pixel value and not three colour parts. The background choice uses
    // the same picture but sets no key.
    if (n == kLayoutSelect) {
        SDL_Surface* picture = backdrop_->frameSurface(0);
        backdrop_->setColorKey(SDL_MapRGB(picture->format, 0, 0, 0), 0);
    }

    // Comes before the high scores and the billboard: the first are measured with the labels made
    // here, and the second is handed font_.
    _loadFontAndButtons(dataDirectory);
    if (n == kHighScores)
        _layOutHighScores();
    // The values the result pages show do not change while they are open.
    results_ = _resultTexts();
    // The intro has no layout file and so no billboard; its Start button was made with the font
    // above.
    if (table->layoutFile != nullptr)
        billboard_ = BillboardFactory::createBillboard(dataDirectory + table->layoutFile, Point(x, y), font_.get(),
                                                       target_, {sprites_, dataDirectory + "/Fonts/", player_.backgroundCount()});
    if (n == kNoMovesWayBack)
        _addDrawnButton(kWayBackArea, Point(x, y), Command::WayBack, kWayBackText);
    // noticeArea() asks the billboard for its first text box, so the question and the notice are
    // laid out after the billboard is made. Done earlier, they would land in the default area.
    if (n == kQuestion) {
        _addDrawnButton(kYesArea, Point(x, y), Command::QuestionYes, kYesText);
        _addDrawnButton(kNoArea, Point(x, y), Command::QuestionNo, kNoText);
        _layOutParagraph(question_, noticeArea());
    }
    if (n == kNotice) {
        _layOutParagraph(notice_, noticeArea());
        // The text set before the page opened has just been laid out, so the next tick() need not
        // do it again.
        noticeChanged_ = false;
    } else if (n == kLevelCompleted) {
        const SDL_Rect area = {Sint16(x + kStageWonArea.x), Sint16(y + kStageWonArea.y), kStageWonArea.w,
                               kStageWonArea.h};
        // A stage's end first, then the records the clear beat.
        const std::string stageWon = _stageWonText();
        const std::string beaten = _beatenText();
        // The newline goes in when both texts are there, so either one alone leaves no blank line.
        _layOutParagraph(stageWon + (stageWon.empty() || beaten.empty() ? "" : "\n") + beaten, area);
    }
    if (n == kStatistics) {
        statisticsPage_ = 0;
        // The page opens on the difficulty in play, held to a valid number because it picks the
        // records shown.
        statisticsDifficulty_ = std::clamp(player_.currentRecord().difficulty, 0, RecordBook::kDifficulties - 1);
    }
    // Comes after the statistics page and difficulty are set, as the sheet is laid out from them.
    _layOutSheet();
    screen.add(backdrop_->rect());
    if (timeout_ > 0)
        timer_->start();

    // One sound at a time: the one the last screen brought goes first.
    if (audio_ == nullptr)
        return true;
    audio_->freeSound(soundHandle_);
    const std::string sound = dataDirectory + table->sound;
    soundHandle_ = audio_->loadSound(sound);
    // Sound does not decide the result: a file that did not load is passed over here, one that did
    // not play is reported, and the page is open either way.
    if (soundHandle_ >= 0 && !audio_->playSound(soundHandle_))
        Diagnostics::print("FAIL: sound <%s> could not be played\n", sound.c_str());
    return true;
}

// Takes the page down but leaves screenId_, the notice, the question and the chosen layout as they
// are, so texts set between two pages reach the next start().
bool SplashScreen::end()
{
    backdrop_.reset();
    // The call may come from inside the billboard's own click, so it is kept alive on the retired
    // list until tick() runs.
    if (billboard_)
        retiredBillboards_.push_back(std::move(billboard_));
    // Moving a button out leaves its slot null, which the loops over buttons_ take as empty on the
    // next page.
    for (auto& slot : buttons_)
        if (slot)
            retiredButtons_.push_back(std::move(slot));
    // Its click may be what ends the screen: it goes at the next tick.
    for (auto& button : drawnButtons_)
        retiredDrawnButtons_.push_back(std::move(button));
    // The loop above leaves null pointers in the list, and render(), tick() and click() call
    // through it without a test, so it has to be emptied.
    drawnButtons_.clear();
    valueLabels_.clear();
    results_.clear();
    paragraph_.clear();
    sheet_.reset();
    sheetChanged_ = false;
    font_.reset();
    highScoreLines_.reset();
    timer_->stop();
    return true;
}

// The area is measured from the backdrop's corner, so the button moves with a popup wherever that
// is centred. With the corner at (272, 200), an area at (40, 100) puts the button at (312, 300).
void SplashScreen::_addDrawnButton(const SDL_Rect& area, const Point& corner, Command command, uint32_t captionId)
{
    auto button = std::make_unique<FramedButton>(corner.x + area.x, corner.y + area.y, area.w, area.h, command,
                                                 target_);
    button->setCaption(resourcestrings_get(captionId), player_.settings().dataDirectory + "/Fonts/times.ttf",
                       {20, 18, 16});
    drawnButtons_.push_back(std::move(button));
}

void SplashScreen::_loadFontAndButtons(const std::string& dataDirectory)
{
    const std::string font = dataDirectory + "/Fonts/times.ttf";
    const Page* table = page(screenId_);
    const bool large = table != nullptr && table->largeFont;
    font_ = large ? makeLabel(font, kLargeFontSize, kDarkInk) : makeLabel(font, kFontSize, kPaleInk);
    if (screenId_ == kIntro)
        _createButtonText(0, kStartArea, kStartCaptionX, Command::GameSelect, kStartCaption);
    // The values the code draws keep a label each, in the screen's font.
    int values = 0;
    // The counts match what fills the labels: _resultTexts() gives five texts for a completed
    // level and three for a completed game, and a high-score row takes three, for place, name and
    // score. These labels use the small pale font whatever the page's own font is.
    if (screenId_ == kLevelCompleted)
        values = 5;
    else if (screenId_ == kGameCompleted)
        values = 3;
    else if (screenId_ == kHighScores)
        values = 3 * HighScores::kEntries;
    for (int i = 0; i < values; ++i)
        valueLabels_.push_back(makeLabel(font, kFontSize, kPaleInk));
}

// False for a slot out of range or a picture that did not load, and the slot then keeps what it
// had. The area is passed on as it stands, not moved by the backdrop's corner as in
// _addDrawnButton(). font_ has to be made first, as the caption is given it.
bool SplashScreen::_createButtonText(int slot, const SDL_Rect& area, int captionX, Command command, uint32_t captionId)
{
    if (slot < 0 || slot >= kButtonSlots)
        return false;
    auto button = std::make_unique<TextButton>(area.x, area.y, area.w, area.h, command, target_);
    button->setCaption(resourcestrings_get(captionId), font_.get(), Point(captionX, 0));
    if (!button->loadFrames(sprites_, kStartPicture, kStartKeyRgb))
        return false;
    buttons_[size_t(slot)] = std::move(button);
    return true;
}

// Null for a slot out of range as well as for an empty one.
TextButton* SplashScreen::button(int slot) const
{
    return slot >= 0 && slot < kButtonSlots ? buttons_[size_t(slot)].get() : nullptr;
}

// False means that the page's time is up. The page is not taken down here; that is left to the
// caller.
bool SplashScreen::tick(DirtyRectList& screen)
{
    // By the time of a tick the click that retired these objects has returned, so nothing is still
    // running inside them.
    retiredBillboards_.clear();
    retiredButtons_.clear();
    retiredDrawnButtons_.clear();
    if (active_ && timeout_ != 0) {
        timer_->update();
        if (timer_->elapsed() > timeout_) {
            timer_->stop();
            return false;
        }
    }
    // The new text is laid out here and not in setNotice(), so several changes between two ticks
    // cost one layout. The whole backdrop is repainted because the old lines have to be covered.
    if (active_ && screenId_ == kNotice && noticeChanged_ && backdrop_) {
        noticeChanged_ = false;
        _layOutParagraph(notice_, noticeArea());
        screen.add(backdrop_->rect());
    }
    if (active_ && sheetChanged_ && backdrop_) {
        sheetChanged_ = false;
        _layOutSheet();
        screen.add(backdrop_->rect());
    }
    if (billboard_)
        billboard_->tick(screen);
    for (auto& slot : buttons_)
        if (slot)
            slot->tick(screen);
    for (auto& button : drawnButtons_)
        button->tick(screen);
    return true;
}

// How long the loop may rest before tick() has something to do: 0 when a changed notice or sheet
// waits, else the shortest time among the timeout, the billboard and the buttons.
uint32_t SplashScreen::quietMs() const
{
    if (active_ && screenId_ == kNotice && noticeChanged_)
        return 0;
    if (active_ && sheetChanged_)
        return 0;
    uint32_t quiet = kNothingDue;
    if (active_ && timeout_ != 0) {
        const uint32_t shown = timer_->elapsed();
        // The extra millisecond matches the strict comparison in tick(). With a timeout of 2000
        // and 500 gone the answer is 1501, which wakes the loop at 2001, the first moment that
        // counts as over; waking at 2000 would find nothing to do.
        quiet = shown > timeout_ ? 0 : timeout_ + 1 - shown;
    }
    if (billboard_)
        quiet = std::min(quiet, billboard_->quietMs());
    for (const auto& slot : buttons_)
        if (slot)
            quiet = std::min(quiet, slot->quietMs());
    for (const auto& button : drawnButtons_)
        quiet = std::min(quiet, button->quietMs());
    return quiet;
}

// False when there is no open page to draw; a frame with nothing due is a success without drawing.
bool SplashScreen::render(DirtyRectList& screen)
{
    if (!active_ || !backdrop_)
        return false;
    if (screen.nothingDue())
        return true;
    // The backdrop goes first because it covers the area that the rest is drawn on. The sheet and
    // the paragraph come last and so lie over the billboard and buttons.
    backdrop_->draw(screen, backdrop_->rect().x, backdrop_->rect().y, 0);
    if (billboard_)
        billboard_->render(screen);
    for (auto& slot : buttons_)
        if (slot)
            slot->render(screen);
    for (auto& button : drawnButtons_)
        button->render(screen);
    if (screenId_ == kLevelCompleted || screenId_ == kGameCompleted)
        _renderResults(screen);
    else if (screenId_ == kHighScores)
        _renderHighScores(screen);
    if (sheet_)
        sheet_->render(screen);
    for (const auto& line : paragraph_)
        line->draw(screen);
    return true;
}

// The order of the texts is the order of the rows they are drawn in. A completed level gives
// level, stages completed, bonus, score and rank; a completed game gives the last three. Other
// pages get an empty list.
std::vector<std::string> SplashScreen::_resultTexts() const
{
    const ProgressRecord& record = player_.currentRecord();
    std::vector<std::string> texts;
    if (screenId_ == kLevelCompleted) {
        texts.push_back(Format::str("%2d", record.level + 1));
        // The record still holds the level just played: after a stage's
        // last level, that stage counts as completed already.
        const int completed = record.stage + (_stageWonText().empty() ? 0 : 1);
        // record.stage counts from 0, so it equals the number of stages finished before this one.
        // In the first stage that is 0 and reads "none", but after the stage's last level it is 0
        // + 1 and reads " 1".
        texts.push_back(completed == 0 ? std::string("none") : Format::str("%2d", completed));
    }
    if (screenId_ == kLevelCompleted || screenId_ == kGameCompleted) {
        texts.push_back(Format::str("%d", record.bonus));
        texts.push_back(Format::str("%d", record.score));
        texts.push_back(player_.rankTitle());
    }
    return texts;
}

std::string SplashScreen::wallpaperFolderText() const
{
    return DisplayText::readableFolder(player_.wallpaperFolder(), FileSystem::homeFolder());
}

// Empty unless a Journey level that closes a valid stage has just been completed. _resultTexts()
// uses that emptiness as its test for a finished stage; the newline between the two lines keeps
// the text from being empty in the other case, even if a string were missing.
std::string SplashScreen::_stageWonText() const
{
    const ProgressRecord& record = player_.currentRecord();
    if (screenId_ != kLevelCompleted || player_.playingSingle() || record.level + 1 < Journey::kLevelsPerStage ||
        !Journey::validStage(record.stage))
        return std::string();
    const std::string title = DisplayText::fill(
        resourcestrings_get(kStageWonTitle),
        {{"stage", std::to_string(record.stage + 1)}, {"stages", std::to_string(Journey::kStages)}});
    const std::string wallpaper =
        DisplayText::fill(resourcestrings_get(kStageWonWallpaper), {{"folder", wallpaperFolderText()}});
    return title + "\n" + wallpaper;
}

// The default area is measured from the backdrop's corner and has to be moved there. A text box's
// rectangle is taken as it is, since the billboard was created with that corner as its origin.
SDL_Rect SplashScreen::noticeArea() const
{
    SDL_Rect area = kNoticeDefaultArea;
    const Point origin = backdrop_ ? Point(backdrop_->rect().x, backdrop_->rect().y) : Point(0, 0);
    area.x = Sint16(area.x + origin.x);
    area.y = Sint16(area.y + origin.y);
    // The screen file's first text box, when it has one, says where.
    if (billboard_ && billboard_->textBoxCount() > 0)
        area = billboard_->textBox(0).rect();
    return area;
}

// Keeps at most kNoticeLimit bytes. The text may be set before the page opens, when start() lays
// it out, or while it is open, when tick() does.
void SplashScreen::setNotice(const std::string& text)
{
    notice_ = text;
    if (notice_.size() > kNoticeLimit) {
        // Cut before the character that would pass the limit, not inside it.
        size_t cut = kNoticeLimit;
        // In UTF-8 a byte of the form 10xxxxxx continues a character. If the limit falls on the
        // third byte of a character, the cut steps back two bytes to its first one and the whole
        // character goes. Reading notice_[cut] is within bounds because the text is longer than
        // the limit here.
        while (cut > 0 && (static_cast<unsigned char>(notice_[cut]) & 0xC0) == 0x80)
            --cut;
        notice_.erase(cut);
    }
    noticeChanged_ = true;
}

// Replaces the paragraph's lines; an empty text or area leaves none. Each size is tried from the
// largest down, and the size, line height and wrapped lines of the last try are what the labels
// are then made from.
void SplashScreen::_layOutParagraph(const std::string& text, const SDL_Rect& area)
{
    paragraph_.clear();
    if (text.empty() || area.w == 0 || area.h == 0)
        return;
    const std::string font = player_.settings().dataDirectory + "/Fonts/times.ttf";
    constexpr size_t kSizes = sizeof kParagraphSizes / sizeof kParagraphSizes[0];
    std::vector<std::string> lines;
    int size = 0;
    int lineHeight = 0;
    for (size_t i = 0; i < kSizes; ++i) {
        size = kParagraphSizes[i];
        const std::unique_ptr<TextLabel> measure = makeLabel(font, size, kPaleInk);
        if (!measure->hasFont())
            return;
        const DisplayText::Measure width = [&measure](const std::string& line) { return measure->textWidth(line); };
        // At least 1, because the height divides the area's below.
        lineHeight = std::max(measure->fontHeight(), 1);
        lines = DisplayText::wrap(text, area.w, width);
        // Whole lines only: in an area 78 high, lines of 25 leave room for 78 / 25 = 3.
        const size_t room = size_t(area.h / lineHeight);
        if (lines.size() <= room)
            break;
        // Not even the smallest size holds the text, so it is cut to the room there is, with one
        // line kept even where the area is lower than a line.
        if (i + 1 == kSizes)
            lines = DisplayText::fit(std::move(lines), std::max<size_t>(room, 1), area.w, width);
    }
    // The block sits in the middle of the area, each line centred in it.
    int y = area.y + std::max(0, (int(area.h) - int(lines.size()) * lineHeight) / 2);
    for (const std::string& line : lines) {
        auto label = makeLabel(font, size, kPaleInk);
        label->renderBlended(line);
        // A line wider than the area starts at its left edge instead of hanging out on both sides.
        label->x = area.x + std::max(0, (int(area.w) - int(label->rect().w)) / 2);
        label->y = y;
        y += lineHeight;
        paragraph_.push_back(std::move(label));
    }
}

void SplashScreen::_renderResults(DirtyRectList& screen)
{
    if (!font_ || !font_->hasFont())
        return;
    const std::vector<std::string>& texts = results_;
    const int* rows = screenId_ == kGameCompleted ? kGameResultRows : kResultRows;
    const size_t rowCount = screenId_ == kGameCompleted ? 3 : 5;
    const int x = rect_.x + rect_.w / 2 + kResultOffsetX;
    // Text, label and row with the same index belong together. The loop stops at the shortest of
    // the three, so a page without results draws nothing and no table is read past its end.
    for (size_t i = 0; i < texts.size() && i < valueLabels_.size() && i < rowCount; ++i) {
        TextLabel& label = *valueLabels_[i];
        const int y = rows[i];
        if (label.renderBlended(texts[i])) {
            const SDL_Rect drawn = label.rect();
            screen.add(SDL_Rect{Sint16(x), Sint16(y), drawn.w, drawn.h});
        }
        label.draw(screen, x, y);
    }
}

SDL_Rect SplashScreen::highScoreBox() const
{
    const SDL_Rect corner = backdrop_ ? backdrop_->rect() : rect_;
    return SDL_Rect{Sint16(corner.x + kScoreBox.x), Sint16(corner.y + kScoreBox.y), kScoreBox.w, kScoreBox.h};
}

// `text` as it fits `maxWidth`: whole, or cut between two characters and
// ended with an ellipsis.
static std::string cutToWidth(const std::string& text, int maxWidth, const DisplayText::Measure& width)
{
    if (width(text) <= maxWidth)
        return text;
    std::string kept;
    // Adds one whole character at a time and measures it together with the ellipsis, so the result
    // fits with its ending. If not even the first character fits, the ellipsis stands alone.
    for (size_t at = 0; at < text.size();) {
        const size_t next = DisplayText::nextCharacter(text, at);
        const std::string longer = text.substr(0, next);
        if (width(longer + DisplayText::kEllipsis) > maxWidth)
            break;
        kept = longer;
        at = next;
    }
    return kept + DisplayText::kEllipsis;
}

// Renders and places all the labels once, when the page opens; _renderHighScores() then just draws
// them. It needs the font, the loaded table, the backdrop and three labels a row, and does nothing
// if one of them is missing.
void SplashScreen::_layOutHighScores()
{
    if (!font_ || !font_->hasFont() || !highScoreLines_ || !backdrop_ ||
        valueLabels_.size() < size_t(3 * HighScores::kEntries))
        return;
    const SDL_Rect box = highScoreBox();
    const TextLabel& measure = *valueLabels_[0];
    const DisplayText::Measure width = [&measure](const std::string& text) { return measure.textWidth(text); };
    // The score column holds the widest score there is, so that no table
    // pushes its names about.
    const int scoreColumn = std::max(width(Format::grouped(INT64_MIN)), width(Format::grouped(INT64_MAX)));
    const int nameX = box.x + kPlaceColumn + kColumnGap;
    // What is left between the name's start and the score column, less a gap. With scores 250 wide
    // that is 680 - 250 - 16 - 64 = 350, the 64 being the place column and its gap.
    const int nameWidth = box.x + box.w - scoreColumn - kColumnGap - nameX;
    const int rowHeight = box.h / HighScores::kEntries;
    const HighScores::Table& table = *highScoreLines_;
    for (int row = 0; row < HighScores::kEntries; ++row) {
        TextLabel& place = *valueLabels_[size_t(3 * row)];
        TextLabel& name = *valueLabels_[size_t(3 * row + 1)];
        TextLabel& score = *valueLabels_[size_t(3 * row + 2)];
        const std::string& scoreLine = table[size_t(2 * row + 1)];
        place.renderBlended(DisplayText::fill(resourcestrings_get(kPlaceText), {{"n", std::to_string(row + 1)}}));
        name.renderBlended(cutToWidth(table[size_t(2 * row)], nameWidth, width));
        // An empty score line stays blank instead of being read as a number.
        score.renderBlended(scoreLine.empty() ? std::string() : Format::grouped(HighScores::scoreOf(scoreLine)));
        const int top = box.y + row * rowHeight;
        // Reads the label's height, so it is called after the label has been rendered. The same
        // holds for the widths that align the place and the score to the right.
        const auto middle = [&](TextLabel& label) { return top + (rowHeight - int(label.rect().h)) / 2; };
        place.x = box.x + kPlaceColumn - int(place.rect().w);
        place.y = middle(place);
        name.x = nameX;
        name.y = middle(name);
        score.x = box.x + box.w - int(score.rect().w);
        score.y = middle(score);
    }
}

void SplashScreen::_renderHighScores(DirtyRectList& screen)
{
    for (const auto& label : valueLabels_)
        if (!label->text().empty())
            label->draw(screen);
}

// The billboard is asked first, then the drawn buttons, then the slots, and the first to take the
// click ends the search.
bool SplashScreen::click(int x, int y)
{
    if (billboard_ && billboard_->click(x, y))
        return true;
    // The click may end the page, and end() empties this list. Returning at once keeps the loop
    // from going on through a vector that has changed under it.
    for (auto& button : drawnButtons_)
        if (button->click(x, y))
            return true;
    // Pages numbered above kLayoutSelect do not offer the slots a click.
    if (screenId_ < kIntro || screenId_ > kLayoutSelect)
        return false;
    for (auto& slot : buttons_)
        if (slot && slot->click(x, y))
            return true;
    return false;
}

bool SplashScreen::hover(int x, int y)
{
    if (billboard_ && billboard_->hover(x, y))
        return true;
    for (auto& button : drawnButtons_)
        if (button->hover(x, y))
            return true;
    for (auto& slot : buttons_)
        if (slot && slot->hover(x, y))
            return true;
    return false;
}

void SplashScreen::clearSelection()
{
    if (billboard_)
        billboard_->clearSelection();
}

// Without a target nothing is sent, and false tells the caller that the action was not taken.
bool SplashScreen::_request(const Request& asked)
{
    return target_ != nullptr && target_->request(asked);
}

bool SplashScreen::_command(Command code)
{
    return target_ != nullptr && target_->command(code);
}

// Carries out an action by what it means on the open page. True means it was taken, false that the
// page has no use for it or that the target refused or is absent.
bool SplashScreen::pageAction(PageAction action)
{
    const int n = screenId_;
    switch (action) {
    case PageAction::Start:
        // The intro answers true but sends nothing from here.
        if (n == kIntro)
            return true;
        if (n == kLayoutSelect)
            return _request(request::StartPlay{});
        return false;
    case PageAction::Previous:
        // The bounds leave the first help page without a previous one and, under Next, the last
        // without a following one; both end in false.
        if (n > kHelpFirst && n <= kHelpLast)
            return _request(request::ShowScreen{n - 1});
        if (n == kDifficultySelect)
            return _request(request::MainMenu{});
        if (n == kBackgroundSelect)
            return _command(Command::GameSelect);
        if (n == kLayoutSelect)
            return _command(Command::PrevLayout);
        if (n == kStatistics) {
            // Turning a statistics page changes this screen's own state, so it works without a
            // target.
            turnStatisticsPage(-1);
            return true;
        }
        return false;
    case PageAction::Next:
        if (n >= kHelpFirst && n < kHelpLast)
            return _request(request::ShowScreen{n + 1});
        if (n == kBackgroundSelect)
            return _request(request::LayoutSelect{});
        if (n == kLayoutSelect)
            return _command(Command::NextLayout);
        if (n == kStatistics) {
            turnStatisticsPage(1);
            return true;
        }
        return false;
    case PageAction::Close:
        switch (n) {
        case kLevelCompleted:
            return _request(request::NextLevel{});
        // The Journey's end is a chain of closes: this page leads to the completed game, that one
        // to the high scores, and closing those sends LeaveHighScores.
        case kJourneyWon:
            return _request(request::ShowScreen{kGameCompleted});
        case kGameCompleted:
            // The journey's score has just gone into the table: it is shown
            // before the journey starts afresh.
            return _request(request::ShowHighScores{request::HighScoresFrom::JourneyEnd});
        case kHighScores:
            return _request(request::LeaveHighScores{});
        case kAbout:
        case kNotice:
            return _request(request::CloseScreenIfOpen{});
        case kGameSelect:
        case kDifficultySelect:
            return _command(Command::Quit);
        // Previous and Next step through the layouts on this page, so Close is the way back to the
        // background choice.
        case kLayoutSelect:
            return _command(Command::BackgroundSelect);
        case kStatistics:
            return _command(Command::CloseStatistics);
        default:
            // The help pages are tested as a range because they have no cases of their own. Popups
            // such as kNoMoves also arrive here and get false.
            if (n >= kHelpFirst && n <= kHelpLast)
                return target_ != nullptr && target_->post(request::CloseScreenIfOpen{});
            return false;
        }
    }
    return false;
}

// ------------------------------------------------ records, names, statistics

void SplashScreen::showLayoutChoice(int layout)
{
    // Held to the Journey's range before it is compared, so a number beyond the end that means the
    // layout already shown causes no new layout.
    const int held = Journey::hold(layout).index;
    if (held == layoutChoice_)
        return;
    layoutChoice_ = held;
    // The flag is raised when the layout choice is open; otherwise the stored number waits for
    // start() to lay the sheet out. Joining it with the old value keeps a change that tick() has
    // not yet dealt with.
    sheetChanged_ = sheetChanged_ || screenId_ == kLayoutSelect;
}

void SplashScreen::turnStatisticsPage(int step)
{
    statisticsPage_ = StatisticsPage::turn(statisticsPage_, step);
    sheetChanged_ = sheetChanged_ || screenId_ == kStatistics;
}

void SplashScreen::stepStatisticsDifficulty(int step)
{
    constexpr int kAll = RecordBook::kDifficulties;
    // In C++ the remainder of a negative number is not positive, so one % is not enough to wrap.
    // With three difficulties, a step of -1 from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the
    // last one.
    statisticsDifficulty_ = ((statisticsDifficulty_ + step) % kAll + kAll) % kAll;
    sheetChanged_ = sheetChanged_ || screenId_ == kStatistics;
}

// Prefers the layout of the last clear. Before any clear it falls back on the Journey's stage and
// level, or on -1 in a Single game, where the caller leaves the row out.
int SplashScreen::completedLayout() const
{
    if (player_.lastClearedLayout() >= 0)
        return Journey::hold(player_.lastClearedLayout()).index;
    const ProgressRecord& record = player_.currentRecord();
    if (player_.playingSingle())
        return -1;
    return Journey::index(record.stage, record.level);
}

std::string SplashScreen::_beatenText() const
{
    const int layout = player_.lastClearedLayout();
    if (screenId_ != kLevelCompleted || layout < 0 || !player_.lastBeaten().any())
        return std::string();
    // The run is read from the book under the current record's difficulty, so that record must
    // still be the one the clear was made with.
    const uint32_t run = player_.records().record(layout, player_.currentRecord().difficulty).streak;
    return RecordTexts::beatenText(player_.lastBeaten(), layout, run);
}

// Three pages have a sheet, and on the others it is dropped. Where one is already there it is
// cleared and filled again, so this serves both start() and a later change from tick().
void SplashScreen::_layOutSheet()
{
    if (screenId_ != kLayoutSelect && screenId_ != kLevelCompleted && screenId_ != kStatistics) {
        sheet_.reset();
        return;
    }
    if (!backdrop_)
        return;
    if (!sheet_)
        sheet_ = std::make_unique<TextSheet>(player_.settings().dataDirectory + "/Fonts/times.ttf");
    sheet_->clear();
    const Point origin(backdrop_->rect().x, backdrop_->rect().y);
    if (screenId_ == kLayoutSelect)
        _layOutLayoutChoice(origin);
    else if (screenId_ == kLevelCompleted)
        _layOutCompletedLayout(origin);
    else
        StatisticsPage::layOut(*sheet_, player_.records(), statisticsDifficulty_, statisticsPage_, origin);
}

namespace {

// Moves an area measured from `origin` into display coordinates. The casts are needed because the
// braces do not allow an int to be narrowed to the rectangle's 16-bit position.
SDL_Rect from(const Point& origin, const SDL_Rect& area)
{
    return SDL_Rect{Sint16(origin.x + area.x), Sint16(origin.y + area.y), area.w, area.h};
}

}  // namespace

void SplashScreen::_layOutLayoutChoice(const Point& origin)
{
    sheet_->add(RecordTexts::layoutCaption(layoutChoice_), from(origin, kLayoutBannerArea), TextSheet::Align::Centre,
                kLayoutBannerSize, kBannerInk);
    const RecordBook& book = player_.records();
    // The words depend on the chosen difficulty, but the colour tells whether the layout was
    // cleared on any: the label ink if so, the pale ink if not.
    sheet_->add(RecordTexts::choiceLine(book, layoutChoice_, player_.currentRecord().difficulty),
                from(origin, kLayoutRecordArea), TextSheet::Align::Left, kLayoutRecordSize,
                book.everCleared(layoutChoice_) ? kLabelInk : kPaleInk);
}

// Adds the label and the caption as a pair, or neither when the layout is not known.
void SplashScreen::_layOutCompletedLayout(const Point& origin)
{
    const int layout = completedLayout();
    if (layout < 0)
        return;
    sheet_->add(resourcestrings_get(kCompletedLayoutText), from(origin, kCompletedLayoutLabel),
                TextSheet::Align::Right, kCompletedLayoutSize, kLabelInk);
    sheet_->add(RecordTexts::layoutCaption(layout), from(origin, kCompletedLayoutValue), TextSheet::Align::Left,
                kCompletedLayoutSize, kPaleInk);
}
