#pragma once
// A button with a caption over its picture. The caption's label belongs to
// the screen and is shared by all its text buttons: each draw renders it
// afresh for its own caption, in the highlight colour while the pointer is
// over the button.

#include "ui/Button.h"
#include "rules/Point.h"

#include "platform/Graphics.h"

class TextLabel;

class TextButton : public Button {
public:
    static constexpr SDL_Color kNormalColour = {42, 25, 79, 255};
    static constexpr SDL_Color kHighlightColour = {255, 255, 255, 255};

    using Button::Button;
    ~TextButton() override = default;

    // Keeps the caption, the shared label and where the caption sits on
    // the button; the colours go back to their defaults.
    void setCaption(const std::string& text, TextLabel* label, const Point& offset);

    bool render(DirtyRectList& screen) override;

private:
    TextLabel* label_ = nullptr;  // the screen's
    std::string caption_;
    Point offset_;
    SDL_Color normal_ = kNormalColour;
    SDL_Color highlight_ = kHighlightColour;
};
