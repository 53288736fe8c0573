/*
 * Turns the definitions of a screen file into drawable, clickable parts and keeps them. The add
 * methods shift each position by the origin, build the part and store it once it is complete;
 * after a false return nothing has been added and BillboardFactory drops the whole billboard.
 * Rendering takes the pictures, then the text boxes, then the buttons, while ticks, hovers and
 * clicks go to the button row alone. The font label and the command target are borrowed, so they
 * have to stay alive while parts are added and buttons pressed.
 */
#include "ui/Billboard.h"

#include "ui/BillboardFactory.h"
#include "ui/Button.h"
#include "ui/Command.h"
#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"
#include "ui/Sprite.h"
#include "ui/TextBox.h"
#include "ui/TextButton.h"
#include "ui/TextLabel.h"
#include "ui/ToggleButton.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "files/LineReader.h"
#include "files/resourcestrings.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

// The picture buttons a screen file can name, and what they send.
struct PictureButton {
    const char* name;
    const char* picture;
    Command command;
};

// Searched from the top with an exact, case-sensitive comparison. Several names may share a
// command: BUTTON_PREVIOUS and BUTTON_LAYOUT_PREVIOUS differ in their picture only.
const PictureButton kPictureButtons[] = {
    {"BUTTON_PREVIOUS", "Menu\\ButtonLeft.png", Command::ScreenPrevious},
    {"BUTTON_LAYOUT_PREVIOUS", "Menu\\small_back_00.png", Command::ScreenPrevious},
    {"BUTTON_NEXT", "Menu\\ButtonRight.png", Command::ScreenNext},
    {"BUTTON_LAYOUT_NEXT", "Menu\\small_forward_00.png", Command::ScreenNext},
    {"BUTTON_CLOSE", "Menu\\ButtonMiddle.png", Command::ScreenClose},
    {"BUTTON_LAYOUT_CLOSE", "Menu\\ButtonLeft.png", Command::ScreenClose},
    {"BUTTON_QUIT", "Menu\\Quit_Button_00.png", Command::ScreenClose},
    {"BUTTON_CONTINUE", "Menu\\Continue.png", Command::ModeContinue},
    {"BUTTON_NEW", "Menu\\NewGame.png", Command::ModeNewJourney},
    {"BUTTON_PRACTICE", "Menu\\Single.png", Command::ModeSingle},
    {"BUTTON_EASY", "Menu\\Easy.png", Command::Easy},
    {"BUTTON_NORMAL", "Menu\\Medium.png", Command::Normal},
    {"BUTTON_HARD", "Menu\\Hard.png", Command::Hard},
    {"BUTTON_EASIER", "Menu\\small_back_00.png", Command::StatisticsEasier},
    {"BUTTON_HARDER", "Menu\\small_forward_00.png", Command::StatisticsHarder},
};

constexpr char kStartName[] = "BUTTON_START";
// The statistics, on the start button's picture, its caption centred.
constexpr char kStatisticsName[] = "BUTTON_STATISTICS";
constexpr uint32_t kStatisticsCaption = 540;
constexpr char kStartPicture[] = "Menu\\menubuttons.png";
constexpr uint32_t kStartCaption = 104;
const Point kStartCaptionOffset(141, 0);

constexpr char kBackgroundPrefix[] = "BUTTON_BG_SELECT_";
// sizeof counts the closing zero byte, so 1 comes off: the prefix has 17 characters and the
// background's number starts at index 17.
constexpr size_t kBackgroundPrefixLength = sizeof kBackgroundPrefix - 1;
constexpr char kBackgroundSelected[] = "Splash\\Splash_BGSelected_00.png";
constexpr char kBackgroundLocked[] = "Splash\\Splash_BGLocked_00.jpg";
constexpr float kLockedAlpha = 0.4f;

// A text line the file leaves without size, colour or text still shows,
// plainly, and says that its text is missing.
constexpr int kDefaultPointSize = 20;
constexpr SDL_Color kDefaultInk = {0, 0, 0, 255};

}  // namespace

Billboard::Billboard(const Point& origin, TextLabel* font, CommandTarget* target, Context context)
    : font_(font), origin_(origin), target_(target), context_(std::move(context))
{
}

Billboard::~Billboard()
{
    // A virtual call in a destructor runs this class's own release(), not an override in a derived
    // class, whose part is gone by then.
    release();
}

bool Billboard::addSprite(const Point& position, const std::string& name, uint32_t colourKey)
{
    auto sprite = std::make_unique<Sprite>(true);
    if (!sprite->loadFrame(context_.sprites.bags().findEntry(name), 0)) {
        Diagnostics::print("ERROR: Unable to load sprite <%s>\n", name.c_str());
        return false;
    }
    if (colourKey != 0)
        sprite->setColorKey(colourKey, 0);
    sprite->setPosition(origin_.x + position.x, origin_.y + position.y);
    sprites_.push_back(std::move(sprite));
    return true;
}

// The name picks the kind of button, its command and its pictures. The results of loading the
// pictures are not looked at, so it is an unknown name that makes this return false, not a missing
// picture.
bool Billboard::addButton(const Point& position, const Point& size, const std::string& name, uint32_t keyRgb)
{
    const int x = origin_.x + position.x;
    const int y = origin_.y + position.y;
    std::unique_ptr<Button> button;
    if (name == kStartName) {
        auto start = std::make_unique<TextButton>(x, y, size.x, size.y, Command::ScreenStart, target_);
        start->setCaption(resourcestrings_get(kStartCaption), font_, kStartCaptionOffset);
        start->loadFrames(context_.sprites, kStartPicture, keyRgb);
        button = std::move(start);
    } else if (name == kStatisticsName) {
        auto statistics = std::make_unique<TextButton>(x, y, size.x, size.y, Command::ShowStatistics, target_);
        const std::string caption = resourcestrings_get(kStatisticsCaption);
        Point offset(0, 0);
        // Centring needs the font's measures; without a font the offset stays 0, 0. A caption of
        // 120 by 20 on a button of 200 by 40 gets (200 - 120) / 2 = 40 and (40 - 20) / 2 = 10; one
        // wider than the button gets a negative offset.
        if (font_ != nullptr && font_->hasFont())
            offset = Point((size.x - font_->textWidth(caption)) / 2, (size.y - font_->fontHeight()) / 2);
        statistics->setCaption(caption, font_, offset);
        statistics->loadFrames(context_.sprites, kStartPicture, keyRgb);
        button = std::move(statistics);
    } else if (name.compare(0, kBackgroundPrefixLength, kBackgroundPrefix) == 0) {
        // Only 0 to backgroundCount - 1 choose a background; any other
        // number gives a locked toggle, and never another command.
        const int n = BillboardFactory::readNumber(name.substr(kBackgroundPrefixLength));
        // For BUTTON_BG_SELECT_03 n is 3, the command is Background0 + 3 = 23 and the thumbnail is
        // bgthumb_03.png. backgroundCommand() gives None outside 0 to 12, so a large number cannot
        // run on into Easy at 33.
        auto toggle = std::make_unique<ToggleButton>(x, y, size.x, size.y, backgroundCommand(n), target_);
        toggle->loadFrame(context_.sprites, Format::str("Menu%sbgthumb_%02d.png", "\\", n), 0, keyRgb, 1.0f);
        toggle->loadFrame(context_.sprites, kBackgroundSelected, 1, keyRgb, 1.0f);
        toggle->loadFrame(context_.sprites, kBackgroundSelected, 2, keyRgb, 1.0f);
        toggle->loadFrame(context_.sprites, kBackgroundLocked, 3, keyRgb, kLockedAlpha);
        // Tighter than the command's own range: with a backgroundCount of 5, toggle 7 carries
        // command 27 but is disabled.
        toggle->setEnabled(n >= 0 && n < context_.backgroundCount);
        button = std::move(toggle);
    } else {
        for (const PictureButton& known : kPictureButtons)
            if (name == known.name) {
                button = std::make_unique<Button>(x, y, size.x, size.y, known.command, target_);
                button->loadFrames(context_.sprites, known.picture, keyRgb);
                break;
            }
    }
    if (!button)
        return false;
    buttons_.add(std::move(button));
    return true;
}

// Reads on from where createBillboard() stopped in the same file and leaves it just past the
// closing tag, so the caller's loop goes on with the next definition. The end of the file closes
// the box as well.
bool Billboard::addTextBox(FILE* file, const Point& position, const Point& size)
{
    auto box = std::make_unique<TextBox>(origin_.x + position.x, origin_.y + position.y, size.x, size.y);
    const std::string& fonts = context_.fontFolder;
    std::string line;
    while (LineReader::readPiece(file, line)) {
        if (line[0] == '#')
            continue;
        const std::vector<std::string> found = BillboardFactory::tokens(line);
        if (found.empty())
            continue;
        if (strcasecmp(found[0].c_str(), "/Textbox") == 0)
            break;
        if (strcasecmp(found[0].c_str(), "Line") != 0) {
            Diagnostics::print("WARNING! help LINE layout token <%s> not recognized\n", found[0].c_str());
            continue;
        }
        // Set afresh for each line, so a font, size or colour does not carry over to the next one.
        std::string font = fonts;
        int pointSize = kDefaultPointSize;
        SDL_Color ink = kDefaultInk;
        uint32_t text = RESOURCESTRINGS_MISSING_KEY_ID;
        TextBox::Align align = TextBox::Align::Left;
        for (size_t i = 1; i < found.size(); i += 2) {
            // Pairs sit at 1 and 2, 3 and 4 and so on. A line of four tokens has a key at 3
            // without a value: the half-filled box is dropped, and the whole screen with it.
            if (i + 1 >= found.size()) {
                Diagnostics::print("Error, parsing textbox line <%s> invalid\n", found[0].c_str());
                return false;
            }
            const std::string& value = found[i + 1];
            switch (found[i][0]) {
            case 'f':
                font += value;
                break;
            case 's':
                pointSize = BillboardFactory::readNumber(value);
                break;
            case 'c': {
                const uint32_t rgba = BillboardFactory::readColour(value);
                // FF800040 gives red 255, green 128, blue 0 and alpha 64; the casts cut off the
                // higher bytes. A value of six digits leaves alpha at 0.
                ink = SDL_Color{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
                break;
            }
            case 't':
                text = resourcestrings_keyId(value);
                break;
            case 'a':
                // The first letter decides, in either case; another value leaves the alignment as
                // it was.
                if (value[0] == 'c' || value[0] == 'C')
                    align = TextBox::Align::Centre;
                else if (value[0] == 'r' || value[0] == 'R')
                    align = TextBox::Align::Right;
                break;
            default:
                break;
            }
        }
        box->addLine(font, pointSize, ink, text, align);
    }
    textBoxes_.push_back(std::move(box));
    return true;
}

bool Billboard::render(DirtyRectList& screen)
{
    for (const auto& sprite : sprites_)
        sprite->drawAtPosition(screen);
    for (const auto& box : textBoxes_)
        box->render(screen);
    buttons_.render(screen);
    return true;
}

bool Billboard::tick(DirtyRectList& screen)
{
    // Pictures and text boxes are not ticked, so here the buttons alone mark areas for redrawing.
    return buttons_.tick(screen);
}

bool Billboard::hover(int x, int y)
{
    return buttons_.hover(x, y);
}

bool Billboard::click(int x, int y)
{
    return buttons_.click(x, y);
}

void Billboard::clearSelection()
{
    buttons_.deselect();
}

void Billboard::release()
{
    // Popping fixes the order of destruction, last part first, which vector::clear() does not
    // promise. The lists end up empty, so a second call, such as the destructor's after an
    // explicit release(), finds nothing to do.
    while (!sprites_.empty())
        sprites_.pop_back();
    while (!textBoxes_.empty())
        textBoxes_.pop_back();
    buttons_.clear();
}
