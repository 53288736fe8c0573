#include "ui/ToggleButton.h"

#include "files/StructuredStorage.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"

bool ToggleButton::press()
{
    if (!enabled_)
        return false;
    if (_send())
        setState(kSelected);
    return false;
}

void ToggleButton::deselect()
{
    if (enabled_ && state_ == kSelected)
        setState(kNormal);
}

bool ToggleButton::render(DirtyRectList& screen)
{
    if (sprite_ == nullptr || !sprite_->draw(screen, rect_.x, rect_.y, 0))
        return false;
    int overlay = -1;
    if (!enabled_)
        overlay = 3;
    else if (state_ == kHighlighted)
        overlay = 2;
    else if (state_ == kSelected)
        overlay = 1;
    // Counted down in every state: a toggle left unselected would
    // otherwise mark itself dirty on every tick for good.
    if (repaint_ > 0)
        --repaint_;
    return overlay < 0 || sprite_->draw(screen, rect_.x, rect_.y, overlay);
}

bool ToggleButton::loadFrame(SpriteManager& sprites, const std::string& picture, int frame, uint32_t keyRgb, float alpha)
{
    if (sprite_ == nullptr) {
        // The first picture names the toggle's sprite, shared by every
        // opening of its screen; the frames it has already are kept.
        sprite_ = frame == 0 ? sprites.sharedSprite(picture, kGroup)
                             : sprites.loadSprite(picture, kGroup, frame, true);
        if (sprite_ == nullptr) {
            Diagnostics::print("ERROR: loading UI button frames <%s> failed\n", picture.c_str());
            return false;
        }
    } else if (frame > 0 && unsigned(frame) < sprite_->frameCount() && sprite_->frameSurface(frame) != nullptr) {
        // Loaded by an earlier opening.
    } else if (!sprite_->loadFrame(sprites.bags().findEntry(picture), frame)) {
        // A frame that cannot be read leaves the others as they were.
        return false;
    }
    sprite_->setColorKey(_key(sprite_, keyRgb, frame), frame);
    if (alpha != 1.0f)
        sprite_->setAlpha(alpha, frame);
    return true;
}
