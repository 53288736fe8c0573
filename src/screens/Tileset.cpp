#include "screens/Tileset.h"

#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "files/VideoSettings.h"

namespace {

constexpr int kTileGroup = 3;

uint32_t keyColour(Sprite* sprite, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = sprite->frameSurface(0);
    return surface ? SDL_MapRGB(surface->format, r, g, b) : 0;
}

}  // namespace

bool Tileset::load(const VideoSettings& settings)
{
    // A variant without pictures fails the load, but the other variants and
    // the overlays still load, and the deals take only variants that have
    // pictures (chooseVariant). Stopping at the first missing set (a missing
    // expansion bag, a tile set named wrongly in the settings) used to leave
    // the overlays unloaded and every board dealt from that set invisible.
    look_ = settings.tileLook;
    bool everyVariant = true;
    for (int i = 0; i < kVariants; ++i) {
        if (!_loadFromDir(settings.tileSets[i], i)) {
            Diagnostics::print("ERROR: could not load tileset <%s>\n", settings.tileSets[i].c_str());
            everyVariant = false;
        }
    }
    SpriteManager& sprites = sprites_;
    hover_ = sprites.loadSpriteCollection("Tiles\\Tile_Hover_00.png", kTileGroup, Point(0, 0), true);
    if (hover_ == nullptr)
        return false;
    hover_->setColorKey(keyColour(hover_, 33, 0, 33), 0);
    if (!hover_->setAlpha(0.5f, 0)) {
        Diagnostics::print("ERROR: setting alpha for mouse over\n");
        return false;
    }
    hint_ = sprites.loadSprite("Tiles\\Tile_Hint_00.png", kTileGroup, 0, true);
    if (hint_ == nullptr)
        return false;
    hint_->setColorKey(keyColour(hint_, 33, 0, 33), 0);
    const bool hintAlpha = hint_->setAlpha(0.5f, 0);
    selection_ = sprites.loadSpriteCollection("Tiles\\Tile_Select_00.png", kTileGroup, Point(0, 0), true);
    if (selection_ == nullptr)
        return false;
    selection_->setColorKey(keyColour(selection_, 33, 0, 33), 0);
    if (!hintAlpha || !selection_->setAlpha(0.75f, 0)) {
        Diagnostics::print("ERROR: setting alpha for hint\n");
        return false;
    }
    return everyVariant;
}

bool Tileset::_loadFromDir(const std::string& directory, int variant)
{
    if (variant < 0 || variant >= kVariants)
        return false;
    const size_t slash = directory.rfind('\\');
    names_[variant] = slash == std::string::npos ? directory : directory.substr(slash + 1);
    directories_[variant] = directory;
    const std::string prefix = directory + "\\Tile_" + names_[variant];

    // The first missing number ends the set. Only the lookups happen
    // here, so start-up says what it always said about missing pictures;
    // decoding waits for the first board.
    StructuredStorage& bags = sprites_.bags();
    found_[variant].clear();
    variants_[variant].clear();
    damaged_[variant] = false;
    int n = 0;
    for (;; ++n) {
        if (n >= kPictureLimit) {
            Diagnostics::print("ERROR: hit the limit of tiles or error occurred\n");
            return false;
        }
        const std::string name = prefix + Format::str("_%02d.PNG", n);
        if (!bags.findEntry(name).valid())
            break;
        found_[variant].push_back({int32_t(n), name});
    }
    return n > 0;
}

bool Tileset::_decodeVariant(int variant) const
{
    std::vector<Found> found;
    found.swap(found_[variant]);
    SpriteManager& sprites = sprites_;
    for (const Found& picture : found) {
        Sprite* sprite = sprites.loadSprite(picture.name, kTileGroup, 0, true);
        if (sprite == nullptr) {
            Diagnostics::print("ERROR: could not load tileset <%s>\n", directories_[variant].c_str());
            damaged_[variant] = true;
            return false;
        }
        sprite->setColorKey(keyColour(sprite, 255, 0, 0), 0);
        variants_[variant].emplace(picture.number, sprite);  // the first of a number stays
    }
    return true;
}

void Tileset::buildPool(int bricks)
{
    pool_ = BrickGrid::orderedPool(bricks);
}

void Tileset::chooseVariant()
{
    takeVariant(stage_ >= 0 ? stage_ % kVariants : 0);
}

void Tileset::takeVariant(int own)
{
    ownVariant_ = own;
    const int fixed = VideoSettings::fixedSetOf(look_);
    _show(fixed >= 0 ? fixed : own);
}

bool Tileset::applyLook()
{
    const int before = currentVariant_;
    const int fixed = VideoSettings::fixedSetOf(look_);
    _show(fixed >= 0 ? fixed : ownVariant_);
    return currentVariant_ != before;
}

void Tileset::_show(int preferred)
{
    wanted_ = preferred;
    currentVariant_ = preferred;
    if (preferred < 0 || preferred >= kVariants)
        return;
    // The variant is decoded now, ahead of its board, so that a damaged or
    // empty one gives way to the next whole one, or failing that to the next
    // with any pictures; with none anywhere the preferred one stands.
    for (bool wholeOnly : {true, false}) {
        for (int step = 0; step < kVariants; ++step) {
            const int variant = (preferred + step) % kVariants;
            if (!found_[variant].empty())
                _decodeVariant(variant);
            if (!variants_[variant].empty() && (!wholeOnly || !damaged_[variant])) {
                currentVariant_ = variant;
                return;
            }
        }
    }
}

int32_t Tileset::pictureNumber(int slot) const
{
    if (slot < 0 || size_t(slot) >= pool_.size()) {
        Diagnostics::print("ERROR: requested pictnum out of range\n");
        return 0;
    }
    return pool_[size_t(slot)].picture;
}

int32_t Tileset::matchNumber(int slot) const
{
    if (slot < 0 || size_t(slot) >= pool_.size()) {
        Diagnostics::print("ERROR: requested matchnum out of range\n");
        return 0;
    }
    return pool_[size_t(slot)].match;
}

Sprite* Tileset::picture(int32_t pictureNumber, int layer) const
{
    (void)layer;
    if (currentVariant_ < 0 || currentVariant_ >= kVariants)
        return nullptr;
    if (!found_[currentVariant_].empty())
        _decodeVariant(currentVariant_);
    const auto found = variants_[currentVariant_].find(pictureNumber);
    return found == variants_[currentVariant_].end() ? nullptr : found->second;
}

int Tileset::shapeKind(int32_t pictureNumber)
{
    switch (pictureNumber) {
    case 0:
    case 1:
    case 2:
    case 3:
        return 1;
    case 4:
        return 4;
    case 5:
        return 3;
    case 6:
        return 2;
    case 7:
        return 5;
    default:
        return 0;
    }
}
