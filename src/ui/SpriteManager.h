#pragma once
// Owns the sprites of the board, tile sets, menu and panel, kept in sixteen
// groups that are also the drawing layers. Pictures named by their bag
// entry come from the bags it was made with.

#include "ui/Sprite.h"
#include "rules/Point.h"

#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

struct DataAccessor;
class StructuredStorage;

class SpriteManager {
public:
    static constexpr int kGroups = 16;

    explicit SpriteManager(StructuredStorage& bags) : bags_(bags) {}
    ~SpriteManager();
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    // The bags the named pictures are read from.
    StructuredStorage& bags() const { return bags_; }

    Sprite* loadSprite(const std::string& name, int group, int frame, bool ownerDrawn);
    Sprite* loadSprite(const DataAccessor& accessor, int group, int frame, bool ownerDrawn);
    Sprite* loadSpriteCollection(const std::string& name, int group, const Point& frameSize, bool ownerDrawn);
    // The buttons' pictures: a picture loaded once (for its group and frame
    // size) is handed out again, however often the screens that show it
    // open, so that neither the time to decode it nor the memory it takes
    // grows with every opening.
    Sprite* sharedSprite(const std::string& name, int group);
    Sprite* sharedCollection(const std::string& name, int group, const Point& frameSize);
    // Puts a newly loaded picture in the place of sprite `index` of `group`;
    // the old sprite goes only once the new one has loaded.
    Sprite* reloadSprite(int index, const std::string& name, int group, bool ownerDrawn);
    Sprite* findById(int id) const;
    // Draws groups from <= g < to, skipping sprites their owners draw.
    bool renderGroups(DirtyRectList& screen, int from, int to);
    void releaseSprites();

    size_t groupSize(int group) const;
    Sprite* sprite(int group, size_t index) const;

private:
    static bool _validGroup(int group) { return group >= 0 && group < kGroups; }
    Sprite* _adopt(std::unique_ptr<Sprite> sprite, int group);

    StructuredStorage& bags_;
    std::vector<std::unique_ptr<Sprite>> groups_[kGroups];
    std::map<std::tuple<int, std::string, int, int>, Sprite*> shared_;
};
