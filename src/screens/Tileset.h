#pragma once
// The tile pictures in three variants, the hover, hint and selection
// overlays, and the pool of faces that a level's deal hands out.

#include "rules/BrickGrid.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Sprite;
class SpriteManager;
class VideoSettings;

class Tileset {
public:
    static constexpr int kVariants = 3;
    static constexpr int kPictureLimit = 1024;

    // The pictures are `sprites`' and come from its bags.
    explicit Tileset(SpriteManager& sprites) : sprites_(sprites) {}
    ~Tileset() = default;

    // The three variants named by the settings, then the overlays. The
    // tile pictures are found here but decoded when a variant is first
    // drawn: the start screen needs none of them. False when a variant has
    // no pictures or an overlay failed; the variants that have pictures
    // are used all the same.
    bool load(const VideoSettings& settings);

    // Slots 0-7 hold the two groups of four single pictures; then every
    // picture from 8 on fills four slots in turn.
    void buildPool(int bricks);

    // The look the boards take (VideoSettings::TileLook); load takes it
    // from the settings, the menu changes it with setLook and applyLook.
    void setLook(int32_t look) { look_ = look; }
    int32_t look() const { return look_; }
    // The stage of the layout dealt next (a Journey's, or a Single game's
    // layout's): by stage, stage 1 is dealt in the first set, stage 2 in
    // the second, stage 3 in the third, stage 4 in the first again...
    void setStage(int stage) { stage_ = stage; }
    // A fresh deal's set: the chosen look's, else its stage's.
    void chooseVariant();
    // A board that names its own set (a saved one, or a fresh deal's by its
    // stage): the chosen look's set is shown unless the look is by stage.
    // The set shown is decoded here; one without pictures, or with a
    // picture that would not decode, gives way to the next whole one.
    void takeVariant(int own);
    // The board in hand shown in the look chosen now: the set of the look,
    // or by stage the board's own again. True when the set shown changed.
    bool applyLook();
    // The set the board in hand names as its own, whatever the look shows:
    // what a saved board keeps.
    int ownVariant() const { return ownVariant_; }
    // The set asked for before a damaged one gave way.
    int wantedVariant() const { return wanted_; }
    void setVariant(int variant) { currentVariant_ = variant; }
    int variant() const { return currentVariant_; }

    int32_t pictureNumber(int slot) const;
    int32_t matchNumber(int slot) const;
    int poolSize() const { return int(pool_.size()); }
    const std::vector<Face>& pool() const { return pool_; }

    // Decodes the variant's pictures first if that has not happened yet.
    Sprite* picture(int32_t pictureNumber, int layer) const;
    Sprite* hoverOverlay() const { return hover_; }
    Sprite* hintOverlay() const { return hint_; }
    Sprite* selectionOverlay() const { return selection_; }
    const std::string& variantName(int variant) const { return names_[variant]; }

    // 1 spiral (0-3), 4 red cross, 3 orange, 2 green, 5 blue, 0 the rest.
    static int shapeKind(int32_t pictureNumber);
    // 0 for pictures 0-3, 1 for 4-7, p - 6 for every other picture p.
    static int32_t matchNumberOf(int32_t pictureNumber) { return BrickGrid::matchNumberOf(pictureNumber); }

private:
    struct Found {
        int32_t number;
        std::string name;
    };
    bool _loadFromDir(const std::string& directory, int variant);
    bool _decodeVariant(int variant) const;
    // The preferred set if it is whole, else the next whole one after it.
    void _show(int preferred);

    SpriteManager& sprites_;
    int32_t currentVariant_ = 1;
    int32_t look_ = 0;
    int stage_ = 0;
    // The set the board in hand names as its own, and the one last asked for.
    int ownVariant_ = 1;
    int wanted_ = 1;
    std::string names_[kVariants];
    std::string directories_[kVariants];
    // Pictures found by the lookups and not decoded yet, then the decoded.
    mutable std::vector<Found> found_[kVariants];
    mutable std::map<int32_t, Sprite*> variants_[kVariants];
    // A picture of the variant would not decode.
    mutable bool damaged_[kVariants] = {false, false, false};
    std::vector<Face> pool_;
    Sprite* hover_ = nullptr;
    Sprite* hint_ = nullptr;
    Sprite* selection_ = nullptr;
};
