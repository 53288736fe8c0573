/*
 * Shows the clock, the tiles left and the score as text labels, together with the buttons, the
 * moons for the stage and the pieces for the level. load has to run first to create the buttons,
 * labels and pictures. Each tick passes the board's counts to update, which rewrites only the
 * labels whose value changed and marks their areas for render to paint. The counts are also kept
 * for toolTipAt, which finds what lies under a point and words a tip for it. Buttons and labels
 * are matched to PanelLayout by index, so the order in which they are added matters.
 */
#include "screens/Panel.h"

#include "screens/Board.h"
#include "ui/Button.h"
#include "ui/DirtyRectList.h"
#include "rules/Journey.h"
#include "screens/PanelLayout.h"
#include "screens/PlayerView.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "ui/TextLabel.h"
#include "files/Diagnostics.h"
#include "ui/DisplayText.h"
#include "files/Format.h"
#include "rules/Point.h"
#include "platform/RectOps.h"
#include "ui/CommandTarget.h"
#include "files/resourcestrings.h"

#include <algorithm>

namespace {

constexpr const char* kBackdrop = "Backgrounds\\Backdrop_Panel_00.png";
constexpr const char* kSmallMoons = "Backgrounds\\Backdrop_Moon_01.png";
constexpr const char* kFullMoon = "Backgrounds\\Backdrop_Moon_00.png";
constexpr const char* kLevelPieces = "Backgrounds\\Backdrop_LevelProgression_00.png";
constexpr int kBackdropGroup = 1;
constexpr int kMoonGroup = 2;
constexpr int kPiecesGroup = 1;
constexpr uint32_t kButtonKeyRgb = 0xFF0000;
// The tooltip texts the code fills in (the buttons' own are the layout's).
constexpr uint32_t kCalendarText = 322;
constexpr uint32_t kReshufflesLeftText = 339;
constexpr uint32_t kHintsLeftText = 340;
constexpr uint32_t kTilesLeftText = 341;
constexpr uint32_t kTilesAndPairsText = 342;
constexpr uint32_t kClearsText = 474;
constexpr uint32_t kStuckText = 475;
constexpr uint32_t kCheckingText = 476;
constexpr uint32_t kClockText = 462;
// A count widened like this also clears the last digits of a longer one.
constexpr int kNumberSlack = 16;

// A colour key is a pixel value and depends on the surface's format, so it is worked out for each
// sprite from its own first frame. The sprite must be loaded, as its frame is read without a test.
uint32_t plum(Sprite* sprite)
{
    SDL_Surface* picture = sprite->frameSurface(0);
    return SDL_MapRGB(picture->format, 33, 0, 33);
}

bool holds(const Button& button, const Point& p)
{
    return button.inside(p.x, p.y);
}

}  // namespace

Panel::Panel(int x, int y, int w, int h, const PlayerView& player, SpriteManager& sprites, CommandTarget* target)
    : Widget(x, y, w, h), sprites_(sprites), player_(player), target_(target)
{
}

Panel::~Panel()
{
    buttons_.clear();
    labels_.clear();
}

// Fractions of a second are cut off, not rounded: 59,999 ms shows 00:59, and 754,000 ms shows
// 12:34.
std::string Panel::clockText(unsigned elapsedMs)
{
    // The field holds five characters: a longer game stays at 99:59 rather
    // than wrapping round to a small figure or spilling out of its frame.
    const unsigned seconds = std::min(elapsedMs / 1000, kLongestClockSeconds);
    return Format::str("%02u:%02u", seconds / 60, seconds % 60);
}

// Works through backdrop, buttons and labels, then moons and level pieces, and stops with false at
// the first one that fails.
bool Panel::load(DirtyRectList& screen, const std::string& dataDirectory)
{
    (void)screen;
    Sprite* backdrop = sprites_.loadSprite(kBackdrop, kBackdropGroup, 0, false);
    if (backdrop == nullptr) {
        Diagnostics::print("ERROR: loading UI backdrop %s failed\n", kBackdrop);
        return false;
    }
    // Centres the picture in the panel: 200 wide with a picture of 180 leaves 10 on each side. The
    // pointer is not kept, since render does not draw this sprite itself.
    backdrop->setPosition(rect_.x + (rect_.w - backdrop->frameWidth(0)) / 2,
                          rect_.y + (rect_.h - backdrop->frameHeight(0)) / 2);
    backdrop->setColorKey(plum(backdrop), 0);
    if (!_loadButtons(dataDirectory)) {
        Diagnostics::print("ERROR: loading buttons for UI failed\n");
        return false;
    }
    return _loadMoons();
}

// Clears the old buttons and labels first, so a second load does not double them. A missing font
// is reported but does not make the load fail.
bool Panel::_loadButtons(const std::string& dataDirectory)
{
    const PanelLayout& layout = layout_;
    buttons_.clear();
    labels_.clear();
    // -1 stands for not written yet, so that a first reading of 0 still differs and reaches its
    // label. Without the reset, a reload could leave the initial texts standing beside values that
    // seem already shown.
    shownValues_.fill(-1);
    // Added in the layout's order, because toolTipAt uses a button's index to find its tip and to
    // recognise the reshuffle and hint buttons.
    for (int i = 0; i < PanelLayout::kButtons; ++i) {
        const PanelButtonDef& def = layout.buttons[size_t(i)];
        auto button = std::make_unique<Button>(rect_.x + def.x, rect_.y + def.y, def.w, def.h, def.command, target_);
        button->loadFrames(sprites_, layout.pictures[size_t(i)], kButtonKeyRgb);
        buttons_.add(std::move(button));
    }
    const std::string font = dataDirectory + "/Fonts/times.ttf";
    for (int i = 0; i < PanelLayout::kLabels; ++i) {
        const PanelLabelDef& def = layout.labels[size_t(i)];
        auto label = std::make_unique<TextLabel>(font, def.size);
        label->setForeground(Uint8(def.red), Uint8(def.green), Uint8(def.blue), Uint8(def.fourth));
        label->x = rect_.x + def.x;
        label->y = rect_.y + def.y;
        // Stands until the first update replaces it.
        label->renderSolid(layout.initialTexts[size_t(i)]);
        labels_.push_back(std::move(label));
    }
    // Said once here; the labels then simply show nothing, rather than
    // failing every frame.
    if (!labels_.empty() && !labels_.front()->hasFont())
        Diagnostics::print("ERROR: loading the panel's font %s failed\n", font.c_str());
    return true;
}

// Loads three pictures in turn; after a failure the later ones are not attempted. render tests
// each pointer, so the panel can still be drawn without them.
bool Panel::_loadMoons()
{
    SpriteManager& sprites = sprites_;
    smallMoons_ = sprites.loadSpriteCollection(kSmallMoons, kMoonGroup, Point(0, 0), true);
    if (smallMoons_ == nullptr) {
        Diagnostics::print("ERROR: loading UI backdrop moons Backdrop_Moon_01.png failed\n");
        return false;
    }
    smallMoons_->setColorKey(plum(smallMoons_), 0);
    fullMoon_ = sprites.loadSprite(kFullMoon, kMoonGroup, 0, true);
    if (fullMoon_ == nullptr) {
        Diagnostics::print("ERROR: loading UI backdrop moon centerpiece Backdrop_Moon_00.png failed\n");
        return false;
    }
    fullMoon_->setColorKey(plum(fullMoon_), 0);
    levelPieces_ = sprites.loadSpriteCollection(kLevelPieces, kPiecesGroup, Point(0, 0), true);
    if (levelPieces_ == nullptr) {
        Diagnostics::print("ERROR: loading UI backdrop Backdrop_LevelProgression_00.png failed\n");
        return false;
    }
    levelPieces_->setColorKey(plum(levelPieces_), 0);
    return true;
}

bool Panel::click(int x, int y)
{
    // Buttons come first, so one lying over the clock's area would get the click.
    if (buttons_.click(x, y))
        return true;
    // The clock stops at a click: the pause, without a button of its own.
    if (target_ != nullptr && RectOps::containsPoint(clockArea(), x, y))
        return target_->command(Command::Pause);
    return false;
}

// Taken from the layout's box and not from the label, so the area to click stays the same whatever
// the text's width, and exists even without a font.
SDL_Rect Panel::clockArea() const
{
    const PanelArea& area = layout_.labelAreas[PanelLayout::kClock];
    return SDL_Rect{Sint16(rect_.x + area.x), Sint16(rect_.y + area.y), Uint16(area.w), Uint16(area.h)};
}

bool Panel::hover(int x, int y)
{
    return buttons_.hover(x, y);
}

bool Panel::tick(DirtyRectList& screen)
{
    // Without a board the last counts are passed again, so the clock, the score and the buttons
    // still move on.
    if (board_ == nullptr)
        return update(screen, tilesLeft_, freePairs_);
    return update(screen, board_->tilesInPlay(), board_->freePairs());
}

// Brings the labels up to date with the player's clock and score and the two counts. The clock is
// compared in whole seconds, so ticks within the same second leave its label alone.
bool Panel::update(DirtyRectList& screen, int tilesLeft, int freePairs)
{
    const PlayerView& player = player_;
    tilesLeft_ = tilesLeft;
    freePairs_ = freePairs;
    // Most ticks change none of the three: only a changed value is written
    // out and handed to its label.
    const int64_t values[PanelLayout::kLabels] = {
        std::min<int64_t>(player.levelMilliseconds() / 1000, kLongestClockSeconds), tilesLeft,
        player.displayedScore()};
    // values and labels_ share one index, in the order clock, tiles left, score. Before load there
    // are no labels and the loop does nothing.
    for (size_t i = 0; i < labels_.size() && i < PanelLayout::kLabels; ++i) {
        if (values[i] == shownValues_[i])
            continue;
        // Stored before the text is rendered, so a label that returns false below is not tried
        // again until its value changes.
        shownValues_[i] = values[i];
        // The clock's value is in seconds and goes back to milliseconds for clockText: 75 becomes
        // 75,000 and shows 01:15. The score is padded on the left to five characters, so 420 gets
        // two spaces in front.
        const std::string text = i == PanelLayout::kClock       ? clockText(unsigned(values[i]) * 1000u)
                                 : i == PanelLayout::kTilesLeft ? Format::str("%d", int(values[i]))
                                                                : Format::str("%5d", int(values[i]));
        TextLabel& label = *labels_[i];
        if (!label.renderSolid(text))
            continue;
        SDL_Rect area = label.rect();
        // The clock keeps its five characters; a number can lose a digit, as from 100 to 99, and
        // the wider area covers what the old text left behind.
        if (i != PanelLayout::kClock)
            area.w = Uint16(area.w + kNumberSlack);
        screen.add(area);
    }
    // Outside the loop, as buttons need their tick even when no label has changed.
    buttons_.tick(screen);
    return true;
}

// Does nothing when no area is due. Otherwise it draws buttons, labels, level pieces and moons in
// that order, and the first drawing that fails ends it with false.
bool Panel::render(DirtyRectList& screen)
{
    if (screen.nothingDue())
        return true;
    buttons_.render(screen);
    // Labels without a font are passed over, so a font that failed to load does not make each
    // frame fail.
    for (const auto& label : labels_)
        if (label->hasFont() && !label->draw(screen)) {
            Diagnostics::print("ERROR: Rendering font text of %s\n", label->text().c_str());
            return false;
        }
    // Level and stage count from 0. At level 0 no pieces are drawn; from then on the frame is one
    // less than the level, so level 3 draws frame 2.
    const ProgressRecord& record = player_.currentRecord();
    // A picture that did not load is left out; its load said so.
    if (levelPieces_ != nullptr && record.level > 0 &&
        !levelPieces_->draw(screen, rect_.x + layout_.levelPiecesPoint.x,
                            rect_.y + layout_.levelPiecesPoint.y, record.level - 1)) {
        Diagnostics::print("ERROR: Rendering level progression pieces\n");
        return false;
    }
    const PanelLayout& layout = layout_;
    // One moon for each stage reached, the current one included: stage 2 draws moons 0, 1 and 2,
    // each with its own frame and place. kMoons caps the loop so that it stays within moonPoints.
    for (int i = 0; smallMoons_ != nullptr && i < PanelLayout::kMoons && i <= record.stage; ++i) {
        const Point& at = layout.moonPoints[size_t(i)];
        if (!smallMoons_->draw(screen, rect_.x + at.x, rect_.y + at.y, i)) {
            Diagnostics::print("ERROR: Rendering small moon for phase # %d\n", i);
            return false;
        }
    }
    // Joins the small moons in the last stage only.
    if (fullMoon_ != nullptr && record.stage == Journey::kStages - 1 &&
        !fullMoon_->draw(screen, rect_.x + layout.fullMoonPoint.x, rect_.y + layout.fullMoonPoint.y, -1)) {
        Diagnostics::print("ERROR: Rendering large moon for last phase\n");
        return false;
    }
    return true;
}

// For callers that want the words alone; the area found is dropped.
bool Panel::getToolTipText(std::string& text, const Point& point, unsigned hoverMs) const
{
    SDL_Rect anchor;
    return toolTipAt(point, hoverMs, text, anchor);
}

// Tries the buttons, the tiles box, the clock and the level pieces in that order, and the first
// that holds the point wins. anchor receives that element's area. When nothing is hit, text and
// anchor are left untouched.
bool Panel::toolTipAt(const Point& point, unsigned hoverMs, std::string& text, SDL_Rect& anchor) const
{
    const PanelLayout& layout = layout_;
    const PlayerView& player = player_;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!holds(buttons_.at(i), point))
            continue;
        // While aids are counted, the reshuffle and hint tips show the number left for one second
        // in three. At 1,000 to 1,999 ms the phase is 1 and the count shows; at 2,500 it is 2 and
        // the usual tip is back; at 4,200 the count shows again.
        const unsigned phase = (hoverMs / 1000) % 3;
        const bool counted = player.aidsCounted() && phase == 1 &&
                             (i == PanelLayout::kReshuffle || i == PanelLayout::kHint);
        if (!counted)
            text = layout.toolTips[i];
        else if (i == PanelLayout::kReshuffle)
            text = DisplayText::fill(resourcestrings_get(kReshufflesLeftText),
                                     {{"n", std::to_string(player.availableReshuffles())}});
        else
            text = DisplayText::fill(resourcestrings_get(kHintsLeftText),
                                     {{"n", std::to_string(player.availableHints())}});
        anchor = buttons_.at(i).rect();
        return true;
    }
    const PanelArea& box = layout.tilesBox;
    const SDL_Rect tiles{Sint16(rect_.x + box.x), Sint16(rect_.y + box.y), Uint16(box.w), Uint16(box.h)};
    if (RectOps::containsPoint(tiles, point.x, point.y)) {
        // A negative number of free pairs means there is none to tell, so the tip gives the tiles
        // alone. Both figures are those of the last update.
        text = freePairs_ < 0 ? DisplayText::fill(resourcestrings_get(kTilesLeftText), {{"n", std::to_string(tilesLeft_)}})
                              : DisplayText::fill(resourcestrings_get(kTilesAndPairsText),
                                                  {{"n", std::to_string(tilesLeft_)}, {"pairs", std::to_string(freePairs_)}});
        if (clearState_ != ClearState::NotTold)
            text += "; " + resourcestrings_get(clearState_ == ClearState::Clears  ? kClearsText
                                               : clearState_ == ClearState::Stuck ? kStuckText
                                                                                  : kCheckingText);
        anchor = tiles;
        return true;
    }
    const SDL_Rect clock = clockArea();
    if (RectOps::containsPoint(clock, point.x, point.y)) {
        text = resourcestrings_get(kClockText);
        anchor = clock;
        return true;
    }
    // The area is measured from the picture's first frame, so without the picture there is no
    // calendar tip.
    if (levelPieces_ == nullptr)
        return false;
    const int left = rect_.x + layout.levelPiecesPoint.x;
    const int top = rect_.y + layout.levelPiecesPoint.y;
    const int w = levelPieces_->frameWidth(0);
    const int h = levelPieces_->frameHeight(0);
    // The comparisons leave out the edges: with left at 100 and a width of 50, x counts from 101
    // to 149.
    if (point.x > left && point.x < left + w && point.y > top && point.y < top + h) {
        const ProgressRecord& record = player.currentRecord();
        // Stage and level are stored from 0 and shown from 1, so a new journey reads as stage 1,
        // level 1.
        text = DisplayText::fill(resourcestrings_get(kCalendarText),
                                 {{"stage", std::to_string(record.stage + 1)},
                                  {"stages", std::to_string(Journey::kStages)},
                                  {"level", std::to_string(record.level + 1)},
                                  {"levels", std::to_string(Journey::kLevelsPerStage)}});
        anchor = SDL_Rect{Sint16(left), Sint16(top), Uint16(w), Uint16(h)};
        return true;
    }
    return false;
}

// The layout's boxes moved to display coordinates. They do not depend on the texts, so they can be
// asked for before load.
std::vector<SDL_Rect> Panel::labelAreas() const
{
    std::vector<SDL_Rect> areas;
    for (const PanelArea& area : layout_.labelAreas)
        areas.push_back(SDL_Rect{Sint16(rect_.x + area.x), Sint16(rect_.y + area.y), Uint16(area.w), Uint16(area.h)});
    return areas;
}

// Lists the label boxes, then the calendar, then the buttons. The buttons exist only after load,
// so an earlier call returns the list without them.
std::vector<SDL_Rect> Panel::keepClearAreas() const
{
    std::vector<SDL_Rect> areas = labelAreas();
    const PanelArea& calendar = layout_.calendarArea;
    areas.push_back(
        SDL_Rect{Sint16(rect_.x + calendar.x), Sint16(rect_.y + calendar.y), Uint16(calendar.w), Uint16(calendar.h)});
    for (size_t i = 0; i < buttons_.size(); ++i)
        areas.push_back(buttons_.at(i).rect());
    return areas;
}
