/*
 * Turns a line of text into an SDL surface and blits it on request. The setters only record
 * colours and raise colourChanged_; the three render calls go through _render, which decides from
 * that flag, the text and the mode whether a new surface is needed. Measuring needs just the font,
 * while rect and draw need the surface of an earlier render.
 */
#include "ui/TextLabel.h"

#include "ui/DirtyRectList.h"
#include "platform/FontCache.h"

namespace {

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.unused == b.unused;
}

}  // namespace

TextLabel::TextLabel(const std::string& path, int pointSize)
{
    font_ = FontCache::open(path, pointSize);
}

TextLabel::~TextLabel()
{
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    // Gives up only this label's share; other labels using the font keep it open.
    font_.reset();
}

void TextLabel::setForeground(Uint8 r, Uint8 g, Uint8 b, Uint8 fourth)
{
    const SDL_Color colour = {r, g, b, fourth};
    // Stays set until the next render, so that a later setter that changes
    // nothing does not hide this change.
    if (!sameColour(colour, foreground_))
        colourChanged_ = true;
    foreground_ = colour;
}

void TextLabel::setBackground(Uint8 r, Uint8 g, Uint8 b, Uint8 fourth)
{
    const SDL_Color colour = {r, g, b, fourth};
    // A new background also makes solid and blended text render again, though only shaded
    // rendering uses it.
    if (!sameColour(colour, background_))
        colourChanged_ = true;
    background_ = colour;
}

bool TextLabel::renderSolid(const std::string& text)
{
    return _render(text, Mode::Solid);
}

bool TextLabel::renderBlended(const std::string& text)
{
    return _render(text, Mode::Blended);
}

bool TextLabel::renderShaded(const std::string& text)
{
    return _render(text, Mode::Shaded);
}

// mode_ starts as None, which no public render call passes, so the first render is never taken for
// unchanged.
bool TextLabel::_render(const std::string& text, Mode mode)
{
    // The same text, drawn the same way in the same colours: the kept
    // picture (or the lack of one, after a failure) still holds.
    const bool unchanged = !colourChanged_ && mode == mode_ && text == text_;
    colourChanged_ = false;
    if (unchanged)
        return false;

    // Recorded before the attempt, so that after a failure the same call returns early instead of
    // failing again every tick.
    text_ = text;
    mode_ = mode;
    // The old picture goes before anything can fail; otherwise an empty text or a failed render
    // would leave the previous text on show.
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (!font_ || text_.empty())
        return false;

    switch (mode) {
    case Mode::Solid:
        surface_ = TTF_RenderUTF8_Solid(font_.get(), text_.c_str(), foreground_);
        break;
    case Mode::Blended:
        surface_ = TTF_RenderUTF8_Blended(font_.get(), text_.c_str(), foreground_);
        break;
    case Mode::Shaded:
        surface_ = TTF_RenderUTF8_Shaded(font_.get(), text_.c_str(), foreground_, background_);
        break;
    case Mode::None:
        break;
    }
    return surface_ != nullptr;
}

int TextLabel::fontHeight() const
{
    return font_ ? TTF_FontHeight(font_.get()) : 0;
}

int TextLabel::textWidth(const std::string& text) const
{
    int w = 0;
    int h = 0;
    // TTF_SizeUTF8 returns nonzero on failure, which also counts as width 0.
    if (!font_ || text.empty() || TTF_SizeUTF8(font_.get(), text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

SDL_Rect TextLabel::rect() const
{
    if (!surface_)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(surface_->w),
                    static_cast<Uint16>(surface_->h)};
}

bool TextLabel::draw(DirtyRectList& screen, int drawX, int drawY) const
{
    if (!surface_)
        return false;
    // Each axis falls back on its own: draw(screen, 50) draws at column 50 and at the label's own
    // y.
    const SDL_Rect at = {static_cast<Sint16>(drawX == -1 ? x : drawX), static_cast<Sint16>(drawY == -1 ? y : drawY),
                         static_cast<Uint16>(surface_->w), static_cast<Uint16>(surface_->h)};
    return screen.blit(surface_, nullptr, at);
}
