#pragma once
// Owns every live flying text: ticks them, draws them above the board and
// deletes each one on the first tick after its time is up. One per process,
// made on first use. The controller ticks and renders it every tick of a
// game and releases it at shutdown, before SDL_ttf is closed.

#include "ui/Widget.h"

#include <cstddef>
#include <memory>
#include <vector>

class DirtyRectList;
class TextFlying;

class EffectsManager : public Widget {
public:
    EffectsManager();
    ~EffectsManager() override;

    EffectsManager(const EffectsManager&) = delete;
    EffectsManager& operator=(const EffectsManager&) = delete;

    // Takes the effect over and ticks it from the next tick on. False (and
    // nothing added) for a null effect.
    bool add(std::unique_ptr<TextFlying> effect);

    // Moves every effect one step and deletes those that expired. Always true.
    bool tick(DirtyRectList& dirty) override;
    // Every tick moves a live effect; with none, nothing is due.
    uint32_t quietMs() const override { return effects_.empty() ? kNothingDue : 0; }

    // Draws every effect, oldest first; one that draws nothing is passed
    // over. Always true.
    bool render(DirtyRectList& screen) override;

    // Deletes every effect.
    void release();

    std::size_t count() const { return effects_.size(); }
    const TextFlying* effect(std::size_t i) const { return i < effects_.size() ? effects_[i].get() : nullptr; }

private:
    std::vector<std::unique_ptr<TextFlying>> effects_;
};
