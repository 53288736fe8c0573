/*
 * Draws the in-game menu and turns clicks into page turns, commands or posted requests. The
 * constructor builds a SubMenu for each page from a MenuLayout, plus one text label for each
 * setting whose state is shown. After that page_ decides which page's buttons and labels tick,
 * render, hover and click deal with. The settings and volumes are only read here: a click asks
 * target_ for a change, and the new state appears when a later tick or render writes the labels
 * again. openOn has to come before enable, which uses up the page it stored.
 */
#include "screens/Menu.h"

#include "platform/AudioManager.h"
#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "files/StructuredStorage.h"
#include "screens/SplashScreen.h"
#include "screens/SubMenu.h"
#include "files/VideoSettings.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "ui/TextLabel.h"
#include "ui/DisplayText.h"
#include "files/resourcestrings.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCaptionSize = 32;
constexpr SDL_Color kCaptionInk = {45, 25, 79, 255};
constexpr int kBackdropGroup = 13;
constexpr int kStateSize = 28;
constexpr SDL_Color kStateInk = {249, 251, 192, 255};
constexpr uint32_t kOnText = 335;
constexpr uint32_t kOffText = 336;
constexpr uint32_t kBitsText = 337;
constexpr uint32_t kStepsText = 338;
constexpr uint32_t kSilentText = 343;
// "By stage", then the three sets' names (VideoSettings::TileLook).
constexpr uint32_t kFirstLookText = 701;
// A volume's steps: filled and open circles.
constexpr const char* kStepOn = "\xE2\x97\x8F";
constexpr const char* kStepOff = "\xE2\x97\x8B";

// Turns a volume into a row of marks and a caption. With four steps, 0.6 gives 2.4, rounded to 2:
// two filled marks, two open ones, and n = 2 of all = 4.
std::string volumeText(bool on, double volume)
{
    // The clamp keeps a volume outside 0 to 1 from filling fewer than none or more than all of the
    // marks. Switched off counts as level 0, whatever the volume is.
    const long level = on ? std::max(0L, std::min<long>(std::lround(volume * Menu::kVolumeSteps), Menu::kVolumeSteps)) : 0;
    std::string marks;
    for (long step = 0; step < Menu::kVolumeSteps; ++step)
        marks += step < level ? kStepOn : kStepOff;
    // Reached when switched off, but also when the volume rounds down to nothing: 0.1 gives 0.4,
    // so level 0 and the silent text.
    if (level == 0)
        return DisplayText::fill(resourcestrings_get(kSilentText), {{"marks", marks}});
    return DisplayText::fill(resourcestrings_get(kStepsText), {{"marks", marks},
                                                                {"n", std::to_string(level)},
                                                                {"all", std::to_string(Menu::kVolumeSteps)}});
}

}  // namespace

// Language standards before inline variables need this definition outside the class, because
// render reads the array's elements at run time.
constexpr uint8_t Menu::kFill[4];

// Keeps references to video and sprites, so both must outlive the menu. target may be null; clicks
// that need it are then reported as not handled.
Menu::Menu(int x, int y, int w, int h, const std::string& dataDirectory, const VideoSettings& video,
           SpriteManager& sprites, CommandTarget* target)
    : Widget(x, y, w, h), sprites_(sprites), video_(video), target_(target)
{
    captionFont_ = std::make_unique<TextLabel>(dataDirectory + "/Fonts/times.ttf", kCaptionSize);
    captionFont_->setForeground(kCaptionInk.r, kCaptionInk.g, kCaptionInk.b, kCaptionInk.unused);
    // Lives only as long as the constructor runs, so each state mark copies the numbers it needs
    // from its item.
    const MenuLayout layout;
    for (int p = 0; p < MenuLayout::kPages; ++p) {
        pages_[size_t(p)] = std::make_unique<SubMenu>();
        pages_[size_t(p)]->setLayout(sprites_, captionFont_.get(), layout.counts[size_t(p)], layout.pages[size_t(p)], rect_);
        for (const auto& item : layout.pages[size_t(p)]) {
            // A page's slots past its last item are null, so the pointer is tested before the
            // state is read.
            if (!item || item->state == MenuLayout::kNoState)
                continue;
            StateMark mark;
            mark.page = p;
            mark.state = item->state;
            // Level with the item's caption, which stands at its top.
            const int captionMiddle = captionFont_->hasFont() ? captionFont_->fontHeight() / 2 : item->rect.h / 2;
            // The left edge is the item's right edge plus the gap: 222 + 356 + 18 = 596 from the
            // menu's left. The height is the middle of the line, not its top. For the depth item
            // without a font that is 173 + 24 + 35 = 232.
            mark.at = Point(rect_.x + item->rect.x + item->rect.w + MenuLayout::kStateGap,
                            rect_.y + item->rect.y + captionMiddle + item->stateDy);
            mark.label = std::make_unique<TextLabel>(dataDirectory + "/Fonts/times.ttf", kStateSize);
            mark.label->setForeground(kStateInk.r, kStateInk.g, kStateInk.b, kStateInk.unused);
            states_.push_back(std::move(mark));
        }
    }
}

// Reads the settings afresh on each call and keeps nothing. Without audio, or for a state it does
// not know, the text is empty.
std::string Menu::stateText(int state) const
{
    const VideoSettings& video = video_;
    switch (state) {
    case MenuLayout::kFullScreenState:
        return resourcestrings_get(video.hasFlag(SDL_FULLSCREEN) ? kOnText : kOffText);
    case MenuLayout::kDepthState:
        return DisplayText::fill(resourcestrings_get(kBitsText), {{"n", std::to_string(video.bitsPerPixel)}});
    case MenuLayout::kShadowsState:
        return resourcestrings_get(video.dropShadows ? kOnText : kOffText);
    case MenuLayout::kEffectsVolumeState:
        return audio_ ? volumeText(audio_->soundEffectsOn, audio_->effectsVolume()) : std::string();
    case MenuLayout::kMusicVolumeState:
        return audio_ ? volumeText(audio_->musicOn, audio_->musicVolume()) : std::string();
    case MenuLayout::kTileLookState:
        // An index outside the known looks gives an empty text, as the sum below would otherwise
        // pick an unrelated string.
        if (video.tileLook < 0 || video.tileLook >= VideoSettings::kTileLooks)
            return std::string();
        // The names follow one another in the string table, so look 2 reads text 703.
        return resourcestrings_get(kFirstLookText + uint32_t(video.tileLook));
    default:
        return std::string();
    }
}

// Writes the current state into the labels of the page shown; marks on other pages keep their old
// text until their page is shown. tick passes the dirty list so that the changes get repainted,
// while render passes null because it is already painting.
void Menu::_refreshStates(DirtyRectList* screen)
{
    for (StateMark& mark : states_) {
        if (mark.page != page_)
            continue;
        // Taken before the new text is set, which may change the label's size. Both areas are
        // added below, so a longer old text does not leave its end on the screen.
        const SDL_Rect before = mark.label->rect();
        if (!mark.label->renderBlended(stateText(mark.state)))
            continue;
        mark.label->x = mark.at.x;
        // at.y is the middle of the line, so half the height is taken off: a middle of 232 and a
        // height of 30 put the top at 217.
        mark.label->y = mark.at.y - mark.label->rect().h / 2;
        if (screen != nullptr) {
            screen->add(before);
            screen->add(mark.label->rect());
        }
    }
}

// Returns what the labels last had written into them, which can lag behind stateText until the
// next tick or render. stateAreas walks the marks in the same order, so the two results match
// index by index.
std::vector<std::string> Menu::shownStates() const
{
    std::vector<std::string> shown;
    for (const StateMark& mark : states_)
        if (mark.page == page_)
            shown.push_back(mark.label->text());
    return shown;
}

std::vector<SDL_Rect> Menu::stateAreas() const
{
    std::vector<SDL_Rect> areas;
    for (const StateMark& mark : states_)
        if (mark.page == page_)
            areas.push_back(mark.label->rect());
    return areas;
}

// The pages were handed a plain pointer to the caption font, so they go first. The destructor also
// has to stand in this file, where SubMenu and TextLabel are complete types for their unique_ptrs.
Menu::~Menu()
{
    for (auto& page : pages_)
        page.reset();
    captionFont_.reset();
}

bool Menu::loadBackdrop(const std::string& name)
{
    // Looked up now, decoded when the menu is first drawn: most games start
    // without opening it, and the start-up stays short.
    backdrop_ = nullptr;
    backdropName_ = sprites_.bags().findEntry(name).valid() ? name : std::string();
    return !backdropName_.empty();
}

// Decodes the picture on the first call after loadBackdrop has found its name. Should that fail,
// the cleared name keeps later frames from trying again, and render gets null and fills the area
// instead.
Sprite* Menu::_backdrop()
{
    if (backdrop_ == nullptr && !backdropName_.empty()) {
        backdrop_ = sprites_.loadSprite(backdropName_, kBackdropGroup, 0, true);
        backdropName_.clear();  // one try
        if (backdrop_ != nullptr)
            backdrop_->setPosition(rect_.x, rect_.y);
    }
    return backdrop_;
}

void Menu::enable()
{
    active_ = true;
    page_ = openingPage_;
    openingPage_ = MenuLayout::kMain;
}

void Menu::disable()
{
    // page_ stays as it is, so tick and quietMs still reach the buttons of the page that was open.
    active_ = false;
}

bool Menu::tick(DirtyRectList& screen)
{
    if (active_)
        _refreshStates(&screen);
    // Takes precedence over the page: the whole menu area is marked, and the page's own tick waits
    // until the next call.
    if (redrawRequest_) {
        screen.add(rect_);
        redrawRequest_ = false;
        return true;
    }
    if (page_ < 0 || page_ >= MenuLayout::kPages)
        return false;
    return pages_[size_t(page_)]->tick(screen);
}

uint32_t Menu::quietMs() const
{
    // A pending redraw counts even while the menu is closed, since tick has to run to carry it
    // out.
    if (active_ || redrawRequest_)
        return 0;
    if (page_ < 0 || page_ >= MenuLayout::kPages)
        return kNothingDue;
    return pages_[size_t(page_)]->quietMs();
}

// Paints from back to front: picture or plain fill, then the page, then the state labels over it.
// The result is the page's own; the labels' results are not looked at.
bool Menu::render(DirtyRectList& screen)
{
    if (page_ < 0 || page_ >= MenuLayout::kPages)
        return false;
    Sprite* backdrop = _backdrop();
    if (backdrop == nullptr) {
        SDL_Surface* surface = screen.screen();
        if (surface != nullptr) {
            // SDL may write the clipped area back into the rectangle it is given, so it gets a
            // copy and rect_ stays whole.
            SDL_Rect area = rect_;
            SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, kFill[0], kFill[1], kFill[2], kFill[3]));
        }
    } else {
        backdrop->draw(screen, backdrop->rect().x, backdrop->rect().y, 0);
    }
    // A page just turned shows its states in this very frame.
    _refreshStates(nullptr);
    const bool drawn = pages_[size_t(page_)]->render(screen);
    for (const StateMark& mark : states_)
        if (mark.page == page_)
            mark.label->draw(screen);
    return drawn;
}

bool Menu::hover(int x, int y)
{
    if (page_ < 0 || page_ >= MenuLayout::kPages)
        return false;
    return pages_[size_t(page_)]->hover(x, y);
}

bool Menu::_post(const Request& asked)
{
    return target_ != nullptr && target_->post(asked);
}

bool Menu::_command(Command code)
{
    return target_ != nullptr && target_->command(code);
}

// Returns true for a page turn; otherwise the answer is that of the target.
bool Menu::click(int x, int y)
{
    if (page_ < 0 || page_ >= MenuLayout::kPages)
        return false;
    // The item acts at once; its pressed frame is not shown.
    switch (pages_[size_t(page_)]->commandAt(x, y)) {
    case MenuLayout::kShowVideo:
        page_ = MenuLayout::kVideo;
        return true;
    case MenuLayout::kShowAudio:
        page_ = MenuLayout::kAudio;
        return true;
    case MenuLayout::kShowGame:
        page_ = MenuLayout::kGame;
        return true;
    case MenuLayout::kResume:
        return _command(Command::ToggleMenu);
    case MenuLayout::kQuit:
        return _command(Command::Quit);
    case MenuLayout::kBack:
        page_ = MenuLayout::kMain;
        return true;
    case MenuLayout::kFullScreen:
        return _post(request::ToggleFullScreen{});
    case MenuLayout::kDepthUp:
        // The number is the direction of the step; the depth itself is worked out by whoever
        // handles the request.
        return _post(request::ChangeDepth{1});
    case MenuLayout::kDepthDown:
        return _post(request::ChangeDepth{-1});
    case MenuLayout::kShadows:
        return _post(request::ToggleShadows{});
    case MenuLayout::kTileLook:
        return _post(request::StepTileLook{});
    case MenuLayout::kEffectsVolume:
        return _post(request::StepEffectsVolume{});
    case MenuLayout::kMusicVolume:
        return _post(request::StepMusicVolume{});
    case MenuLayout::kMainMenu:
        disable();
        return _post(request::MainMenu{});
    case MenuLayout::kHighScores:
        // The toggle goes out first and its answer is dropped, so click reports only whether the
        // request was taken. Credits and statistics follow the same order.
        _command(Command::ToggleMenu);
        return _post(request::ShowHighScores{request::HighScoresFrom::GamePage});
    case MenuLayout::kRestart:
        disable();
        return _post(request::RestartLevel{});
    case MenuLayout::kCredits:
        _command(Command::ToggleMenu);
        return _post(request::About{});
    case MenuLayout::kStatistics:
        _command(Command::ToggleMenu);
        return _command(Command::ShowStatistics);
    // Codes without a case of their own, kNoItem among them, leave the click unhandled.
    default:
        return false;
    }
}
