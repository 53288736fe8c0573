#pragma once
// The rules of the board, apart from any picture: a 9 x 16 x 32 grid of
// half-tile cells holding the bricks of a layout; which tiles are free;
// selecting, matching, undo and hints; the no-moves check; dealing and both
// reshuffles. Plain C++: it draws nothing, plays nothing, prints nothing and
// posts nothing. What a move did comes back as its result, and every random
// number comes from the generator it was given.

#include "rules/BrickPair.h"
#include "rules/Tile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class Random;

// A face to deal: the picture and the number that decides what it matches.
struct Face {
    int32_t picture = -1;
    int32_t match = -1;

    bool operator==(const Face& o) const { return picture == o.picture && match == o.match; }
};

class BrickGrid {
public:
    static constexpr int kLayers = 9;
    static constexpr int kRows = 16;
    static constexpr int kCols = 32;
    // A brick covers two rows and two columns, so its anchor stays inside these.
    static constexpr int kAnchorRows = kRows - 1;
    static constexpr int kAnchorCols = kCols - 1;

    struct Brick {
        BrickPos pos;
        Tile* tile = nullptr;  // owned by the grid
    };

    enum class Placement { Placed, OutOfBounds, Overlaps };

    // What picking a tile did.
    enum class Pick {
        NoTile,      // nothing in play at that place
        Blocked,     // covered, or closed in on both sides
        Selected,    // it is now the selection
        Deselected,  // it was the selection and is no longer
        Mismatch,    // it does not match the selection, which is dropped
        Match,       // it matched the selection: both are out of play
    };
    struct PickResult {
        Pick kind = Pick::NoTile;
        // Mismatch: the dropped selection and the picked tile. Match: the
        // pair as it went onto the undo stack.
        BrickPair pair;
        // Match: that was the last pair.
        bool cleared = false;
    };

    explicit BrickGrid(Random& random);
    Random& random() { return random_; }
    ~BrickGrid();
    BrickGrid(const BrickGrid&) = delete;
    BrickGrid& operator=(const BrickGrid&) = delete;

    // 0 for pictures 0-3, 1 for 4-7, p - 6 for every other picture p.
    static int32_t matchNumberOf(int32_t picture)
    {
        return picture < 4 ? 0 : picture < 8 ? 1 : picture - 6;
    }
    // The faces a layout of `bricks` bricks is dealt from, slot by slot:
    // slots 0-7 the two groups of four single pictures, then every picture
    // from 8 on in four slots in turn. Never fewer than eight slots. Slots
    // 2k and 2k + 1 always match.
    static std::vector<Face> orderedPool(int bricks);

    // Layout.
    Placement placeBrick(int row, int col, int layer);
    // The layout played when a layout file cannot be read: 144 bricks in
    // five layers, as (row, column, layer) in placing order.
    static std::vector<BrickPos> builtInLayout();
    void placeBuiltInLayout();
    // Every brick gone, with the selection, the hint and the undo stack.
    void clear();

    // The grid as it stands. Outside the grid, and on empty cells, cell()
    // gives the empty tile, which is never in play.
    const std::vector<Brick>& bricks() const { return bricks_; }
    Tile* cell(int layer, int row, int col) const
    {
        if (layer < 0 || layer >= kLayers || row < 0 || row >= kRows || col < 0 || col >= kCols)
            return &empty_;
        return cells_[_cellIndex(layer, row, col)];
    }
    bool isEmptyTile(const Tile* tile) const { return tile == &empty_; }
    // The brick's own position for any of the four cells it covers.
    BrickPos anchorOf(int layer, int row, int col) const;
    // The tile in play covering a cell, and its anchor; null when none.
    Tile* liveTileAt(int layer, int row, int col, BrickPos& anchor) const;
    int tilesInPlay() const { return tilesInPlay_; }

    // Free and blocked, worked out afresh for every brick.
    void recomputeBlocking();

    // Play.
    PickResult pick(const BrickPos& anchor);
    // Drops the selection; false when there was none.
    bool dropSelection();
    // Takes two free matching tiles as two picks would; false and nothing
    // changed otherwise. For solvers, tools and tests.
    bool canTakePair(const BrickPos& a, const BrickPos& b) const;
    bool takePair(const BrickPos& a, const BrickPos& b);
    // Puts the newest pair back (dropping any selection); false when the
    // stack is empty. The pair goes onto the redo list.
    bool undo();
    // Takes the pair undone last again (dropping any selection), back onto
    // the undo stack; false when the redo list is empty, or when its pair
    // cannot be taken (then the list is dropped). Every other change of
    // play (a pair picked, a reshuffle, a deal, a restart) empties the list.
    // `cleared`, when given, says whether that was the last pair.
    bool redo(bool* cleared = nullptr);
    size_t redoDepth() const { return redoStack_.size(); }
    // An entry of the redo list, 0 being the pair the next redo takes;
    // `back` must be below redoDepth().
    const BrickPair& redoEntry(size_t back) const { return redoStack_[redoStack_.size() - 1 - back]; }
    // Marks a matching pair of free tiles: the selection's partner when a
    // tile is selected, otherwise the first pair in brick order. A hint
    // still showing is cleared first. False when there is none.
    bool hint();
    bool clearHint();
    // Marks this pair as the hint, as hint() marks its own choice; false,
    // and nothing marked, unless both are free tiles that match.
    bool markHint(const BrickPos& a, const BrickPos& b);
    bool noMovesLeft() const;

    // Keyboard play: a cursor stepping between free tiles.
    enum class Direction { Left, Right, Up, Down };
    // The free tile an arrow takes a cursor at `from` to. Candidates are the
    // free tiles whose anchor lies strictly that way (a smaller column for
    // Left, a larger row for Down, and so on; layers play no part). The one
    // chosen has the least
    //     2 * steps along the arrow + 3 * steps across it
    // counted in half-tile cells. So the next tile straight ahead (4) wins
    // over the next one half a tile off to the side (7), which wins over
    // the one two tiles straight ahead (8), which wins over the next one a
    // whole tile off to the side (10). Ties go to the higher layer, then to
    // the earlier brick. False, with `to` untouched, when nothing free lies
    // that way. `from` is a place, not a tile: it may hold a taken or
    // blocked tile, or none.
    bool nextFreeTile(const BrickPos& from, Direction direction, BrickPos& to) const;
    // Where a cursor first shows when nothing better offers: the free tile
    // nearest the top-left corner, by row + column; ties go to the higher
    // layer, then the upper row, then the earlier brick. False when no tile
    // is free.
    bool firstFreeTile(BrickPos& to) const;
    // Before a level is played again: no selection, no undo, no redo.
    void resetPlay();

    const BrickPair& selection() const { return selection_; }
    const BrickPair& hintPair() const { return hintPair_; }
    size_t undoDepth() const { return undoStack_.size(); }
    // An entry of the undo stack, 0 being the pair taken last; `back` must
    // be below undoDepth().
    const BrickPair& undoEntry(size_t back) const { return undoStack_[undoStack_.size() - 1 - back]; }

    // Dealing. `pool` holds at least one face per brick (or, for the easy
    // reshuffle, per tile in play).
    void deal(const std::vector<Face>& pool);
    // Plays the layout backwards so that the deal can be cleared; false,
    // and nothing dealt, when no such order turned up. Every brick is in
    // play afterwards, free or blocked as it lies.
    bool dealSolvable(const std::vector<Face>& pool);
    // Gives the bricks, in order, these pictures (a known board for tools
    // and tests).
    void dealFaces(const std::vector<int32_t>& pictures);
    // The reshuffles. Both drop the selection, leave the taken tiles and
    // the undo stack as they are, move changes() and leave every tile's
    // free flags right. They place their faces so that the board can be
    // cleared whenever any placement of those faces on the tiles in play
    // can: the places are emptied two free tiles at a time, first at
    // random (200 tries) and then by BoardSolver, and each pair of that
    // order gets two faces of one match number, which two and which where
    // chosen at random. When no placement clears the board (an odd count
    // of a match number, or places that cannot be emptied in pairs), or the
    // solver cannot tell within its budget, the faces fall at random. Every
    // choice comes from the grid's generator: one seed, one result.
    //
    // Easy: the n tiles in play get fresh faces, those of the pool's first
    // n slots (a slot past the pool's end gives picture 0, match 0).
    void reshuffleEasy(const std::vector<Face>& pool);
    // Normal and Hard: the faces in play, pictures and all, change places.
    void reshuffleExact();

    // How many matching pairs of free tiles there are now: n free tiles of
    // one match number make n(n - 1) / 2 pairs. Zero exactly when no move
    // is left.
    int freePairs() const;
    // Goes up with everything that changes which tiles are in play, which
    // are free, or which face a tile shows; whoever keeps a count worked
    // out from the grid counts again when this has moved.
    uint64_t changes() const { return changes_; }

    // A board in play as it is kept between runs of the game: every brick
    // in placing order with its face and whether it has been taken, and
    // the undo stack as pairs of indices into that list, oldest first, and
    // the redo list the same way, the pair the next redo takes last.
    // The selection and the hint are not kept.
    struct SavedTile {
        BrickPos pos;
        Face face;
        bool taken = false;
    };
    struct SavedPlay {
        std::vector<SavedTile> tiles;
        std::vector<std::pair<uint32_t, uint32_t>> undo;
        std::vector<std::pair<uint32_t, uint32_t>> redo;
    };
    SavedPlay save() const;
    // Puts a saved board in place of whatever the grid held. False, and the
    // grid left empty, when it cannot be a board of this game: fewer than
    // two or an odd number of bricks, a brick off the grid or on another,
    // a face below 0, an odd number taken or none left in play, an undo
    // entry naming a brick twice, a brick in play or two that do not match,
    // a redo entry naming a brick twice, a taken brick or two that do not
    // match.
    bool restore(const SavedPlay& play);

private:
    static size_t _cellIndex(int layer, int row, int col)
    {
        return (size_t(layer) * kRows + size_t(row)) * kCols + size_t(col);
    }
    bool _live(int layer, int row, int col) const;
    void _updateBlocked(int layer, int row, int col);
    void _adjustAround(const BrickPos& pos, int coverDelta);
    void _takeOut(Tile* tile, const BrickPos& pos);
    void _bringBack(Tile* tile, const BrickPos& pos);
    bool _findPartner(const Tile* tile, const BrickPos& pos, Brick& partner) const;
    template <typename T>
    void _shuffle(std::vector<T>& items);
    // The reshuffles' own steps: the bricks in play, by index; the faces in
    // pairs of one match number (false when they do not pair up); an order
    // emptying the places in play two free ones at a time, found at random
    // or by the solver, or checked; and the faces placed.
    std::vector<size_t> _bricksInPlay() const;
    bool _pairByMatch(std::vector<Face> faces, std::vector<std::pair<Face, Face>>& pairs);
    bool _emptyAtRandom(const std::vector<size_t>& inPlay, std::vector<size_t>& order);
    bool _emptyBySolver(const std::vector<size_t>& inPlay, std::vector<size_t>& order);
    bool _emptiesInOrder(const std::vector<size_t>& inPlay, const std::vector<size_t>& order);
    void _vacate(size_t brick);
    void _refill(const std::vector<size_t>& inPlay);
    void _placeFaces(std::vector<Face> faces, const std::vector<size_t>& inPlay);

    Random& random_;
    // The empty cell's tile: never in play, whatever is done to it.
    mutable Tile empty_;
    std::vector<Tile*> cells_;
    std::vector<Brick> bricks_;
    int tilesInPlay_ = 0;
    BrickPair selection_;
    BrickPair hintPair_;
    std::deque<BrickPair> undoStack_;
    // The pairs undone, the next to take again at the back.
    std::vector<BrickPair> redoStack_;
    uint64_t changes_ = 0;
};
