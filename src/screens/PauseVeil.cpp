#include "screens/PauseVeil.h"

#include "ui/DirtyRectList.h"
#include "ui/TextLabel.h"
#include "files/resourcestrings.h"

namespace {

constexpr int kTitleSize = 48;
constexpr int kLineSize = 24;
constexpr int kEdgeWidth = 2;
constexpr int kEdgeInset = 24;
constexpr int kLineGap = 18;

}  // namespace

constexpr uint8_t PauseVeil::kField[3];
constexpr uint8_t PauseVeil::kEdge[3];
constexpr uint8_t PauseVeil::kInk[3];

PauseVeil::PauseVeil(int x, int y, int w, int h, const std::string& dataDirectory) : Widget(x, y, w, h)
{
    const std::string font = dataDirectory + "/Fonts/times.ttf";
    title_ = std::make_unique<TextLabel>(font, kTitleSize);
    title_->setForeground(kInk[0], kInk[1], kInk[2], 255);
    howToGoOn_ = std::make_unique<TextLabel>(font, kLineSize);
    howToGoOn_->setForeground(kInk[0], kInk[1], kInk[2], 255);
    disable();
}

PauseVeil::~PauseVeil() = default;

void PauseVeil::show(DirtyRectList& screen)
{
    if (!active()) {
        enable();
        screen.add(rect_);
    }
}

void PauseVeil::hide(DirtyRectList& screen)
{
    if (active()) {
        disable();
        screen.add(rect_);
    }
}

bool PauseVeil::render(DirtyRectList& screen)
{
    if (!active())
        return true;
    SDL_Surface* surface = screen.screen();
    if (surface == nullptr)
        return false;
    SDL_Rect field = rect_;
    SDL_FillRect(surface, &field, SDL_MapRGB(surface->format, kField[0], kField[1], kField[2]));
    // A thin gold frame inside the field, as the panel's readouts have.
    const Uint32 edge = SDL_MapRGB(surface->format, kEdge[0], kEdge[1], kEdge[2]);
    const int left = rect_.x + kEdgeInset;
    const int top = rect_.y + kEdgeInset;
    const int width = rect_.w - 2 * kEdgeInset;
    const int height = rect_.h - 2 * kEdgeInset;
    if (width > 2 * kEdgeWidth && height > 2 * kEdgeWidth) {
        const SDL_Rect sides[4] = {
            {Sint16(left), Sint16(top), Uint16(width), Uint16(kEdgeWidth)},
            {Sint16(left), Sint16(top + height - kEdgeWidth), Uint16(width), Uint16(kEdgeWidth)},
            {Sint16(left), Sint16(top), Uint16(kEdgeWidth), Uint16(height)},
            {Sint16(left + width - kEdgeWidth), Sint16(top), Uint16(kEdgeWidth), Uint16(height)},
        };
        for (SDL_Rect side : sides)
            SDL_FillRect(surface, &side, edge);
    }
    // The two lines, centred as one block in the field.
    title_->renderBlended(resourcestrings_get(kTitleText));
    howToGoOn_->renderBlended(resourcestrings_get(kHowToGoOnText));
    const SDL_Rect titleSize = title_->rect();
    const SDL_Rect lineSize = howToGoOn_->rect();
    const int block = titleSize.h + kLineGap + lineSize.h;
    const int titleY = rect_.y + (rect_.h - block) / 2;
    title_->draw(screen, rect_.x + (rect_.w - titleSize.w) / 2, titleY);
    howToGoOn_->draw(screen, rect_.x + (rect_.w - lineSize.w) / 2, titleY + titleSize.h + kLineGap);
    return true;
}
