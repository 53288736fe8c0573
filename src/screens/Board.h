#pragma once
// The play area as the player sees it: the widget around the board's rules
// (BrickGrid). It maps pixels to cells, says what happened, plays the
// sounds, posts the match event, watches for a board without moves, and
// draws the stack of tiles with their shadows and overlays.

#include "rules/BrickGrid.h"
#include "rules/Random.h"
#include "rules/Point.h"
#include "platform/Timer.h"
#include "ui/Widget.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class AudioManager;
class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;
class Tileset;

class Board : public Widget {
public:
    static constexpr int kLayers = BrickGrid::kLayers;
    static constexpr int kRows = BrickGrid::kRows;
    static constexpr int kCols = BrickGrid::kCols;
    static constexpr int kFullLayout = 144;
    static constexpr uint32_t kCheckInterval = 3000;
    static constexpr uint32_t kNoMovesInterval = 20000;

    using Brick = BrickGrid::Brick;

    // The board tells `target` of each pair taken (posted, for a later
    // step of the frame), that the last pair is gone and that no move is
    // left (both at once).
    // A board deals and reshuffles from its own generator, or from `random`
    // when the game shares one with the music's choice.
    // The shadows and the backdrop are `sprites`' pictures.
    Board(int x, int y, int w, int h, SpriteManager& sprites, CommandTarget* target = nullptr);
    Board(int x, int y, int w, int h, SpriteManager& sprites, Random& random, CommandTarget* target);
    ~Board() override;

    void setTarget(CommandTarget* target) { target_ = target; }
    // What plays the board's sounds; without it the board is silent.
    void setAudio(AudioManager* audio) { audio_ = audio; }
    // Deal so that the board can always be cleared (off by default).
    bool solvableDeals = false;

    // The rules underneath, for tools and tests that want them plain.
    BrickGrid& grid() { return grid_; }
    // The generator the board deals from.
    Random& random() { return grid_.random(); }
    const BrickGrid& grid() const { return grid_; }

    // Shadow pictures and the three sounds; once, at start-up.
    bool loadResources(const std::string& dataDirectory);

    // Layout.
    bool placeBrick(int row, int col, int layer);
    void placeBuiltInLayout();
    bool loadLayout(Tileset& tileset, const std::string& layoutPath, const std::string& backgroundPath,
                    const std::string& fallbackBackground);
    // A board saved in play, in place of a layout and a deal; false (and
    // the board left empty) when the saved play does not make a board.
    bool loadSavedPlay(Tileset& tileset, const BrickGrid::SavedPlay& play, const std::string& backgroundPath,
                       const std::string& fallbackBackground);
    void computeLayoutOffset();
    Point screenPosition(const BrickPos& pos) const;
    void clearBoard();
    Sprite* backdrop() const;
    void setTileSize(int width, int height);

    // Dealing and reshuffling.
    void assignTiles(const Tileset& tileset);
    // Easy (0) gives the tiles in play fresh faces from the pool; Normal (1)
    // and Hard (2) move the faces there are.
    void shuffleTiles(const Tileset& tileset, int difficulty);
    // Gives the bricks, in order, these picture numbers (for tools and tests
    // that need a known board rather than a random one).
    void dealFaces(const std::vector<int32_t>& pictures);

    // Rules.
    bool click(int x, int y) override;
    // The pointer's hover: on the tile under it when the point is inside
    // the board, on none otherwise. A hover that really moved hides the
    // keyboard cursor.
    bool hover(int x, int y) override;
    // Keyboard play: a cursor drawn with the hover picture, standing in for
    // the pointer's hover while it shows. It is a place, not a tile: when
    // its tile is taken or blocked it stays put, and the next arrow starts
    // from there. The first arrow shows it without moving it, on the
    // hovered tile when that one is free and otherwise on the free tile
    // nearest the top-left corner (BrickGrid::firstFreeTile); later arrows
    // move it to BrickGrid::nextFreeTile, or leave it when nothing free
    // lies that way. False when it neither showed nor moved.
    bool moveCursor(BrickGrid::Direction direction);
    // Picks the tile under the cursor exactly as a click on it would. False
    // when the cursor is hidden or its place holds no tile in play.
    bool pickAtCursor();
    bool cursorShown() const { return cursorShown_; }
    bool undo();
    // Takes the pair undone last again, as the grid's redo does, and
    // watches for moves as after any pair taken; a redo that takes the
    // last pair says the board is cleared. No points are posted: a redo
    // earns none of its own.
    bool redo();
    size_t redoDepth() const { return grid_.redoDepth(); }
    bool hint();
    // Marks this pair as the hint; false, and nothing marked, unless both
    // are free tiles that match.
    bool markHint(const BrickPos& a, const BrickPos& b) { return grid_.markHint(a, b); }
    bool clearHint();
    bool noMovesLeft() const;
    // The matching pairs of free tiles, counted again only after the board
    // has changed; what the no-moves check and the tiles tooltip read.
    int freePairs() const;
    void recomputeBlocking();
    bool resetPlayState();
    // Takes two free matching tiles as two clicks on them would, messages,
    // sounds and match event included; false and nothing changed otherwise.
    bool takePair(const BrickPos& a, const BrickPos& b);
    // The tile under a board-relative point; null on a miss.
    Tile* hitTest(int px, int py, BrickPos& anchor) const;

    // Drawing, with the pictures of `tileset` (not owned); without one the
    // board neither ticks nor draws.
    void setTileset(const Tileset* tileset) { tileset_ = tileset; }
    const Tileset* tileset() const { return tileset_; }
    // Each tile over its shadow, or without shadows (the default).
    void setDropShadows(bool on) { dropShadows_ = on; }
    bool dropShadows() const { return dropShadows_; }
    bool buildDrawOrder();
    bool tick(DirtyRectList& dirty) override;
    // Due at once for a tile to draw or a pulsing hover, else when the
    // watch for moves is next due.
    uint32_t quietMs() const override;
    bool render(DirtyRectList& dirty) override;
    // The frame of the hover picture on a tile hovered for `hoveredMs`: it
    // swells and fades kHoverSwells times on a free tile and then holds at
    // its fullest, so a pointer left on a tile while the player thinks
    // costs nothing; it stands at frame 7 on a closed one.
    static int hoverFrame(const Tile& tile, unsigned frames, uint32_t hoveredMs);
    static constexpr unsigned kHoverSwells = 3;
    // How long the hover swells with `frames` frames before it holds.
    static uint32_t hoverSwellMs(unsigned frames) { return 82u * frames * (2 * kHoverSwells - 1) / 2; }

    // State, for the controller, the tests and the tools.
    const std::vector<Brick>& bricks() const { return grid_.bricks(); }
    const std::vector<Brick>& drawOrder() const { return drawOrder_; }
    const std::vector<size_t>& layerBoundaries() const { return layerBoundaries_; }
    Tile* cell(int layer, int row, int col) const { return grid_.cell(layer, row, col); }
    bool isEmptyTile(const Tile* tile) const { return grid_.isEmptyTile(tile); }
    int tilesInPlay() const { return grid_.tilesInPlay(); }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    Point layoutOffset() const { return Point(offsetX_, offsetY_); }
    const BrickPair& selection() const { return grid_.selection(); }
    const BrickPair& hintPair() const { return grid_.hintPair(); }
    size_t undoDepth() const { return grid_.undoDepth(); }
    uint32_t checkInterval() const { return checkInterval_; }
    const BrickPos& hoverPos() const { return hoverPos_; }
    // Whether the hover (the pointer's or the keyboard cursor's) is on it.
    bool hovered(const Tile* tile) const { return tile != nullptr && tile == _hoveredTile(); }

private:
    // Picks the tile at a brick's anchor as a click does, and says, plays
    // and posts what came of it.
    void _pick(const BrickPos& anchor);
    // Says that the selection goes, when there is one; the caller drops it.
    void _announceDeselect() const;
    static void _sayDeselected(const Tile& tile);
    void _shuffleTilesExact();
    // The tileset's first `slots` pool slots as faces to deal; `spare`
    // holds them when the tileset's own pool is too short.
    const std::vector<Face>& _poolFor(const Tileset& tileset, size_t slots, std::vector<Face>& spare) const;
    void _watchForMoves();
    // Whether the hovered tile's picture moves: the pointer's hover over a
    // free tile pulses; over a blocked one, or as the keyboard's cursor, it
    // holds still.
    bool _hoverPulses(const Tile& tile) const;
    // The frame of the hover picture the hovered tile shows now.
    int _hoverPictureFrame(const Tile& tile) const;
    // Whether the hovered tile is due at this tick: it is not drawn as it
    // is now (another tile, another frame of its rim).
    bool _hoverDue(const Tile* hovered) const;
    // The backdrop, the watch for moves started afresh, the board emptied.
    void _beginLayout(const std::string& backgroundPath, const std::string& fallbackBackground);
    // The tiles' size from the tileset, then the draw order.
    bool _finishLayout(Tileset& tileset);
    bool _hovering() const;
    const Tile* _hoveredTile() const;
    // Moves the hover picture to the brick at `anchor`.
    void _hoverOn(const BrickPos& anchor);
    // Takes the hover picture off its tile.
    void _hoverOff();
    void _play(int sound, const char* failure) const;
    bool _loadBackdrop(const std::string& path, const std::string& fallback);
    bool _drawShadow(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick);
    bool _drawTile(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick);
    Point _tileCorner(const BrickPos& pos, const Sprite* picture) const;

    Random ownRandom_;
    BrickGrid grid_;
    std::vector<Brick> drawOrder_;
    std::vector<size_t> layerBoundaries_;
    // Tiles without a picture, each reported once.
    std::set<const Tile*> reportedMissing_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int offsetX_ = 0;
    int offsetY_ = 0;
    BrickPos hoverPos_ = kNoHover;
    // How long the hover has been on its tile; its picture pulses by it.
    Timer hoverTimer_;
    // The hover is the keyboard's cursor until the pointer moves.
    bool cursorShown_ = false;
    // How the hovered tile was drawn at the last tick: where, and with which
    // frame of its rim. It is drawn again only when one of them changes.
    BrickPos drawnHover_ = kNoHover;
    int drawnFrame_ = -1;
    Timer noMoveTimer_;
    uint32_t checkInterval_ = kCheckInterval;
    int32_t backdropId_ = -1;
    Sprite* backdrop_ = nullptr;
    Sprite* shadows_[6] = {};
    int matchSound_ = -1;
    int wrongMatchSound_ = -1;
    int wrongSelectionSound_ = -1;
    mutable int freePairs_ = 0;
    mutable uint64_t pairsCountedAt_ = ~uint64_t(0);

    static constexpr BrickPos kNoHover = {10, 17, 33};
    CommandTarget* target_ = nullptr;
    SpriteManager& sprites_;
    const Tileset* tileset_ = nullptr;
    bool dropShadows_ = false;
    AudioManager* audio_ = nullptr;
};
