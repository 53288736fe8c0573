/*
 * Holds a picture's frames as surfaces it owns, already converted to the display's format, and
 * draws one of them through the dirty-rectangle list. Loading comes first, since colour key and
 * alpha are set on a frame's surface and loading that frame again replaces the surface along with
 * those settings. Both ways of drawing look the frame up, take its full size as the source and end
 * in the same blit.
 */
#include "ui/Sprite.h"

#include "ui/DirtyRectList.h"
#include "platform/BagStream.h"
#include "files/Diagnostics.h"

Sprite::Sprite(bool ownerDrawn) : ownerDrawn_(ownerDrawn ? 1 : 0)
{
}

Sprite::~Sprite()
{
    for (SDL_Surface* surface : frames_)
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    frames_.clear();
}

unsigned Sprite::frameCount() const
{
    return unsigned(frames_.size());
}

SDL_Surface* Sprite::frameSurface(int frame) const
{
    // The negative test comes first, as the cast would turn -1 into a huge index. Slots within
    // range may still hold null.
    if (frame < 0 || unsigned(frame) >= frames_.size())
        return nullptr;
    return frames_[size_t(frame)];
}

int Sprite::frameWidth(int frame) const
{
    const SDL_Surface* surface = frameSurface(frame);
    return surface ? surface->w : 0;
}

int Sprite::frameHeight(int frame) const
{
    const SDL_Surface* surface = frameSurface(frame);
    return surface ? surface->h : 0;
}

bool Sprite::loadFrame(const DataAccessor& accessor, int frame)
{
    if (frame < 0)
        return false;
    // The decoder is picked from the data itself before anything is decoded, so unknown data is
    // reported apart from a picture that fails to decode.
    const BagStream::Decoder decode = BagStream::chooseDecoder(accessor);
    if (decode == nullptr) {
        Diagnostics::print("Couldn't find appropriate image loader\n");
        return false;
    }
    SDL_Surface* decoded = BagStream::decode(decode, accessor);
    if (decoded == nullptr) {
        Diagnostics::print("Couldn't load image, Reason: %s\n", SDL_GetError());
        return false;
    }
    // One conversion now makes every later blit a same-format copy. Only
    // colour keys and surface alpha make pixels see-through.
    SDL_Surface* converted = SDL_DisplayFormat(decoded);
    // The decoded surface is finished with whether or not the conversion worked, so it is freed
    // before the result is tested.
    SDL_FreeSurface(decoded);
    if (converted == nullptr) {
        Diagnostics::print("Couldn't convert sprite to video format: %s\n", SDL_GetError());
        return false;
    }
    // Frames may be loaded in any order: loading frame 3 first makes four slots, with 0 to 2 null,
    // and frameCount() returns 4.
    if (frames_.size() <= size_t(frame))
        frames_.resize(size_t(frame) + 1, nullptr);
    // The old picture is freed only now that its replacement is ready, so a failed load leaves the
    // frame as it was.
    if (frames_[size_t(frame)] != nullptr)
        SDL_FreeSurface(frames_[size_t(frame)]);
    frames_[size_t(frame)] = converted;
    // The sprite's size follows the frame loaded last, which need not be the current one.
    rect_.w = Uint16(converted->w);
    rect_.h = Uint16(converted->h);
    return true;
}

bool Sprite::setColorKey(uint32_t key, int frame)
{
    if (frame < 0 || unsigned(frame) >= frameCount() || frames_[size_t(frame)] == nullptr)
        return false;
    return SDL_SetColorKey(frames_[size_t(frame)], SDL_SRCCOLORKEY | SDL_RLEACCEL, key) == 0;
}

bool Sprite::setAlpha(float alpha, int frame)
{
    // Written so that NaN fails both tests.
    if (!(alpha > 0.0001f && alpha < 1.0001f))
        return false;
    if (frame < 0 || unsigned(frame) >= frameCount() || frames_[size_t(frame)] == nullptr)
        return false;
    alpha_ = alpha;
    // The fraction is dropped, so 0.5 gives 127.
    int value = int(alpha * 255.0f);
    if (value > 255)
        value = 255;
    return SDL_SetAlpha(frames_[size_t(frame)], SDL_SRCALPHA, Uint8(value)) == 0;
}

void Sprite::setPosition(int x, int y)
{
    rect_.x = Sint16(x);
    rect_.y = Sint16(y);
}

bool Sprite::_blitPart(DirtyRectList& screen, SDL_Surface* surface, const SDL_Rect& source, int x, int y)
{
    SDL_Rect part = source;
    const SDL_Rect destination = {Sint16(x), Sint16(y), source.w, source.h};
    return screen.blit(surface, &part, destination);
}

bool Sprite::draw(DirtyRectList& screen, int x, int y, int frame)
{
    // -1 stands for the current frame; other negative numbers find no surface and make the draw
    // return false.
    if (frame == -1)
        frame = currentFrame_;
    SDL_Surface* surface = frameSurface(frame);
    if (surface == nullptr)
        return false;
    const SDL_Rect source = {0, 0, Uint16(surface->w), Uint16(surface->h)};
    return _blitPart(screen, surface, source, x, y);
}

bool Sprite::drawAtPosition(DirtyRectList& screen)
{
    SDL_Surface* surface = frameSurface(currentFrame_);
    if (surface == nullptr)
        return false;
    const SDL_Rect source = {0, 0, Uint16(surface->w), Uint16(surface->h)};
    return _blitPart(screen, surface, source, rect_.x, rect_.y);
}
