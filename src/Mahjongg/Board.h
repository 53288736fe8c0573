#pragma once
// The play area: a 9 x 16 x 32 grid of half-tile cells holding the bricks of
// a layout, the rules of which tiles are free and match, undo and hints,
// dealing and reshuffling, and drawing the stack of tiles.

#include "Mahjongg/BrickPair.h"
#include "Mahjongg/Tile.h"
#include "Util/Point.h"
#include "Util/Timer.h"
#include "Widget.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DirtyRectList;
class Sprite;
class Tileset;
class VideoSettings;

class Board : public Widget {
public:
    static constexpr int kLayers = 9;
    static constexpr int kRows = 16;
    static constexpr int kCols = 32;
    static constexpr int kFullLayout = 144;
    static constexpr uint32_t kCheckInterval = 3000;
    static constexpr uint32_t kNoMovesInterval = 20000;

    struct Brick {
        BrickPos pos;
        Tile* tile = nullptr;  // owned by the board
    };

    Board(int x, int y, int w, int h);
    ~Board() override;

    // What the board tells its owner: the last pair is gone; no move is left.
    std::function<void()> onCleared;
    std::function<void()> onNoMoves;
    // Deal so that the board can always be cleared (off by default).
    bool solvableDeals = false;

    // Shadow pictures and the three sounds; once, at start-up.
    bool loadResources(const std::string& dataDirectory);

    // Layout.
    bool placeBrick(int row, int col, int layer);
    void placeBuiltInLayout();
    bool loadLayout(Tileset& tileset, const std::string& layoutPath, const std::string& backgroundPath,
                    const std::string& fallbackBackground);
    void computeLayoutOffset();
    Point screenPosition(const BrickPos& pos) const;
    void _clearBoard();
    Sprite* backdrop() const;
    void setTileSize(int width, int height);

    // Dealing and reshuffling.
    void assignTiles(const Tileset& tileset);
    void shuffleTiles(const Tileset& tileset, int difficulty);
    void _shuffleTilesExact();
    // Gives the bricks, in order, these picture numbers (for tools and tests
    // that need a known board rather than a random one).
    void dealFaces(const std::vector<int32_t>& pictures);

    // Rules.
    bool click(int x, int y) override;
    bool hover(int x, int y, bool insideBoard);
    bool undo();
    bool hint();
    bool clearHint();
    bool noMovesLeft() const;
    void recomputeBlocking();
    bool resetPlayState();
    // Takes two free matching tiles as two clicks on them would; false and
    // nothing changed otherwise. For solvers and tools.
    bool takePair(const BrickPos& a, const BrickPos& b);
    // The tile under a board-relative point; null on a miss.
    Tile* hitTest(int px, int py, BrickPos& anchor) const;

    // Drawing.
    bool buildDrawOrder();
    bool tick(DirtyRectList& dirty, const Tileset& tileset);
    bool render(DirtyRectList& dirty, const Tileset& tileset, bool dropShadows);
    static int hoverFrame(const Tile& tile, unsigned frames);

    // State, for the controller, the tests and the tools.
    const std::vector<Brick>& bricks() const { return bricks_; }
    const std::vector<Brick>& drawOrder() const { return drawOrder_; }
    const std::vector<size_t>& layerBoundaries() const { return layerBoundaries_; }
    Tile* cell(int layer, int row, int col) const;
    bool isEmptyTile(const Tile* tile) const { return tile == &emptyTile_; }
    int tilesInPlay() const { return tilesInPlay_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    Point layoutOffset() const { return Point(offsetX_, offsetY_); }
    const BrickPair& selection() const { return selection_; }
    const BrickPair& hintPair() const { return hintPair_; }
    size_t undoDepth() const { return undoStack_.size(); }
    uint32_t checkInterval() const { return checkInterval_; }
    const BrickPos& hoverPos() const { return hoverPos_; }

private:
    static size_t cellIndex(int layer, int row, int col) { return (size_t(layer) * kRows + size_t(row)) * kCols + size_t(col); }
    bool live(int layer, int row, int col) const;
    BrickPos anchorOf(int layer, int row, int col) const;
    void updateBlocked(int layer, int row, int col);
    void adjustAround(const BrickPos& pos, int coverDelta);
    void takeOut(Tile* tile, const BrickPos& pos);
    void bringBack(Tile* tile, const BrickPos& pos);
    void select(Tile* tile, const BrickPos& pos);
    void deselect();
    void makeMatch(Tile* tile, const BrickPos& pos);
    bool findPartner(const Tile* tile, const BrickPos& pos, Brick& partner) const;
    void watchForMoves();
    void play(int sound, const char* failure) const;
    bool loadBackdrop(const std::string& path, const std::string& fallback);
    bool dealSolvable(const Tileset& tileset);
    bool drawShadow(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick);
    bool drawTile(DirtyRectList& dirty, const Tileset& tileset, const Brick& brick);
    Point tileCorner(const BrickPos& pos, const Sprite* picture) const;

    static Tile emptyTile_;

    std::vector<Tile*> cells_;
    std::vector<Brick> bricks_;
    std::vector<Brick> drawOrder_;
    std::vector<size_t> layerBoundaries_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int tilesInPlay_ = 0;
    BrickPair selection_;
    BrickPair hintPair_;
    std::deque<BrickPair> undoStack_;
    BrickPos hoverPos_ = kNoHover;
    Timer noMoveTimer_;
    uint32_t checkInterval_ = kCheckInterval;
    int32_t backdropId_ = -1;
    Sprite* backdrop_ = nullptr;
    Sprite* shadows_[6] = {};
    int matchSound_ = -1;
    int wrongMatchSound_ = -1;
    int wrongSelectionSound_ = -1;

    static constexpr BrickPos kNoHover = {10, 17, 33};
};
