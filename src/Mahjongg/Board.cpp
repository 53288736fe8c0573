#include "Mahjongg/Board.h"

#include "AudioManager.h"
#include "DirtyRectList.h"
#include "Glue/GameMessage.h"
#include "Glue/StructuredStorage.h"
#include "Mahjongg/LayoutFile.h"
#include "Mahjongg/Tileset.h"
#include "SpriteManager.h"
#include "Util/Diagnostics.h"
#include "Util/Random.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

Tile Board::emptyTile_;

namespace {

constexpr int kEdge = 6;  // every tile picture's raised edge, in pixels
constexpr int kBackdropGroup = 0;
constexpr int kTileGroup = 3;

struct ShadowFiles {
    const char* top;
    const char* side;
    int dx;
    int dy;
};

const ShadowFiles kShadows[6] = {
    {"Drop_NormalTop_00.png", "Drop_NormalSide_00.png", -2, 5},
    {"Drop_SpiralTop_05.png", "Drop_SpiralSide_05.png", -11, 15},
    {"Drop_CrossGreenTop_03.png", "Drop_CrossGreenSide_03.png", -17, 17},
    {"Drop_CrossOrangeTop_02.png", "Drop_CrossOrangeSide_02.png", -15, 15},
    {"Drop_CrossRedTop_04.png", "Drop_CrossRedSide_04.png", -17, 17},
    {"Drop_CrossBlueTop_01.png", "Drop_CrossBlueSide_01.png", -18, 18},
};

// Fisher-Yates on the game's own generator, as every deal and reshuffle does.
template <typename T>
void shuffle(std::vector<T>& items)
{
    for (size_t i = items.size(); i-- > 1;)
        std::swap(items[i], items[Random::instance().draw() % (i + 1)]);
}

}  // namespace

Board::Board(int x, int y, int w, int h) : Widget(x, y, w, h), cells_(size_t(kLayers) * kRows * kCols, &emptyTile_)
{
}

Board::~Board()
{
    _clearBoard();
    AudioManager& audio = AudioManager::instance();
    audio.freeSound(matchSound_);
    audio.freeSound(wrongMatchSound_);
    audio.freeSound(wrongSelectionSound_);
}

// ---------------------------------------------------------------- resources

bool Board::loadResources(const std::string& dataDirectory)
{
    const std::string folder = "Tiles\\DropShadow\\";
    StructuredStorage& bags = StructuredStorage::instance();
    for (int kind = 0; kind < 6; ++kind) {
        // Frame 0 the shadow above the tile, frame 1 the one beside it.
        const char* files[2] = {kShadows[kind].top, kShadows[kind].side};
        Sprite* shadow = nullptr;
        for (int frame = 0; frame < 2; ++frame) {
            const DataAccessor entry = bags.findEntry(folder + files[frame]);
            if (frame == 0)
                shadow = SpriteManager::instance().loadSprite(entry, kTileGroup, 0, true);
            if (shadow == nullptr || (frame == 1 && !shadow->loadFrame(entry, 1))) {
                Diagnostics::print("ERROR: loading selected dropshadow at <%s>\n", folder.c_str());
                return false;
            }
            shadow->setColorKey(SDL_MapRGB(shadow->frameSurface(frame)->format, 33, 0, 33), frame);
            if (!shadow->setAlpha(0.5f, frame)) {
                Diagnostics::print("ERROR: setting dropshadow alpha for frame #%d\n", frame);
                return false;
            }
        }
        shadows_[kind] = shadow;
    }
    AudioManager& audio = AudioManager::instance();
    matchSound_ = audio.loadSound(dataDirectory + "/Audio/MatchTick.ogg");
    wrongMatchSound_ = audio.loadSound(dataDirectory + "/Audio/WrongMatch.ogg");
    wrongSelectionSound_ = audio.loadSound(dataDirectory + "/Audio/WrongSelection2.ogg");
    return true;
}

void Board::play(int sound, const char* failure) const
{
    if (!AudioManager::instance().playSound(sound))
        Diagnostics::print("%s", failure);
}

// ------------------------------------------------------------------- layout

Tile* Board::cell(int layer, int row, int col) const
{
    if (layer < 0 || layer >= kLayers || row < 0 || row >= kRows || col < 0 || col >= kCols)
        return &emptyTile_;
    return cells_[cellIndex(layer, row, col)];
}

bool Board::placeBrick(int row, int col, int layer)
{
    if (unsigned(row) >= 15 || unsigned(col) >= 31 || unsigned(layer) >= unsigned(kLayers)) {
        Diagnostics::print("tile out of bounds at %d,%d,%d\n", layer, row, col);
        return false;
    }
    for (int r = row; r <= row + 1; ++r)
        for (int c = col; c <= col + 1; ++c)
            if (cells_[cellIndex(layer, r, c)] != &emptyTile_) {
                Diagnostics::print("ERROR placing brick at [%d][%d][%d] overlaps existing brick\n", layer, row, col);
                return false;
            }
    Tile* tile = new Tile();
    for (int r = row; r <= row + 1; ++r)
        for (int c = col; c <= col + 1; ++c)
            cells_[cellIndex(layer, r, c)] = tile;
    bricks_.push_back(Brick{BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)}, tile});
    return true;
}

void Board::placeBuiltInLayout()
{
    for (int col = 4; col <= 26; col += 2)
        for (int row : {0, 6, 8, 14})
            placeBrick(row, col, 0);
    for (int col = 6; col <= 24; col += 2) {
        placeBrick(4, col, 0);
        placeBrick(10, col, 0);
    }
    for (int col = 8; col <= 22; col += 2) {
        placeBrick(2, col, 0);
        placeBrick(12, col, 0);
    }
    for (int col = 10; col <= 20; col += 2)
        for (int row = 2; row <= 12; row += 2)
            placeBrick(row, col, 1);
    for (int col = 12; col <= 18; col += 2)
        for (int row = 4; row <= 10; row += 2)
            placeBrick(row, col, 2);
    for (int col = 14; col <= 16; col += 2)
        for (int row = 6; row <= 8; row += 2)
            placeBrick(row, col, 3);
    placeBrick(7, 2, 0);
    placeBrick(7, 28, 0);
    placeBrick(7, 30, 0);
    placeBrick(7, 15, 4);
}

void Board::_clearBoard()
{
    if (selection_.first != nullptr)
        deselect();
    selection_.clear();
    // The undo stack and the hint point at the tiles about to go; keeping
    // them would let a later undo touch freed tiles.
    undoStack_.clear();
    hintPair_.clear();
    for (Brick& brick : bricks_) {
        if (brick.tile == &emptyTile_ || brick.tile == nullptr) {
            Diagnostics::print("ERROR: trying to delete NULL brick\n");
            continue;
        }
        delete brick.tile;
    }
    bricks_.clear();
    drawOrder_.clear();
    layerBoundaries_.clear();
    hoverPos_ = kNoHover;
    tilesInPlay_ = 0;
    std::fill(cells_.begin(), cells_.end(), &emptyTile_);
}

bool Board::loadLayout(Tileset& tileset, const std::string& layoutPath, const std::string& backgroundPath,
                       const std::string& fallbackBackground)
{
    if (!loadBackdrop(backgroundPath, fallbackBackground))
        Diagnostics::print("ERROR: board background <%s> wouldn't load\n", backgroundPath.c_str());
    noMoveTimer_.start();
    checkInterval_ = kCheckInterval;
    _clearBoard();

    Diagnostics::print("LOADING layout - %s\n", layoutPath.c_str());
    if (!LayoutFile(layoutPath).read(*this)) {
        Diagnostics::print("Ignoring layout of %s, and loading default layout\n", layoutPath.c_str());
        placeBuiltInLayout();
    }
    if (bricks_.size() > size_t(kFullLayout))
        Diagnostics::print("WARNING: layout <%s> has %d bricks (> 144) for pic matchup\n", layoutPath.c_str(),
                    int(bricks_.size()));
    const Sprite* first = tileset.picture(0, 0);
    if (first == nullptr) {
        Diagnostics::print("ERROR: tileset doesn't have a valid first tile, can't judge width/heights\n");
        return false;
    }
    setTileSize(first->frameWidth(0), first->frameHeight(0));
    return buildDrawOrder();
}

void Board::setTileSize(int width, int height)
{
    tileWidth_ = width;
    tileHeight_ = height;
}

bool Board::loadBackdrop(const std::string& path, const std::string& fallback)
{
    SpriteManager& sprites = SpriteManager::instance();
    Sprite* sprite = nullptr;
    if (backdropId_ < 0) {
        sprite = sprites.loadSprite(path, kBackdropGroup, 0, false);
        if (sprite != nullptr) {
            // A first small blit tells how the display treats our pictures.
            SDL_Surface* picture = sprite->frameSurface(0);
            SDL_Surface* screen = SDL_GetVideoSurface();
            if (screen != nullptr) {
                SDL_Rect corner = {0, 0, Uint16(std::min(16, picture->w)), Uint16(std::min(16, picture->h))};
                SDL_Rect target = corner;
                SDL_BlitSurface(picture, &corner, screen, &target);
                target = corner;
                SDL_FillRect(screen, &target, SDL_MapRGB(screen->format, 0, 0, 0));
            }
            if (picture->flags & SDL_HWACCEL)
                Diagnostics::print("Sprite blit uses hardware acceleration\n");
            if (picture->flags & SDL_RLEACCEL)
                Diagnostics::print("Sprite blit uses RLE acceleration\n");
            Diagnostics::print((picture->flags & SDL_HWSURFACE) ? "Sprite is in video memory\n" : "Sprite is in system memory\n");
            backdropId_ = sprite->id();
        }
    } else {
        sprite = sprites.reloadSprite(backdropId_, path, kBackdropGroup, false);
    }
    if (sprite != nullptr) {
        backdrop_ = sprite;
        sprite->setPosition(rect_.x, rect_.y);
        return true;
    }
    if (path == fallback)
        return false;
    return loadBackdrop(fallback, fallback);
}

Sprite* Board::backdrop() const
{
    return backdrop_;
}

void Board::computeLayoutOffset()
{
    if (bricks_.empty())
        return;
    const int stepX = tileWidth_ - kEdge;
    const int stepY = tileHeight_ - kEdge;
    int cmin = 255, cmax = 0, rmin = 255, rmax = 0;
    for (const Brick& brick : bricks_) {
        const BrickPos& p = brick.pos;
        if (p.col > 31 || p.row > 15)
            Diagnostics::print("ERROR: brick #%d has [%d][%d][%d]\n", brick.tile->picture, p.col, p.row, p.layer);
        cmin = std::min<int>(cmin, p.col);
        cmax = std::max<int>(cmax, p.col);
        rmin = std::min<int>(rmin, p.row);
        rmax = std::max<int>(rmax, p.row);
    }
    const int a = rect_.w - ((1 + cmax - cmin) * stepX) / 2;
    offsetX_ = a / 2 - (cmin * stepX) / 2;
    const int b = rect_.h - ((1 + rmax - rmin) * stepY) / 2;
    offsetY_ = b / 2 - (rmin * stepY) / 2;
}

Point Board::screenPosition(const BrickPos& pos) const
{
    return Point(rect_.x + offsetX_ + ((tileWidth_ - kEdge) * pos.col) / 2 + kEdge * pos.layer,
                 rect_.y + offsetY_ + ((tileHeight_ - kEdge) * pos.row) / 2 - kEdge * pos.layer);
}

// ------------------------------------------------------------ free and blocked

bool Board::live(int layer, int row, int col) const
{
    return cell(layer, row, col)->live();
}

BrickPos Board::anchorOf(int layer, int row, int col) const
{
    const Tile* tile = cell(layer, row, col);
    int c = col;
    int r = row;
    if (col > 0 && cell(layer, row, col - 1) == tile)
        c = col - 1;
    if (row > 0 && cell(layer, row - 1, col) == tile)
        r = row - 1;
    return BrickPos{uint8_t(layer), uint8_t(r), uint8_t(c)};
}

void Board::updateBlocked(int layer, int row, int col)
{
    if (col < 0 || col >= kCols || row < 0 || row >= kRows)
        return;
    Tile* tile = cell(layer, row, col);
    if (!tile->live())
        return;
    const BrickPos anchor = anchorOf(layer, row, col);
    const int r = anchor.row;
    const int c = anchor.col;
    const bool left = c > 0 && (live(layer, r, c - 1) || (r < 15 && live(layer, r + 1, c - 1)));
    const bool right = c < 30 && (live(layer, r, c + 2) || (r < 15 && live(layer, r + 1, c + 2)));
    tile->blocked = left && right;
}

void Board::recomputeBlocking()
{
    for (Brick& brick : bricks_) {
        brick.tile->blocked = 0;
        brick.tile->covered = 0;
    }
    for (const Brick& brick : bricks_) {
        if (!brick.tile->live())
            continue;
        const BrickPos& p = brick.pos;
        if (p.layer > 0)
            for (int r = p.row; r <= p.row + 1 && r < kRows; ++r)
                for (int c = p.col; c <= p.col + 1 && c < kCols; ++c)
                    cells_[cellIndex(p.layer - 1, r, c)]->covered += 1;
        updateBlocked(p.layer, p.row, p.col);
    }
    emptyTile_.covered = 0;
    emptyTile_.blocked = 0;
}

void Board::adjustAround(const BrickPos& pos, int coverDelta)
{
    for (int r = pos.row; r <= pos.row + 1 && r < kRows; ++r) {
        if (pos.layer > 0) {
            cells_[cellIndex(pos.layer - 1, r, pos.col)]->covered += coverDelta;
            cells_[cellIndex(pos.layer - 1, r, pos.col + 1)]->covered += coverDelta;
        }
        updateBlocked(pos.layer, r, pos.col - 1);
        updateBlocked(pos.layer, r, pos.col + 2);
    }
    emptyTile_.covered = 0;
}

void Board::takeOut(Tile* tile, const BrickPos& pos)
{
    tile->remove();
    adjustAround(pos, -1);
    --tilesInPlay_;
}

void Board::bringBack(Tile* tile, const BrickPos& pos)
{
    tile->putBack();
    adjustAround(pos, +1);
    ++tilesInPlay_;
}

// ----------------------------------------------------------------- clicking

Tile* Board::hitTest(int px, int py, BrickPos& anchor) const
{
    const int halfWidth = (tileWidth_ - kEdge) / 2;
    const int halfHeight = (tileHeight_ - kEdge) / 2;
    if (halfWidth <= 0 || halfHeight <= 0)
        return nullptr;
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        const int row = (py + kEdge * layer) / halfHeight;
        const int col = (px - kEdge * layer) / halfWidth;
        if (row < 0 || row >= kRows || col < 0 || col >= kCols)
            continue;
        Tile* tile = cell(layer, row, col);
        if (tile->live()) {
            anchor = anchorOf(layer, row, col);
            return tile;
        }
    }
    return nullptr;
}

bool Board::click(int x, int y)
{
    BrickPos pos;
    Tile* tile = hitTest(x - rect_.x - offsetX_, y - rect_.y - offsetY_, pos);
    if (tile == nullptr) {
        Diagnostics::print("\tMISS brick\n");
        return false;
    }
    if (tile->blocked || tile->covered != 0) {
        Diagnostics::print("\tHIT brick #%2d that is covered or blocked\n", tile->picture);
        play(wrongSelectionSound_, "FAIL: invalid tile selection sound could not be played\n");
        return true;
    }
    select(tile, pos);
    return true;
}

bool Board::takePair(const BrickPos& a, const BrickPos& b)
{
    Tile* first = cell(a.layer, a.row, a.col);
    Tile* second = cell(b.layer, b.row, b.col);
    if (a == b || !first->free() || !second->free() || first->match != second->match)
        return false;
    if (selection_.first != nullptr)
        deselect();
    select(first, anchorOf(a.layer, a.row, a.col));
    select(second, anchorOf(b.layer, b.row, b.col));
    return true;
}

void Board::deselect()
{
    Tile* tile = selection_.first;
    Diagnostics::print("\tDESELECTING brick [%2d, %2d]\n", tile->picture, tile->match);
    tile->toggleSelect();
    selection_.clear();
}

void Board::select(Tile* tile, const BrickPos& pos)
{
    Tile* selected = selection_.first;
    if (selected == nullptr) {
        Diagnostics::print("\tSELECTing brick [%2d, %2d]\n", tile->picture, tile->match);
        selection_.first = tile;
        selection_.firstPos = pos;
        tile->toggleSelect();
    } else if (selected == tile) {
        deselect();
    } else if (selected->match != tile->match) {
        Diagnostics::print("\tMis-matching bricks match#%2d and brick match#%2d\n", selected->picture, tile->picture);
        play(wrongMatchSound_, "FAIL: invalid move sound could not be played\n");
        deselect();
    } else {
        Diagnostics::print("\tMATCH Found bricks [%2d, %2d] and brick [%2d, %2d]\n", selected->picture, selected->match,
                    tile->picture, tile->match);
        makeMatch(tile, pos);
        play(matchSound_, "FAIL: Valid move sound could not be played\n");
    }
}

void Board::makeMatch(Tile* tile, const BrickPos& pos)
{
    selection_.second = tile;
    selection_.secondPos = pos;
    tile->toggleSelect();

    const Point a = screenPosition(selection_.firstPos);
    const Point b = screenPosition(pos);
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = UE_MATCH;
    event.user.data1 = reinterpret_cast<void*>(uintptr_t((uint32_t(a.x) & 0xFFFF) << 16 | (uint32_t(a.y) & 0xFFFF)));
    event.user.data2 = reinterpret_cast<void*>(uintptr_t((uint32_t(b.x) & 0xFFFF) << 16 | (uint32_t(b.y) & 0xFFFF)));
    SDL_PushEvent(&event);

    takeOut(selection_.first, selection_.firstPos);
    takeOut(tile, pos);
    undoStack_.push_back(selection_);
    selection_.clear();
    if (tilesInPlay_ < 1 && onCleared)
        onCleared();
    watchForMoves();
}

void Board::watchForMoves()
{
    noMoveTimer_.start();
    if (noMovesLeft()) {
        if (onNoMoves)
            onNoMoves();
        checkInterval_ = kNoMovesInterval;
    } else {
        checkInterval_ = kCheckInterval;
    }
}

bool Board::findPartner(const Tile* tile, const BrickPos& pos, Brick& partner) const
{
    for (const Brick& brick : bricks_)
        if (brick.tile->free() && brick.tile->match == tile->match && brick.pos != pos) {
            partner = brick;
            return true;
        }
    return false;
}

bool Board::hint()
{
    // A hint still showing goes first, so no stale marking stays behind.
    clearHint();
    Brick a;
    Brick b;
    bool found = false;
    if (selection_.first != nullptr) {
        a = Brick{selection_.firstPos, selection_.first};
        found = findPartner(a.tile, a.pos, b);
    } else {
        for (const Brick& brick : bricks_)
            if (brick.tile->free() && findPartner(brick.tile, brick.pos, b)) {
                a = brick;
                found = true;
                break;
            }
    }
    if (!found) {
        play(wrongMatchSound_, "FAIL: invalid move sound could not be played\n");
        return false;
    }
    hintPair_ = BrickPair{a.tile, b.tile, a.pos, b.pos};
    a.tile->hint = b.tile->hint = 1;
    a.tile->dirty = b.tile->dirty = 1;
    return true;
}

bool Board::clearHint()
{
    if (hintPair_.first == nullptr)
        return false;
    for (Tile* tile : {hintPair_.first, hintPair_.second}) {
        tile->hint = 0;
        tile->dirty = 1;
    }
    hintPair_.clear();
    return true;
}

bool Board::noMovesLeft() const
{
    Brick partner;
    for (const Brick& brick : bricks_)
        if (brick.tile->free() && findPartner(brick.tile, brick.pos, partner))
            return false;
    return true;
}

bool Board::undo()
{
    if (undoStack_.empty()) {
        Diagnostics::print("WARNING: Call to undo, when there are no moves in stack...\n");
        return false;
    }
    if (selection_.first != nullptr)
        deselect();
    selection_.clear();
    const BrickPair pair = undoStack_.back();
    bringBack(pair.second, pair.secondPos);
    bringBack(pair.first, pair.firstPos);
    undoStack_.pop_back();
    return true;
}

bool Board::hover(int x, int y, bool insideBoard)
{
    if (tilesInPlay_ < 1)
        return false;
    const bool stored = hoverPos_.layer < kLayers && hoverPos_.col < kCols && hoverPos_.row < kRows;
    BrickPos anchor;
    Tile* tile = insideBoard ? hitTest(x - rect_.x - offsetX_, y - rect_.y - offsetY_, anchor) : nullptr;
    if (tile != nullptr) {
        if (stored && hoverPos_ == anchor)
            return true;
        if (stored)
            cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col)->hoverOff();
        hoverPos_ = anchor;
        tile->hoverOn();
        return true;
    }
    if (stored) {
        cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col)->hoverOff();
        hoverPos_ = kNoHover;
    }
    return false;
}

bool Board::resetPlayState()
{
    noMoveTimer_.clearReadings();
    checkInterval_ = kCheckInterval;
    if (selection_.first != nullptr)
        deselect();
    selection_.clear();
    undoStack_.clear();
    return true;
}

// ------------------------------------------------------------------ dealing

void Board::assignTiles(const Tileset& tileset)
{
    if (solvableDeals && dealSolvable(tileset))
        return;
    std::vector<int> slots(bricks_.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = int(i);
    shuffle(slots);
    for (size_t k = 0; k < bricks_.size(); ++k)
        bricks_[k].tile->deal(tileset.pictureNumber(slots[k]), tileset.matchNumber(slots[k]));
    tilesInPlay_ = int(bricks_.size());
}

void Board::dealFaces(const std::vector<int32_t>& pictures)
{
    for (size_t k = 0; k < bricks_.size() && k < pictures.size(); ++k)
        bricks_[k].tile->deal(pictures[k], Tileset::matchNumberOf(pictures[k]));
    tilesInPlay_ = int(std::min(bricks_.size(), pictures.size()));
}

// Plays the empty board backwards: repeatedly takes two tiles that are free
// at that moment, until none are left. Giving each such pair one matching
// face pair makes the removal order a solution of the deal.
bool Board::dealSolvable(const Tileset& tileset)
{
    const size_t n = bricks_.size();
    if (n < 2 || n % 2 != 0)
        return false;
    std::vector<size_t> order;
    order.reserve(n);
    bool found = false;
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
        for (Brick& brick : bricks_)
            brick.tile->state = Tile::kInPlay;
        recomputeBlocking();
        order.clear();
        std::vector<size_t> freeTiles;
        while (order.size() < n) {
            freeTiles.clear();
            for (size_t i = 0; i < n; ++i)
                if (bricks_[i].tile->free())
                    freeTiles.push_back(i);
            if (freeTiles.size() < 2)
                break;
            const size_t first = Random::instance().draw() % freeTiles.size();
            std::swap(freeTiles[first], freeTiles.back());
            const size_t a = freeTiles.back();
            freeTiles.pop_back();
            const size_t b = freeTiles[Random::instance().draw() % freeTiles.size()];
            for (size_t i : {a, b}) {
                bricks_[i].tile->state = Tile::kRemoved;
                adjustAround(bricks_[i].pos, -1);
                order.push_back(i);
            }
        }
        found = order.size() == n;
    }
    if (!found) {
        for (Brick& brick : bricks_)
            brick.tile->state = Tile::kNone;
        return false;
    }
    // Neighbouring pool slots (2k, 2k + 1) always share a match number.
    std::vector<size_t> slotPairs(n / 2);
    for (size_t i = 0; i < slotPairs.size(); ++i)
        slotPairs[i] = i;
    shuffle(slotPairs);
    for (size_t p = 0; p < n / 2; ++p) {
        const bool swapFaces = Random::instance().draw() % 2 == 1;
        for (size_t k = 0; k < 2; ++k) {
            const int slot = int(2 * slotPairs[p] + (swapFaces ? 1 - k : k));
            bricks_[order[2 * p + k]].tile->deal(tileset.pictureNumber(slot), tileset.matchNumber(slot));
        }
    }
    tilesInPlay_ = int(n);
    return true;
}

void Board::shuffleTiles(const Tileset& tileset, int difficulty)
{
    if (selection_.first != nullptr)
        deselect();
    selection_.clear();
    if (difficulty == 1 || difficulty == 2) {
        _shuffleTilesExact();
        return;
    }
    std::vector<int> slots(size_t(std::max(tilesInPlay_, 0)));
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = int(i);
    shuffle(slots);
    size_t k = 0;
    for (Brick& brick : bricks_)
        if (brick.tile->live() && k < slots.size()) {
            brick.tile->setFace(tileset.pictureNumber(slots[k]), tileset.matchNumber(slots[k]));
            ++k;
        }
    watchForMoves();
}

void Board::_shuffleTilesExact()
{
    struct Face {
        int32_t picture;
        int32_t match;
    };
    std::vector<Face> faces;
    for (const Brick& brick : bricks_)
        if (brick.tile->live() && int(faces.size()) < tilesInPlay_)
            faces.push_back(Face{brick.tile->picture, brick.tile->match});
    shuffle(faces);
    size_t k = 0;
    for (Brick& brick : bricks_)
        if (brick.tile->live() && k < faces.size()) {
            brick.tile->setFace(faces[k].picture, faces[k].match);
            ++k;
        }
    watchForMoves();
}

// ------------------------------------------------------------------ drawing

bool Board::buildDrawOrder()
{
    drawOrder_.clear();
    for (int layer = 0; layer < kLayers; ++layer)
        for (int d = 30; d >= -14; --d) {
            int row = d >= 0 ? 0 : -d;
            int col = d >= 0 ? d : 0;
            for (; row < kRows && col <= 30; ++row, ++col) {
                Tile* tile = cell(layer, row, col);
                if (tile == &emptyTile_)
                    continue;
                const BrickPos anchor = anchorOf(layer, row, col);
                if (anchor.row == row && anchor.col == col)
                    drawOrder_.push_back(Brick{anchor, tile});
            }
        }
    layerBoundaries_.assign(1, 0);
    int highest = drawOrder_.empty() ? 0 : drawOrder_.front().pos.layer;
    for (size_t k = 0; k < drawOrder_.size(); ++k)
        if (drawOrder_[k].pos.layer > highest) {
            highest = drawOrder_[k].pos.layer;
            layerBoundaries_.push_back(k);
        }
    layerBoundaries_.push_back(drawOrder_.size());
    return true;
}

Point Board::tileCorner(const BrickPos& pos, const Sprite* picture) const
{
    const int w = picture->frameWidth(0);
    const int h = picture->frameHeight(0);
    const int baseX = rect_.x + offsetX_ + kEdge * pos.layer - 3 * pos.col;
    const int baseY = rect_.y + offsetY_ - kEdge * pos.layer - 3 * pos.row;
    return Point(baseX + (w * pos.col) / 2, baseY + (h * pos.row) / 2);
}

int Board::hoverFrame(const Tile& tile, unsigned frames)
{
    if (tile.blocked || tile.covered != 0)
        return 7;
    if (frames == 0)
        return 0;
    const double t = tile.hoverTimer.elapsed();
    int frame = int(std::fabs(std::sin(t / (82.0 * frames) * 3.1415927)) * frames);
    if (frame >= int(frames))
        frame = int(frames) - 1;
    return frame;
}

bool Board::drawShadow(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick)
{
    const Tile& tile = *brick.tile;
    const Sprite* picture = tileset.picture(tile.picture, brick.pos.layer);
    if (tile.state == Tile::kRemoved)
        return true;
    if (picture == nullptr)
        return false;
    const int kind = Tileset::shapeKind(tile.picture);
    Sprite* shadow = shadows_[kind];
    if (shadow == nullptr)
        return true;
    const Point corner = tileCorner(brick.pos, picture);
    const int sideX = corner.x + picture->frameWidth(0) + kShadows[kind].dx;
    const int sideY = corner.y + kShadows[kind].dy;
    if (!shadow->draw(dirty, sideX, sideY, 1)) {
        Diagnostics::print("FAIL: Tile #%d render side shadow failed\n", tile.picture);
        return false;
    }
    if (!shadow->draw(dirty, sideX + shadow->frameWidth(1) - shadow->frameWidth(0), sideY - shadow->frameHeight(0),
                      0)) {
        Diagnostics::print("FAIL: Tile #%d render top shadow failed\n", tile.picture);
        return false;
    }
    return true;
}

bool Board::drawTile(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick)
{
    const Tile& tile = *brick.tile;
    if (tile.state == Tile::kRemoved)
        return true;
    Sprite* picture = tileset.picture(tile.picture, brick.pos.layer);
    if (picture == nullptr)
        return false;
    if (tile.state == Tile::kNone) {
        Diagnostics::print("Invalid Tile type (#%d) found in render loop\n", tile.picture);
        return false;
    }
    const Point corner = tileCorner(brick.pos, picture);
    bool ok = picture->draw(dirty, corner.x, corner.y, 0);
    if (!ok)
        return false;
    auto overlay = [&](Sprite* sprite, int frame) {
        if (sprite == nullptr) {
            Diagnostics::print("Invalid Tile #%d found in render loop\n", tile.picture);
            ok = false;
            return;
        }
        ok = sprite->draw(dirty, corner.x, corner.y, frame) && ok;
    };
    if (tile.hint)
        overlay(tileset.hintOverlay(), 0);
    if (tile.hover) {
        Sprite* hover = tileset.hoverOverlay();
        overlay(hover, hover ? hoverFrame(tile, hover->frameCount()) : 0);
    }
    if (tile.state == Tile::kSelected)
        overlay(tileset.selectionOverlay(), Tileset::shapeKind(tile.picture));
    return ok;
}

bool Board::render(DirtyRectList& dirty, const Tileset& tileset, bool dropShadows)
{
    for (size_t k = 0; k + 1 < layerBoundaries_.size(); ++k) {
        const size_t begin = layerBoundaries_[k];
        const size_t end = layerBoundaries_[k + 1];
        if (dropShadows)
            for (size_t i = begin; i < end; ++i) {
                const Brick& brick = drawOrder_[i];
                if (!brick.tile->live())
                    continue;
                if (!drawShadow(dirty, tileset, brick)) {
                    Diagnostics::print("Failed to render Tile drop shadow #%d\n", brick.tile->picture);
                    break;
                }
            }
        for (size_t i = begin; i < end; ++i) {
            const Brick& brick = drawOrder_[i];
            if (brick.tile->live() && !drawTile(dirty, tileset, brick))
                Diagnostics::print("Failed to render Tile pict #%d\n", brick.tile->picture);
        }
    }
    return true;
}

bool Board::tick(DirtyRectList& dirty, const Tileset& tileset)
{
    for (const Brick& brick : bricks_) {
        Tile& tile = *brick.tile;
        if (!tile.hover && !tile.dirty)
            continue;
        const Sprite* picture = tileset.picture(tile.picture, brick.pos.layer);
        if (picture == nullptr) {
            Diagnostics::print("ERROR: ticking a NULL tile, at [%2d][%2d][%2d]\n", brick.pos.layer, brick.pos.row,
                        brick.pos.col);
            tile.dirty = 0;  // say it once, not every tick
            continue;
        }
        const Point corner = tileCorner(brick.pos, picture);
        const SDL_Rect area = {Sint16(corner.x), Sint16(corner.y - 8), Uint16(picture->frameWidth(0) + 11),
                               Uint16(picture->frameHeight(0) + 8)};
        dirty.add(area);
        tile.dirty = 0;
        tile.hoverTimer.update();
    }
    noMoveTimer_.update();
    if (noMoveTimer_.elapsed() > checkInterval_)
        watchForMoves();
    return true;
}
