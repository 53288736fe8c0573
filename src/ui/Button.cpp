/*
 * Takes a button through its normal, highlighted, selected and pressed states and sends its
 * command on a click. hover() changes the state, click() starts the pressed countdown, tick()
 * advances the counters and marks the rectangle, and render() picks the frame from them. repaint_
 * links the last two: setState() sets it, tick() only reads it, and render() counts it down when
 * the button is neither pressed nor highlighted.
 */
#include "ui/Button.h"

#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"

Button::Button(int x, int y, int w, int h, Command command, CommandTarget* target)
    : Widget(x, y, w, h), command_(command), target_(target)
{
}

bool Button::_send()
{
    return target_ != nullptr && command_ != Command::None && target_->command(command_);
}

bool Button::press()
{
    pressedTicks_ = kPressedTicks;
    return _send();
}

bool Button::tick(DirtyRectList& screen)
{
    bool due = repaint_ > 0;
    if (pressedTicks_ > 0) {
        --pressedTicks_;
        // The tick that brings the count to 0 still marks the rectangle, so that the pressed frame
        // gets painted over.
        due = true;
    }
    hoverTimer_.update();
    if (hoverTimer_.running())
        ++animationStep_;
    if (!due && !hoverTimer_.running())
        return false;
    screen.add(rect_);
    return true;
}

uint32_t Button::quietMs() const
{
    return repaint_ > 0 || pressedTicks_ > 0 || hoverTimer_.running() ? 0 : kNothingDue;
}

// With six frames a swing has 2 * 6 - 2 = 10 steps, which show frames 4, 4, 4, 4, 3, 2, 1, 2, 3,
// 4. The cap at last - 1 holds the first steps on 4 and keeps the pressed frame, 5, out of the
// swing.
int Button::highlightFrame()
{
    const int n = sprite_ != nullptr ? int(sprite_->frameCount()) : 0;
    if (animationStep_ >= 2 * n - 2)
        animationStep_ = 0;
    int f = animationStep_;
    if (f >= n)
        f = 2 * n - f;
    int i = n + 1 - f;
    const int last = n > 2 ? n - 1 : n;
    if (i >= last)
        i = last - 1;
    return i;
}

bool Button::render(DirtyRectList& screen)
{
    if (sprite_ == nullptr)
        return false;
    if (pressedTicks_ > 0)
        return sprite_->draw(screen, rect_.x, rect_.y, int(sprite_->frameCount()) - 1);
    if (state_ == kNormal)
        sprite_->draw(screen, rect_.x, rect_.y, 0);
    else if (state_ == kHighlighted)
        return sprite_->draw(screen, rect_.x, rect_.y, highlightFrame());
    if (repaint_ > 0)
        --repaint_;
    return true;
}

bool Button::click(int x, int y)
{
    if (!inside(x, y))
        return false;
    press();
    return true;
}

bool Button::hover(int x, int y)
{
    const bool in = inside(x, y);
    setHighlight(in);
    return in;
}

void Button::setHighlight(bool in)
{
    if (state_ == kSelected)
        return;
    if (in && state_ == kNormal)
        setState(kHighlighted);
    else if (!in && state_ == kHighlighted)
        setState(kNormal);
}

void Button::setState(int32_t state)
{
    // These tests compare the old state with the new one, so state_ must be assigned last. Leaving
    // the highlight asks for two repaints, but going from it straight to selected ends with one.
    if (state_ == kHighlighted && state != kHighlighted) {
        hoverTimer_.stop();
        repaint_ = 2;
    }
    if (state_ == kSelected && state != kSelected)
        repaint_ = 1;
    if (state == kHighlighted && state_ != kHighlighted) {
        animationStep_ = 0;
        hoverTimer_.start();
    }
    if (state == kSelected && state_ != kSelected)
        repaint_ = 1;
    state_ = state;
}

uint32_t Button::_key(Sprite* sprite, uint32_t rgb, int frame)
{
    SDL_Surface* surface = sprite->frameSurface(frame);
    if (surface == nullptr)
        return 0;
    // SDL takes a colour key as a pixel value in the surface's own format, so the RGB colour is
    // mapped first.
    return SDL_MapRGB(surface->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
}

bool Button::loadFrames(SpriteManager& sprites, const std::string& picture, uint32_t keyRgb)
{
    if (sprite_ != nullptr)
        return false;
    Sprite* strip = sprites.sharedCollection(picture, kGroup, Point(rect_.w, rect_.h));
    if (strip == nullptr) {
        Diagnostics::print("ERROR: loading UI button frames <%s> failed\n", picture.c_str());
        return false;
    }
    sprite_ = strip;
    sprite_->setColorKey(_key(sprite_, keyRgb, 0), 0);
    return true;
}
