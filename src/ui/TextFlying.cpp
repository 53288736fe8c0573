#include "ui/TextFlying.h"

#include "ui/DirtyRectList.h"
#include "ui/TextLabel.h"

TextFlying::TextFlying(std::unique_ptr<Timer> clock)
    : age_(clock ? std::move(clock) : std::make_unique<Timer>())
{
}

TextFlying::~TextFlying() = default;

void TextFlying::setText(const std::string& fontPath, int pointSize, Uint8 r, Uint8 g, Uint8 b, Uint8 fourth,
                         const std::string& text)
{
    face_ = std::make_unique<TextLabel>(fontPath, pointSize);
    shadow_ = std::make_unique<TextLabel>(fontPath, pointSize);
    face_->setForeground(r, g, b, fourth);
    shadow_->setForeground(0, 0, 0, fourth);
    _placeLabels();
    face_->renderBlended(text);
    shadow_->renderSolid(text);
}

void TextFlying::setMotion(const Point& position, float dx, float dy, uint32_t lifetime)
{
    lifetime_ = lifetime;
    age_->start();
    x_ = static_cast<float>(position.x);
    y_ = static_cast<float>(position.y);
    dx_ = dx;
    dy_ = dy;
    // Whichever of setText and setMotion comes last, the labels start where
    // the text starts, not in the screen's corner.
    _placeLabels();
}

void TextFlying::_placeLabels()
{
    // Casting truncates toward zero.
    if (face_) {
        face_->x = static_cast<int32_t>(x_);
        face_->y = static_cast<int32_t>(y_);
    }
    if (shadow_) {
        shadow_->x = static_cast<int32_t>(x_ + 1.0f);
        shadow_->y = static_cast<int32_t>(y_ + 1.0f);
    }
}

void TextFlying::_markLabels(DirtyRectList& dirty) const
{
    for (const TextLabel* label : {face_.get(), shadow_.get()}) {
        if (!label)
            continue;
        const SDL_Rect area = label->rect();
        if (area.w > 0 && area.h > 0)
            dirty.add(area);
    }
}

bool TextFlying::tick(DirtyRectList& dirty)
{
    // Where the text was drawn last frame is repainted from below, whether
    // it moves on or goes.
    _markLabels(dirty);
    // The age as of the previous tick, so the text lives until the first
    // tick after its lifetime.
    if (age_->elapsed() > lifetime_)
        return false;

    age_->update();
    x_ += dx_;
    y_ += dy_;
    _placeLabels();
    _markLabels(dirty);
    return true;
}

bool TextFlying::draw(DirtyRectList& screen) const
{
    if (!face_ || !shadow_)
        return false;
    return shadow_->draw(screen) && face_->draw(screen);
}
