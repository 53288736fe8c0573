/*
 * Turns clicks, hovers and arrow keys into picks on the grid, and the grid's answers into
 * messages, sounds and requests to the target. A layout load fills the grid, takes the tile size
 * from the tileset and builds the draw order; the offset and the deal are separate calls. From
 * then on tick gathers the areas of changed tiles and watches for a board without moves, while
 * render draws the stack layer by layer. Pointer hover and keyboard cursor share one place,
 * hoverPos_, and cursorShown_ tells which of them it is.
 */
#include "screens/Board.h"

#include "platform/AudioManager.h"
#include "ui/DirtyRectList.h"
#include "ui/CommandTarget.h"
#include "files/StructuredStorage.h"
#include "files/LayoutFile.h"
#include "screens/Tileset.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"
#include "rules/Random.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiles side by side overlap by this much, so the step between them is the tile size less kEdge; a
// layer up is shifted by the same amount to the right and upwards.
constexpr int kEdge = 6;  // every tile picture's raised edge, in pixels
constexpr int kBackdropGroup = 0;
constexpr int kTileGroup = 3;

struct ShadowFiles {
    const char* top;
    const char* side;
    int dx;
    int dy;
};

// Indexed by Tileset::shapeKind of a tile's picture, so the order must match its numbers. dx
// counts from the tile's right edge and dy from its top to the side shadow's corner.
const ShadowFiles kShadows[6] = {
    {"Drop_NormalTop_00.png", "Drop_NormalSide_00.png", -2, 5},
    {"Drop_SpiralTop_05.png", "Drop_SpiralSide_05.png", -11, 15},
    {"Drop_CrossGreenTop_03.png", "Drop_CrossGreenSide_03.png", -17, 17},
    {"Drop_CrossOrangeTop_02.png", "Drop_CrossOrangeSide_02.png", -15, 15},
    {"Drop_CrossRedTop_04.png", "Drop_CrossRedSide_04.png", -17, 17},
    {"Drop_CrossBlueTop_01.png", "Drop_CrossBlueSide_01.png", -18, 18},
};

}  // namespace

// ownRandom_ is not built yet when its reference is passed on. It is declared before grid_, so it
// is ready by the time grid_ is constructed with it; keep that order of members.
Board::Board(int x, int y, int w, int h, SpriteManager& sprites, CommandTarget* target)
    : Board(x, y, w, h, sprites, ownRandom_, target)
{
}

Board::Board(int x, int y, int w, int h, SpriteManager& sprites, Random& random, CommandTarget* target)
    : Widget(x, y, w, h), grid_(random), target_(target), sprites_(sprites)
{
}

// The sounds go back through audio_, so the audio manager must still exist when the board goes.
Board::~Board()
{
    clearBoard();
    if (audio_ != nullptr) {
        audio_->freeSound(matchSound_);
        audio_->freeSound(wrongMatchSound_);
        audio_->freeSound(wrongSelectionSound_);
    }
}

// ---------------------------------------------------------------- resources

bool Board::loadResources(const std::string& dataDirectory)
{
    const std::string folder = "Tiles\\DropShadow\\";
    StructuredStorage& bags = sprites_.bags();
    for (int kind = 0; kind < 6; ++kind) {
        // Frame 0 the shadow above the tile, frame 1 the one beside it.
        const char* files[2] = {kShadows[kind].top, kShadows[kind].side};
        // One sprite holds both frames: frame 0 creates it and frame 1 is added to it, so the
        // pointer has to outlive the inner loop.
        Sprite* shadow = nullptr;
        for (int frame = 0; frame < 2; ++frame) {
            const DataAccessor entry = bags.findEntry(folder + files[frame]);
            if (frame == 0)
                shadow = sprites_.loadSprite(entry, kTileGroup, 0, true);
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
        // Stored once both frames are ready. After a failure this kind and the later ones stay
        // null, and _drawShadow leaves their tiles without a shadow.
        shadows_[kind] = shadow;
    }
    // setAudio has to come before this call; otherwise the sound numbers stay at -1.
    if (audio_ != nullptr) {
        matchSound_ = audio_->loadSound(dataDirectory + "/Audio/MatchTick.ogg");
        wrongMatchSound_ = audio_->loadSound(dataDirectory + "/Audio/WrongMatch.ogg");
        wrongSelectionSound_ = audio_->loadSound(dataDirectory + "/Audio/WrongSelection2.ogg");
    }
    return true;
}

void Board::_play(int sound, const char* failure) const
{
    if (audio_ == nullptr || !audio_->playSound(sound))
        Diagnostics::print("%s", failure);
}

// ------------------------------------------------------------------- layout

bool Board::placeBrick(int row, int col, int layer)
{
    return LayoutFile::placeBrick(grid_, row, col, layer);
}

void Board::placeBuiltInLayout()
{
    // Placed one by one with their messages: after a layout file failed
    // halfway, some of these land on bricks it left behind.
    for (const BrickPos& p : BrickGrid::builtInLayout())
        placeBrick(p.row, p.col, p.layer);
}

// The selection is announced while its tile still exists. The draw order and reportedMissing_ hold
// pointers to the grid's tiles, so they must go with them, and the hover is reset directly because
// _hoverOff would touch a cell of the emptied grid.
void Board::clearBoard()
{
    _announceDeselect();
    grid_.clear();
    drawOrder_.clear();
    layerBoundaries_.clear();
    reportedMissing_.clear();
    hoverPos_ = kNoHover;
    cursorShown_ = false;
}

// A backdrop that fails is reported and the load goes on. The old board must be gone before the
// caller fills the grid.
void Board::_beginLayout(const std::string& backgroundPath, const std::string& fallbackBackground)
{
    if (!_loadBackdrop(backgroundPath, fallbackBackground))
        Diagnostics::print("ERROR: board background <%s> wouldn't load\n", backgroundPath.c_str());
    noMoveTimer_.start();
    checkInterval_ = kCheckInterval;
    clearBoard();
}

// A layout that cannot be read or paired is replaced by the built-in one, so the result depends on
// the tileset alone. computeLayoutOffset and assignTiles are left to the caller.
bool Board::loadLayout(Tileset& tileset, const std::string& layoutPath, const std::string& backgroundPath,
                       const std::string& fallbackBackground)
{
    _beginLayout(backgroundPath, fallbackBackground);

    Diagnostics::print("LOADING layout - %s\n", layoutPath.c_str());
    if (!LayoutFile(layoutPath).read(grid_)) {
        Diagnostics::print("Ignoring layout of %s, and loading default layout\n", layoutPath.c_str());
        placeBuiltInLayout();
    }
    // Tiles go in pairs: a board of fewer than two, or of an odd number,
    // could never be cleared.
    if (bricks().size() < 2 || bricks().size() % 2 != 0) {
        Diagnostics::print("ERROR: layout %s gives %d bricks, which cannot all be paired; loading default layout\n",
                           layoutPath.c_str(), int(bricks().size()));
        // Emptied first, unlike after a failed read, so that the built-in bricks do not mix with
        // those just rejected.
        clearBoard();
        placeBuiltInLayout();
    }
    if (bricks().size() > size_t(kFullLayout))
        Diagnostics::print("WARNING: layout <%s> has %d bricks (> 144) for pic matchup\n", layoutPath.c_str(),
                           int(bricks().size()));
    return _finishLayout(tileset);
}

// The old board and backdrop are replaced before the saved play is tried, so a false return does
// not bring them back.
bool Board::loadSavedPlay(Tileset& tileset, const BrickGrid::SavedPlay& play, const std::string& backgroundPath,
                          const std::string& fallbackBackground)
{
    _beginLayout(backgroundPath, fallbackBackground);
    if (!grid_.restore(play))
        return false;
    if (!_finishLayout(tileset)) {
        clearBoard();
        return false;
    }
    return true;
}

// Picture 0 on layer 0 stands for the size of all tiles. The grid must be filled by now, since the
// draw order is built from it.
bool Board::_finishLayout(Tileset& tileset)
{
    const Sprite* first = tileset.picture(0, 0);
    if (first == nullptr) {
        Diagnostics::print("ERROR: tileset doesn't have a valid first tile, can't judge width/heights\n");
        return false;
    }
    setTileSize(first->frameWidth(0), first->frameHeight(0));
    return buildDrawOrder();
}

// The layout offset depends on this size but is not worked out again here; call
// computeLayoutOffset afterwards.
void Board::setTileSize(int width, int height)
{
    tileWidth_ = width;
    tileHeight_ = height;
}

// The first picture that loads gets a sprite id, and later backdrops are loaded into that same id.
// When both path and fallback fail, backdrop_ keeps its earlier value.
bool Board::_loadBackdrop(const std::string& path, const std::string& fallback)
{
    SpriteManager& sprites = sprites_;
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
                // SDL writes the clipped rectangle back into target, so it is set again before the
                // copied corner is painted black.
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
    // The retry passes the fallback as both arguments, so a second failure ends here instead of
    // recursing for ever.
    if (path == fallback)
        return false;
    return _loadBackdrop(fallback, fallback);
}

Sprite* Board::backdrop() const
{
    return backdrop_;
}

// Rows and columns count half tiles, hence the halving. With a board 800 wide, tiles 46 wide (step
// 40) and columns 2 to 27, the bricks take 26 * 40 / 2 = 520, a is 280 and offsetX_ is 140 - 40 =
// 100; column 2 then lands at 100 + 40 = 140. An empty board keeps its old offset.
void Board::computeLayoutOffset()
{
    if (bricks().empty())
        return;
    const int stepX = tileWidth_ - kEdge;
    const int stepY = tileHeight_ - kEdge;
    int cmin = 255, cmax = 0, rmin = 255, rmax = 0;
    for (const Brick& brick : bricks()) {
        const BrickPos& p = brick.pos;
        // Reported only: the brick still counts towards the extent.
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

// With no board origin, offsets 100 and 50 and tiles of 46 by 56, the brick at row 4, column 3,
// layer 2 lies at x = 100 + 60 + 12 = 172 and y = 50 + 100 - 12 = 138.
Point Board::screenPosition(const BrickPos& pos) const
{
    return Point(rect_.x + offsetX_ + ((tileWidth_ - kEdge) * pos.col) / 2 + kEdge * pos.layer,
                 rect_.y + offsetY_ + ((tileHeight_ - kEdge) * pos.row) / 2 - kEdge * pos.layer);
}

// ------------------------------------------------------------------ the rules

void Board::recomputeBlocking()
{
    grid_.recomputeBlocking();
}

bool Board::noMovesLeft() const
{
    return freePairs() == 0;
}

// The count is kept with the grid's change number and reused while that number stands.
// pairsCountedAt_ starts at the largest value, so that the first call counts.
int Board::freePairs() const
{
    if (pairsCountedAt_ != grid_.changes()) {
        freePairs_ = grid_.freePairs();
        pairsCountedAt_ = grid_.changes();
    }
    return freePairs_;
}

// ----------------------------------------------------------------- clicking

Tile* Board::hitTest(int px, int py, BrickPos& anchor) const
{
    // Undoes screenPosition for a point already freed of the board's origin and the layout offset,
    // as click and hover pass it. With half tiles of 20 by 25, the point (75, 90) on layer 2 gives
    // row (90 + 12) / 25 = 4 and column (75 - 12) / 20 = 3.
    const int halfWidth = (tileWidth_ - kEdge) / 2;
    const int halfHeight = (tileHeight_ - kEdge) / 2;
    // Before the tile size is set this comes out negative; a size barely above the edge gives
    // zero, which must not reach the divisions below.
    if (halfWidth <= 0 || halfHeight <= 0)
        return nullptr;
    // From the top layer down; each layer sits an edge up and to the right.
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        const int row = (py + kEdge * layer) / halfHeight;
        const int col = (px - kEdge * layer) / halfWidth;
        // Off the grid on this layer may still be on it for a lower one, because the shift
        // differs, so the search goes on.
        if (row < 0 || row >= kRows || col < 0 || col >= kCols)
            continue;
        if (Tile* tile = grid_.liveTileAt(layer, row, col, anchor))
            return tile;
    }
    return nullptr;
}

// True means that a tile was hit, even when the pick was refused as blocked or did not match.
bool Board::click(int x, int y)
{
    BrickPos pos;
    Tile* tile = hitTest(x - rect_.x - offsetX_, y - rect_.y - offsetY_, pos);
    if (tile == nullptr) {
        Diagnostics::print("\tMISS brick\n");
        return false;
    }
    _pick(pos);
    return true;
}

// The pair is checked before anything changes. A selection left over would be matched against the
// first pick, so it is dropped; then the first pick selects and the second one matches. a and b
// may name any cell of their tiles, as anchorOf finds the anchors.
bool Board::takePair(const BrickPos& a, const BrickPos& b)
{
    if (!grid_.canTakePair(a, b))
        return false;
    _announceDeselect();
    grid_.dropSelection();
    _pick(grid_.anchorOf(a.layer, a.row, a.col));
    _pick(grid_.anchorOf(b.layer, b.row, b.col));
    return true;
}

void Board::_announceDeselect() const
{
    if (const Tile* tile = grid_.selection().first)
        _sayDeselected(*tile);
}

void Board::_sayDeselected(const Tile& tile)
{
    Diagnostics::print("\tDESELECTING brick [%2d, %2d]\n", tile.picture, tile.match);
}

void Board::_pick(const BrickPos& anchor)
{
    const Tile* tile = grid_.cell(anchor.layer, anchor.row, anchor.col);
    // Said before the grid acts, while the selection still names its tile
    // (a selected tile is always free, so this pick will deselect it).
    if (grid_.selection().first == tile)
        _announceDeselect();
    // From here on the first tile is read from the result, not from the grid's selection, which
    // the pick may have changed.
    const BrickGrid::PickResult result = grid_.pick(anchor);
    switch (result.kind) {
    case BrickGrid::Pick::Blocked:
        Diagnostics::print("\tHIT brick #%2d that is covered or blocked\n", tile->picture);
        _play(wrongSelectionSound_, "FAIL: invalid tile selection sound could not be played\n");
        break;
    case BrickGrid::Pick::Selected:
        Diagnostics::print("\tSELECTing brick [%2d, %2d]\n", tile->picture, tile->match);
        break;
    case BrickGrid::Pick::Mismatch:
        Diagnostics::print("\tMis-matching bricks match#%2d and brick match#%2d\n", result.pair.first->picture,
                           tile->picture);
        _play(wrongMatchSound_, "FAIL: invalid move sound could not be played\n");
        _sayDeselected(*result.pair.first);
        break;
    case BrickGrid::Pick::Match: {
        const Tile* first = result.pair.first;
        Diagnostics::print("\tMATCH Found bricks [%2d, %2d] and brick [%2d, %2d]\n", first->picture, first->match,
                           tile->picture, tile->match);
        // The controller adds the points and the rising texts in a later
        // frame, from the two tiles' places on the screen.
        if (target_ != nullptr) {
            target_->post(request::PairTaken{screenPosition(result.pair.firstPos), screenPosition(result.pair.secondPos)});
            if (result.cleared)
                target_->request(request::BoardCleared{});
        }
        _watchForMoves();
        _play(matchSound_, "FAIL: Valid move sound could not be played\n");
        break;
    }
    case BrickGrid::Pick::NoTile:
    case BrickGrid::Pick::Deselected:
        break;
    }
}

// Runs after a pair is taken, after a reshuffle and whenever tick finds the interval over. While
// no move is left the request is repeated at the longer interval, every 20 seconds or so instead
// of 3.
void Board::_watchForMoves()
{
    noMoveTimer_.start();
    if (noMovesLeft()) {
        if (target_ != nullptr)
            target_->request(request::NoMovesLeft{});
        checkInterval_ = kNoMovesInterval;
    } else {
        checkInterval_ = kCheckInterval;
    }
}

bool Board::hint()
{
    if (grid_.hint())
        return true;
    _play(wrongMatchSound_, "FAIL: invalid move sound could not be played\n");
    return false;
}

bool Board::clearHint()
{
    return grid_.clearHint();
}

bool Board::undo()
{
    // Checked before the announcement, so that an undo with nothing to take back does not report a
    // deselection.
    if (grid_.undoDepth() == 0) {
        Diagnostics::print("WARNING: Call to undo, when there are no moves in stack...\n");
        return false;
    }
    _announceDeselect();
    return grid_.undo();
}

bool Board::redo()
{
    if (grid_.redoDepth() == 0)
        return false;
    _announceDeselect();
    bool cleared = false;
    if (!grid_.redo(&cleared))
        return false;
    // After the redo its pair is the latest undo entry, which is where the message finds the
    // tiles.
    const BrickPair& pair = grid_.undoEntry(0);
    Diagnostics::print("\tREDO bricks [%2d, %2d] and [%2d, %2d]\n", pair.first->picture, pair.first->match,
                       pair.second->picture, pair.second->match);
    if (cleared && target_ != nullptr)
        target_->request(request::BoardCleared{});
    _watchForMoves();
    return true;
}

// No hover is kept as a place off the grid, kNoHover, so one coordinate out of range is enough to
// tell.
bool Board::_hovering() const
{
    return hoverPos_.layer < kLayers && hoverPos_.col < kCols && hoverPos_.row < kRows;
}

const Tile* Board::_hoveredTile() const
{
    return _hovering() ? cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col) : nullptr;
}

void Board::_hoverOn(const BrickPos& anchor)
{
    // Moving about within one tile must not restart the timer, or the swell would begin again at
    // each movement.
    if (_hovering() && hoverPos_ == anchor)
        return;
    if (_hovering())
        _hoverOff();
    // The new tile needs no dirty mark: tick sees that hoverPos_ differs from drawnHover_.
    hoverPos_ = anchor;
    hoverTimer_.start();
}

// Call it only while _hovering() holds, since kNoHover is no cell of the grid.
void Board::_hoverOff()
{
    // The tile is drawn again, without the hover picture.
    cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col)->dirty = 1;
    hoverTimer_.stop();
    hoverPos_ = kNoHover;
}

bool Board::hover(int x, int y)
{
    cursorShown_ = false;
    if (grid_.tilesInPlay() < 1)
        return false;
    BrickPos anchor;
    // hitTest knows cells but not the widget's bounds, so inside is asked first.
    if (inside(x, y) && hitTest(x - rect_.x - offsetX_, y - rect_.y - offsetY_, anchor) != nullptr) {
        _hoverOn(anchor);
        return true;
    }
    if (_hovering())
        _hoverOff();
    return false;
}

// A shown cursor steps to the next free tile. A hidden one appears on the hovered tile when that
// is free, or else on the first free tile. On a false return nothing has changed.
bool Board::moveCursor(BrickGrid::Direction direction)
{
    if (grid_.tilesInPlay() < 1)
        return false;
    BrickPos to;
    if (cursorShown_) {
        if (!grid_.nextFreeTile(hoverPos_, direction, to))
            return false;
    } else if (!(_hovering() && cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col)->free())) {
        if (!grid_.firstFreeTile(to))
            return false;
    } else {
        to = hoverPos_;
    }
    // When the cursor appears on the hovered tile, _hoverOn does nothing and the timer runs on;
    // this flag alone switches the picture to its steady frame.
    cursorShown_ = true;
    _hoverOn(to);
    return true;
}

// The cursor stays when its tile is taken, hence the check for a live tile. cursorShown_ is set
// together with a place on the grid, so the cell lookup needs no range check.
bool Board::pickAtCursor()
{
    if (!cursorShown_ || !cell(hoverPos_.layer, hoverPos_.row, hoverPos_.col)->live())
        return false;
    _pick(hoverPos_);
    return true;
}

bool Board::resetPlayState()
{
    noMoveTimer_.clearReadings();
    checkInterval_ = kCheckInterval;
    // Announced while the selection still names its tile, before the grid resets.
    _announceDeselect();
    grid_.resetPlay();
    return true;
}

// ------------------------------------------------------------------ dealing

const std::vector<Face>& Board::_poolFor(const Tileset& tileset, size_t slots, std::vector<Face>& spare) const
{
    // The tileset's pool as it is when it holds every slot asked for;
    // otherwise slot by slot, so that each missing slot is reported.
    if (tileset.pool().size() >= slots)
        return tileset.pool();
    // The result refers either to the tileset's pool or to spare, so the caller must keep both
    // alive while it uses the faces.
    spare.resize(slots);
    for (size_t slot = 0; slot < slots; ++slot) {
        spare[slot].picture = tileset.pictureNumber(int(slot));
        spare[slot].match = tileset.matchNumber(int(slot));
    }
    return spare;
}

// When no solvable deal is wanted, or none comes about, the plain deal follows, which does not
// promise a board that can be cleared.
void Board::assignTiles(const Tileset& tileset)
{
    std::vector<Face> spare;
    const std::vector<Face>& pool = _poolFor(tileset, bricks().size(), spare);
    if (solvableDeals && grid_.dealSolvable(pool))
        return;
    grid_.deal(pool);
}

void Board::dealFaces(const std::vector<int32_t>& pictures)
{
    grid_.dealFaces(pictures);
}

void Board::shuffleTiles(const Tileset& tileset, int difficulty)
{
    _announceDeselect();
    if (difficulty == 1 || difficulty == 2) {
        _shuffleTilesExact();
        return;
    }
    std::vector<Face> spare;
    // The pool is asked for as many slots as tiles are in play, not for the whole board. The clamp
    // keeps a negative count from becoming a huge size_t.
    grid_.reshuffleEasy(_poolFor(tileset, size_t(std::max(grid_.tilesInPlay(), 0)), spare));
    _watchForMoves();
}

// Announcing the deselection is left to shuffleTiles, which has done it by now.
void Board::_shuffleTilesExact()
{
    grid_.reshuffleExact();
    _watchForMoves();
}

// ------------------------------------------------------------------ drawing

bool Board::buildDrawOrder()
{
    // Within a layer the bricks go by diagonals of equal col - row, from the top right to the
    // bottom left. A left or lower neighbour is thus drawn later and covers the overlapping edge.
    // The list holds pointers to tiles, so it must be rebuilt whenever bricks are placed or
    // cleared.
    drawOrder_.clear();
    for (int layer = 0; layer < kLayers; ++layer)
        for (int d = 30; d >= -14; --d) {
            // Start of the diagonal on the top or left border: d = 2 walks [0][2], [1][3] and so
            // on, d = -3 walks [3][0], [4][1].
            int row = d >= 0 ? 0 : -d;
            int col = d >= 0 ? d : 0;
            for (; row < kRows && col <= 30; ++row, ++col) {
                Tile* tile = cell(layer, row, col);
                if (grid_.isEmptyTile(tile))
                    continue;
                const BrickPos anchor = grid_.anchorOf(layer, row, col);
                // A tile can be found in several cells; taking it at its anchor alone lists it
                // once.
                if (anchor.row == row && anchor.col == col)
                    drawOrder_.push_back(Brick{anchor, tile});
            }
        }
    // Four bricks on layer 0 and two on layer 1 give 0, 4, 6. A layer without bricks adds no
    // entry, so an index here is not a layer number. An empty board gives 0, 0, one empty range.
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

// Gives the same place as screenPosition when the picture has the tile size, since 3 is half of
// kEdge: for width 46 and column 3, 69 - 9 = 60, as (40 * 3) / 2 is.
Point Board::_tileCorner(const BrickPos& pos, const Sprite* picture) const
{
    const int w = picture->frameWidth(0);
    const int h = picture->frameHeight(0);
    const int baseX = rect_.x + offsetX_ + kEdge * pos.layer - 3 * pos.col;
    const int baseY = rect_.y + offsetY_ - kEdge * pos.layer - 3 * pos.row;
    return Point(baseX + (w * pos.col) / 2, baseY + (h * pos.row) / 2);
}

int Board::hoverFrame(const Tile& tile, unsigned frames, uint32_t hoveredMs)
{
    if (tile.blocked || tile.covered != 0)
        return 7;
    // hoverSwellMs(0) is 0, so without this the next test would return frame -1.
    if (frames == 0)
        return 0;
    // The hold starts at a peak of the sine, so the picture does not jump. With 8 frames one swell
    // lasts 656 ms and the hold begins after two and a half of them, at 1640 ms, on frame 7.
    if (hoveredMs >= hoverSwellMs(frames))
        return int(frames) - 1;
    const double t = hoveredMs;
    // With 8 frames, 164 ms is a quarter of a swell: 0.707 * 8 gives frame 5. At the peak the
    // product can reach 8, one past the last frame, hence the clamp.
    int frame = int(std::fabs(std::sin(t / (82.0 * frames) * 3.1415927)) * frames);
    if (frame >= int(frames))
        frame = int(frames) - 1;
    return frame;
}

bool Board::_drawShadow(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick)
{
    const Tile& tile = *brick.tile;
    const Sprite* picture = tileset.picture(tile.picture, brick.pos.layer);
    if (tile.state == Tile::kRemoved)
        return true;
    if (picture == nullptr)
        return false;
    const int kind = Tileset::shapeKind(tile.picture);
    Sprite* shadow = shadows_[kind];
    // A shadow that was not loaded counts as drawn, so the other shadows of the layer still
    // follow.
    if (shadow == nullptr)
        return true;
    const Point corner = _tileCorner(brick.pos, picture);
    const int sideX = corner.x + picture->frameWidth(0) + kShadows[kind].dx;
    const int sideY = corner.y + kShadows[kind].dy;
    if (!shadow->draw(dirty, sideX, sideY, 1)) {
        Diagnostics::print("FAIL: Tile #%d render side shadow failed\n", tile.picture);
        return false;
    }
    // Lines up the right edges of both shadows and sets the top one directly above the side one.
    // With the side at (216, 143) and 10 wide, a top shadow of 50 by 8 goes to (176, 135), and
    // both end at x = 226.
    if (!shadow->draw(dirty, sideX + shadow->frameWidth(1) - shadow->frameWidth(0), sideY - shadow->frameHeight(0),
                      0)) {
        Diagnostics::print("FAIL: Tile #%d render top shadow failed\n", tile.picture);
        return false;
    }
    return true;
}

bool Board::_drawTile(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick)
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
    const Point corner = _tileCorner(brick.pos, picture);
    bool ok = picture->draw(dirty, corner.x, corner.y, 0);
    if (!ok)
        return false;
    auto overlay = [&](Sprite* sprite, int frame) {
        if (sprite == nullptr) {
            Diagnostics::print("Invalid Tile #%d found in render loop\n", tile.picture);
            ok = false;
            return;
        }
        // draw stands before && so that an earlier failed overlay does not keep this one from
        // being drawn. The calls below stack hint, hover and selection in that order, the
        // selection on top.
        ok = sprite->draw(dirty, corner.x, corner.y, frame) && ok;
    };
    if (tile.hint)
        overlay(tileset.hintOverlay(), 0);
    if (hovered(&tile))
        overlay(tileset.hoverOverlay(), _hoverPictureFrame(tile));
    if (tile.state == Tile::kSelected)
        overlay(tileset.selectionOverlay(), Tileset::shapeKind(tile.picture));
    return ok;
}

bool Board::render(DirtyRectList& dirty)
{
    if (tileset_ == nullptr)
        return false;
    const Tileset& tileset = *tileset_;
    if (dirty.nothingDue())
        return true;
    // Shadows of a whole layer come before its tiles, so they fall on the layers below and not
    // over neighbours. After clearBoard the list is empty, and k + 1 keeps the loop from running.
    for (size_t k = 0; k + 1 < layerBoundaries_.size(); ++k) {
        const size_t begin = layerBoundaries_[k];
        const size_t end = layerBoundaries_[k + 1];
        if (dropShadows_)
            for (size_t i = begin; i < end; ++i) {
                const Brick& brick = drawOrder_[i];
                if (!brick.tile->live())
                    continue;
                if (!_drawShadow(dirty, tileset, brick)) {
                    Diagnostics::print("Failed to render Tile drop shadow #%d\n", brick.tile->picture);
                    // One failed shadow ends the shadows of this layer; a failed tile further down
                    // is reported and the rest are still drawn.
                    break;
                }
            }
        for (size_t i = begin; i < end; ++i) {
            const Brick& brick = drawOrder_[i];
            if (brick.tile->live() && !_drawTile(dirty, tileset, brick))
                Diagnostics::print("Failed to render Tile pict #%d\n", brick.tile->picture);
        }
    }
    return true;
}

bool Board::_hoverPulses(const Tile& tile) const
{
    // These cases, and a hover picture of a single frame, hold still, so quietMs need not ask for
    // a tick at once on their account.
    if (cursorShown_ || tile.blocked || tile.covered != 0 || tileset_ == nullptr)
        return false;
    const Sprite* hover = tileset_->hoverOverlay();
    return hover != nullptr && hover->frameCount() > 1 && hoverTimer_.elapsed() < hoverSwellMs(hover->frameCount());
}

int Board::_hoverPictureFrame(const Tile& tile) const
{
    // The keyboard's cursor glows steadily at the rim's brightest, so that
    // it is seen at a glance; the pointer's hover swells.
    const Sprite* hover = tileset_ != nullptr ? tileset_->hoverOverlay() : nullptr;
    if (hover == nullptr)
        return 0;
    const int frames = int(hover->frameCount());
    if (cursorShown_ && frames > 0)
        return frames - 1;
    return hoverFrame(tile, unsigned(frames), hoverTimer_.elapsed());
}

bool Board::_hoverDue(const Tile* hovered) const
{
    if (hovered == nullptr)
        return false;
    return hoverPos_ != drawnHover_ || _hoverPictureFrame(*hovered) != drawnFrame_;
}

uint32_t Board::quietMs() const
{
    if (tileset_ == nullptr)
        return kNothingDue;
    // A swelling rim is watched at every tick; it is drawn when its frame
    // changes.
    const Tile* const hovered = _hoveredTile();
    if (hovered != nullptr && (_hoverPulses(*hovered) || _hoverDue(hovered)))
        return 0;
    for (const Brick& brick : bricks())
        if (brick.tile->dirty)
            return 0;
    const uint32_t watched = noMoveTimer_.elapsed();
    // One more than the time left, because tick acts when the interval is exceeded, not when it is
    // reached: 1000 ms into 3000 gives 2001.
    return watched > checkInterval_ ? 0 : checkInterval_ + 1 - watched;
}

bool Board::tick(DirtyRectList& dirty)
{
    if (tileset_ == nullptr)
        return false;
    const Tileset& tileset = *tileset_;
    // Looked up once a tick, not once a tile.
    const Tile* const hoveredOne = _hoveredTile();
    if (hoveredOne != nullptr)
        hoverTimer_.update();
    // Must be settled before the two lines below record the present hover as drawn, or it would
    // never be found due. The timer is updated first so that the frame is the current one.
    const Tile* const hoverDue = _hoverDue(hoveredOne) ? hoveredOne : nullptr;
    drawnHover_ = hoveredOne != nullptr ? hoverPos_ : kNoHover;
    drawnFrame_ = hoveredOne != nullptr ? _hoverPictureFrame(*hoveredOne) : -1;
    for (const Brick& brick : bricks()) {
        Tile& tile = *brick.tile;
        const bool hoveredTile = &tile == hoverDue;
        if (!tile.dirty && !hoveredTile)
            continue;
        const Sprite* picture = tileset.picture(tile.picture, brick.pos.layer);
        if (picture == nullptr) {
            // Said once a tile, not at every redraw of it.
            if (reportedMissing_.insert(&tile).second)
                Diagnostics::print("ERROR: ticking a NULL tile, at [%2d][%2d][%2d]\n", brick.pos.layer,
                                   brick.pos.row, brick.pos.col);
            // Cleared although nothing is drawn; left set, it would make quietMs return 0 at every
            // call.
            tile.dirty = 0;
            continue;
        }
        const Point corner = _tileCorner(brick.pos, picture);
        // Reaches 8 pixels above the picture and 11 to its right: a 46 by 56 tile at (172, 138)
        // gives (172, 130), 57 by 64. The tile's state is not asked, so the place of a tile just
        // taken is redrawn too.
        const SDL_Rect area = {Sint16(corner.x), Sint16(corner.y - 8), Uint16(picture->frameWidth(0) + 11),
                               Uint16(picture->frameHeight(0) + 8)};
        dirty.add(area);
        tile.dirty = 0;
    }
    noMoveTimer_.update();
    // _watchForMoves restarts the timer, so this comes round once an interval and not at every
    // tick after the first.
    if (noMoveTimer_.elapsed() > checkInterval_)
        _watchForMoves();
    return true;
}
