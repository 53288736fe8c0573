/*
 * Renders the base button first and then the caption over it, at offset_ from the button's corner.
 */
#include "ui/TextButton.h"

#include "ui/TextLabel.h"

void TextButton::setCaption(const std::string& text, TextLabel* label, const Point& offset)
{
    caption_ = text;
    label_ = label;
    offset_ = offset;
    normal_ = kNormalColour;
    highlight_ = kHighlightColour;
}

bool TextButton::render(DirtyRectList& screen)
{
    if (!Button::render(screen) || label_ == nullptr)
        return false;
    const SDL_Color& colour = state_ == kHighlighted ? highlight_ : normal_;
    // Set before every render, because the shared label may still hold the colour another button
    // gave it.
    label_->setForeground(colour.r, colour.g, colour.b, colour.unused);
    label_->renderBlended(caption_);
    return label_->draw(screen, rect_.x + offset_.x, rect_.y + offset_.y);
}
