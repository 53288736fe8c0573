#pragma once
// A short-lived text that floats across the screen with a one-pixel black
// shadow, such as the points of a removed pair rising from its tiles. It is
// made with setText and setMotion, handed to the EffectsManager, and ticked
// and drawn by it until its time is up.

#include "rules/Point.h"
#include "platform/Timer.h"

#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

class DirtyRectList;
class TextLabel;

class TextFlying {
public:
    // The age is measured on `clock`; tests hand in one they move by hand.
    explicit TextFlying(std::unique_ptr<Timer> clock = std::make_unique<Timer>());
    virtual ~TextFlying();

    TextFlying(const TextFlying&) = delete;
    TextFlying& operator=(const TextFlying&) = delete;

    // Makes the text: `text` in (r, g, b) from the font at `fontPath`, over
    // the same text in black one pixel right and down. A font that does not
    // open leaves nothing to draw; the effect still expires on time.
    void setText(const std::string& fontPath, int pointSize, Uint8 r, Uint8 g, Uint8 b, Uint8 fourth,
                 const std::string& text);

    // Starts the clock and puts the text's top-left corner at `position`; each
    // tick then moves it by (dx, dy) pixels, for `lifetime` milliseconds.
    void setMotion(const Point& position, float dx, float dy, uint32_t lifetime);

    // Marks the area the text leaves, then - unless its lifetime has passed,
    // as of the previous tick - moves it one step and marks the area it goes
    // to. False when the effect has expired and should be deleted.
    bool tick(DirtyRectList& dirty);

    // Draws the shadow and then the text at their current places. False as
    // soon as one of them draws nothing.
    bool draw(DirtyRectList& screen) const;

    float x() const { return x_; }
    float y() const { return y_; }
    float dx() const { return dx_; }
    float dy() const { return dy_; }
    uint32_t lifetime() const { return lifetime_; }
    // The text and its shadow; null before setText.
    const TextLabel* face() const { return face_.get(); }
    const TextLabel* shadow() const { return shadow_.get(); }

private:
    void _placeLabels();
    void _markLabels(DirtyRectList& dirty) const;

    float dx_ = 0.0f;
    float dy_ = 0.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    std::unique_ptr<TextLabel> face_;
    std::unique_ptr<TextLabel> shadow_;
    uint32_t lifetime_ = 0;
    std::unique_ptr<Timer> age_;
};
