#pragma once
// A button drawn by the game itself rather than from a picture: a raised
// field of violet, lighter than the game's deep violet around it, lit along
// its top and shaded along its bottom inside a gold frame, with its caption
// centred in pale ink; the field lightens under the pointer. For offers that
// come and go with play, whose captions are too long for the pictured
// buttons.

#include "ui/Command.h"
#include "ui/FramedField.h"
#include "ui/Widget.h"

#include <initializer_list>
#include <memory>
#include <string>

class CommandTarget;
class DirtyRectList;
class TextLabel;

class FramedButton : public Widget {
public:
    static constexpr uint8_t kField[3] = {84, 52, 138};
    static constexpr uint8_t kLitField[3] = {118, 80, 180};
    static constexpr uint8_t kShine[3] = {150, 118, 205};
    static constexpr uint8_t kShade[3] = {44, 24, 80};
    static constexpr const uint8_t* kEdge = FramedField::kGold;
    static constexpr const uint8_t* kInk = FramedField::kPaleInk;

    // A click inside sends `command` to `target`.
    FramedButton(int x, int y, int w, int h, Command command, CommandTarget* target);
    ~FramedButton() override;

    FramedButton(const FramedButton&) = delete;
    FramedButton& operator=(const FramedButton&) = delete;

    // The caption in the font at `fontPath`, the largest of `sizes` (first
    // the largest) in which it fits the button.
    void setCaption(const std::string& text, const std::string& fontPath, std::initializer_list<int> sizes);
    const std::string& caption() const { return caption_; }
    // Whether the caption fits, in the size it is drawn in.
    bool captionFits() const;

    bool hover(int x, int y) override;
    bool click(int x, int y) override;
    void disable() override;
    // A change of light marks the button to be drawn again.
    bool tick(DirtyRectList& screen) override;
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    bool lit() const { return lit_; }

private:
    Command command_;
    CommandTarget* target_;
    std::string caption_;
    std::unique_ptr<TextLabel> label_;
    bool lit_ = false;
    bool changed_ = true;
};
