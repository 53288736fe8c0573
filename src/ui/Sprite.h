#pragma once
// A picture the game draws: one or more frames, each decoded from a bag
// entry and converted once to the display format, and a screen position.

#include "platform/Graphics.h"

#include <cstdint>
#include <vector>

class DirtyRectList;
struct DataAccessor;

class Sprite {
public:
    explicit Sprite(bool ownerDrawn);
    virtual ~Sprite();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Draws one frame with its top-left corner at (x, y); frame -1 is the
    // current frame.
    virtual bool draw(DirtyRectList& screen, int x, int y, int frame);
    virtual unsigned frameCount() const;
    virtual int frameWidth(int frame) const;
    virtual int frameHeight(int frame) const;

    // Decodes the entry and stores it as frame `frame`, replacing any
    // picture there; the list grows with empty frames as needed.
    bool loadFrame(const DataAccessor& accessor, int frame);
    bool setColorKey(uint32_t key, int frame);
    bool setAlpha(float alpha, int frame);
    void setPosition(int x, int y);
    bool drawAtPosition(DirtyRectList& screen);

    SDL_Surface* frameSurface(int frame) const;
    const SDL_Rect& rect() const { return rect_; }
    int32_t id() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    bool ownerDrawn() const { return ownerDrawn_ != 0; }
    int32_t currentFrame() const { return currentFrame_; }
    void setCurrentFrame(int32_t frame) { currentFrame_ = frame; }
    float alpha() const { return alpha_; }

protected:
    bool _blitPart(DirtyRectList& screen, SDL_Surface* surface, const SDL_Rect& source, int x, int y);

    std::vector<SDL_Surface*> frames_;
    SDL_Rect rect_ = {0, 0, 0, 0};
    int32_t id_ = -1;
    uint8_t ownerDrawn_ = 0;
    int32_t currentFrame_ = 0;
    float alpha_ = 1.0f;
};
