/*
 * Keeps a layered tile board and plays it by the matching rules. Bricks are placed first, then
 * dealt faces; after deal() or dealFaces(), recomputeBlocking() has to run before picks make
 * sense. The grid cells point at heap tiles, four cells to a tile, and a taken tile stays in its
 * cells with a changed state, so undo can bring it back without touching the grid. Taking and
 * returning tiles adjusts the cover counts and side flags around them, while solvable deals and
 * reshuffles empty the board on trial, put it back, and lay matching faces along the order found.
 */
#include "rules/BrickGrid.h"

#include "rules/BoardSolver.h"
#include "rules/Random.h"

#include <algorithm>
#include <cstdlib>

// Cells without a brick point at the shared empty_ tile, not at null, so code reading a cell can
// use the tile without a null check.
BrickGrid::BrickGrid(Random& random)
    : random_(random), cells_(size_t(kLayers) * kRows * kCols, &empty_)
{
}

BrickGrid::~BrickGrid()
{
    // The tiles are raw pointers owned by bricks_, and clear() is where they are deleted. Copying
    // a grid is ruled out in the header, so no second owner can delete them again.
    clear();
}

// For 144 bricks, slots 0-7 hold pictures 0 to 7 and the other 136 slots hold 34 pictures, 8 to
// 41, four slots apiece.
std::vector<Face> BrickGrid::orderedPool(int bricks)
{
    // The loop below writes eight slots unconditionally, so the pool must have at least that many,
    // even for a small, zero or negative count.
    const size_t size = size_t(bricks < 8 ? 8 : bricks);
    std::vector<Face> pool(size);
    for (size_t slot = 0; slot < 8; ++slot)
        pool[slot] = Face{int32_t(slot), slot < 4 ? 0 : 1};
    int32_t picture = 8;
    // The extra bound on k matters when the size is no multiple of four: with 10 slots, picture 8
    // gets slots 8 and 9 and the loop ends there.
    for (size_t slot = 8; slot < size; slot += 4, ++picture)
        for (size_t k = slot; k < slot + 4 && k < size; ++k)
            pool[k] = Face{picture, matchNumberOf(picture)};
    return pool;
}

// Fisher-Yates on the grid's generator, as every deal and reshuffle does.
template <typename T>
void BrickGrid::_shuffle(std::vector<T>& items)
{
    // The test compares before it decrements, so the body runs with i from size - 1 down to 1, and
    // not at all for an empty or one-item list. Drawing modulo i + 1 lets an item stay where it
    // is.
    for (size_t i = items.size(); i-- > 1;)
        std::swap(items[i], items[random_.draw() % (i + 1)]);
}

// ------------------------------------------------------------------- layout

BrickGrid::Placement BrickGrid::placeBrick(int row, int col, int layer)
{
    // Cast to unsigned, a negative number becomes a huge one, so one comparison covers both ends
    // of the range. The largest anchor accepted is row 14, column 30, whose brick still reaches
    // just row 15, column 31.
    if (unsigned(row) >= unsigned(kAnchorRows) || unsigned(col) >= unsigned(kAnchorCols) ||
        unsigned(layer) >= unsigned(kLayers))
        return Placement::OutOfBounds;
    // The four cells are tested before anything is allocated or written, so a refused brick leaves
    // the grid as it was.
    for (int r = row; r <= row + 1; ++r)
        for (int c = col; c <= col + 1; ++c)
            if (cells_[_cellIndex(layer, r, c)] != &empty_)
                return Placement::Overlaps;
    Tile* tile = new Tile();
    // The same pointer goes into four cells; anchorOf() relies on this to tell which neighbouring
    // cells belong to one brick.
    for (int r = row; r <= row + 1; ++r)
        for (int c = col; c <= col + 1; ++c)
            cells_[_cellIndex(layer, r, c)] = tile;
    // The place in bricks_ is the brick's index from here on, used by deals, reshuffles and saved
    // boards. Cells and stacks hold Tile pointers rather than pointers into this vector, so they
    // stay valid when it grows. tilesInPlay_ is left alone until a deal sets it.
    bricks_.push_back(Brick{BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)}, tile});
    ++changes_;
    return Placement::Placed;
}

// Layer 0 holds 87 bricks (48 + 20 + 16 from the loops and 3 single ones), and the layers above
// hold 36, 16, 4 and 1, which makes 144.
std::vector<BrickPos> BrickGrid::builtInLayout()
{
    std::vector<BrickPos> layout;
    auto add = [&layout](int row, int col, int layer) {
        layout.push_back(BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)});
    };
    for (int col = 4; col <= 26; col += 2)
        for (int row : {0, 6, 8, 14})
            add(row, col, 0);
    for (int col = 6; col <= 24; col += 2) {
        add(4, col, 0);
        add(10, col, 0);
    }
    for (int col = 8; col <= 22; col += 2) {
        add(2, col, 0);
        add(12, col, 0);
    }
    for (int col = 10; col <= 20; col += 2)
        for (int row = 2; row <= 12; row += 2)
            add(row, col, 1);
    for (int col = 12; col <= 18; col += 2)
        for (int row = 4; row <= 10; row += 2)
            add(row, col, 2);
    for (int col = 14; col <= 16; col += 2)
        for (int row = 6; row <= 8; row += 2)
            add(row, col, 3);
    // Row 7 lies half a tile between the rows at 6 and 8. The brick at column 2 therefore touches
    // two bricks at column 4, and closes the left side of both.
    add(7, 2, 0);
    add(7, 28, 0);
    add(7, 30, 0);
    // This one covers rows 7-8 and columns 15-16, so it rests on one cell of each of the four
    // bricks in layer 3 and holds all four down until it is taken.
    add(7, 15, 4);
    return layout;
}

// Placement results are ignored and nothing is cleared first, so the grid must be empty for the
// whole layout to go in; a brick that overlaps an earlier one is left out.
void BrickGrid::placeBuiltInLayout()
{
    for (const BrickPos& p : builtInLayout())
        placeBrick(p.row, p.col, p.layer);
}

void BrickGrid::clear()
{
    // Dropping the selection writes to the selected tile, so it has to come before the tiles are
    // deleted.
    dropSelection();
    // The undo stack and the hint point at the tiles about to go; keeping
    // them would let a later undo touch freed tiles.
    undoStack_.clear();
    redoStack_.clear();
    hintPair_.clear();
    for (Brick& brick : bricks_)
        delete brick.tile;
    bricks_.clear();
    tilesInPlay_ = 0;
    // Without this the cells would still point at deleted tiles, and the next placeBrick() would
    // report an overlap on them.
    std::fill(cells_.begin(), cells_.end(), &empty_);
    empty_ = Tile();
    // The counter is moved on, not reset, so a count remembered from the previous board cannot
    // appear current.
    ++changes_;
}

// A neighbour to the left or above holding the same pointer means the cell is in the brick's right
// or lower half. For a brick anchored at row 6, column 14, cell (7, 15) finds itself at (7, 14)
// and at (6, 15), giving (6, 14). The cell must hold a brick: neighbouring empty cells share a
// pointer too, and the answer would mean nothing.
BrickPos BrickGrid::anchorOf(int layer, int row, int col) const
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

Tile* BrickGrid::liveTileAt(int layer, int row, int col, BrickPos& anchor) const
{
    Tile* tile = cell(layer, row, col);
    // This test comes before anchorOf(), which needs a cell with a brick in it. When it fails, the
    // caller's anchor is left untouched.
    if (!tile->live())
        return nullptr;
    anchor = anchorOf(layer, row, col);
    return tile;
}

// ------------------------------------------------------------ free and blocked

bool BrickGrid::_live(int layer, int row, int col) const
{
    return cell(layer, row, col)->live();
}

// A tile is closed in when a tile in play touches each of its sides, on its
// upper or its lower half.
void BrickGrid::_updateBlocked(int layer, int row, int col)
{
    // _adjustAround() passes the columns just beside a brick, which can be -1 or 32 at the edges,
    // so positions off the grid are simply ignored.
    if (col < 0 || col >= kCols || row < 0 || row >= kRows)
        return;
    Tile* tile = cell(layer, row, col);
    if (!tile->live())
        return;
    // The caller may name any cell of the tile; the sides are measured from its anchor.
    const BrickPos anchor = anchorOf(layer, row, col);
    const int r = anchor.row;
    const int c = anchor.col;
    // A side counts as touched when either of its two rows has a live neighbour, so a brick half a
    // tile higher or lower closes it as well. For an anchor at column 14 the cells looked at are
    // in columns 13 and 16.
    const bool left = c > 0 && (_live(layer, r, c - 1) || (r < 15 && _live(layer, r + 1, c - 1)));
    const bool right = c < 30 && (_live(layer, r, c + 2) || (r < 15 && _live(layer, r + 1, c + 2)));
    // One open side is enough to keep the tile from being blocked, so a brick against the left or
    // right edge of the grid never is.
    tile->blocked = left && right;
}

void BrickGrid::recomputeBlocking()
{
    // The flags are zeroed in a pass of their own, because the next pass adds to tiles that may
    // come earlier or later in the list.
    for (Brick& brick : bricks_) {
        brick.tile->blocked = 0;
        brick.tile->covered = 0;
    }
    for (const Brick& brick : bricks_) {
        if (!brick.tile->live())
            continue;
        const BrickPos& p = brick.pos;
        // Cover is counted in cells, not bricks: a brick lying squarely on another adds 4 to it,
        // one straddling four bricks adds 1 to each. Taking a brick subtracts the same amounts, so
        // a count returns to 0 exactly when nothing lies on the tile.
        if (p.layer > 0)
            for (int r = p.row; r <= p.row + 1 && r < kRows; ++r)
                for (int c = p.col; c <= p.col + 1 && c < kCols; ++c)
                    cells_[_cellIndex(p.layer - 1, r, c)]->covered += 1;
        _updateBlocked(p.layer, p.row, p.col);
    }
    // Where a brick overhangs empty cells, the loop above has counted cover on the shared empty
    // tile; that is wiped here.
    empty_.covered = 0;
    empty_.blocked = 0;
    ++changes_;
}

// A brick leaving (coverDelta -1) or coming back (+1): the four cells below
// it change cover, and its neighbours on either side may open or close.
void BrickGrid::_adjustAround(const BrickPos& pos, int coverDelta)
{
    // The tile's own state must have changed before this runs, since _updateBlocked() reads
    // whether it is in play. Both rows are visited because two different bricks may touch one
    // side. The moved tile's own blocked flag is not worked out here.
    for (int r = pos.row; r <= pos.row + 1 && r < kRows; ++r) {
        if (pos.layer > 0) {
            cells_[_cellIndex(pos.layer - 1, r, pos.col)]->covered += coverDelta;
            cells_[_cellIndex(pos.layer - 1, r, pos.col + 1)]->covered += coverDelta;
        }
        _updateBlocked(pos.layer, r, pos.col - 1);
        _updateBlocked(pos.layer, r, pos.col + 2);
    }
    empty_.covered = 0;
}

void BrickGrid::_takeOut(Tile* tile, const BrickPos& pos)
{
    // State first, then the surroundings: the other way round, the neighbours would still see this
    // tile in play and stay blocked.
    tile->remove();
    _adjustAround(pos, -1);
    --tilesInPlay_;
    ++changes_;
}

void BrickGrid::_bringBack(Tile* tile, const BrickPos& pos)
{
    // _adjustAround() does not recompute this tile's own flags. Bringing pairs back newest first
    // means its surroundings are again those it was taken from, when it was free.
    tile->putBack();
    _adjustAround(pos, +1);
    ++tilesInPlay_;
    ++changes_;
}

// --------------------------------------------------------------------- play

BrickGrid::PickResult BrickGrid::pick(const BrickPos& anchor)
{
    PickResult result;
    // The position must be the brick's anchor, not just any cell it covers, because it is stored
    // with the selection and later decides which cells have their cover changed.
    Tile* tile = cell(anchor.layer, anchor.row, anchor.col);
    if (!tile->live())
        return result;
    if (tile->blocked || tile->covered != 0) {
        result.kind = Pick::Blocked;
        return result;
    }
    Tile* selected = selection_.first;
    if (selected == nullptr) {
        selection_.first = tile;
        selection_.firstPos = anchor;
        tile->toggleSelect();
        result.kind = Pick::Selected;
    } else if (selected == tile) {
        dropSelection();
        result.kind = Pick::Deselected;
    } else if (selected->match != tile->match) {
        // The pair is copied before dropSelection() empties the selection it is built from.
        result.pair = BrickPair{selected, tile, selection_.firstPos, anchor};
        dropSelection();
        result.kind = Pick::Mismatch;
    } else {
        selection_.second = tile;
        selection_.secondPos = anchor;
        tile->toggleSelect();
        _takeOut(selection_.first, selection_.firstPos);
        _takeOut(tile, anchor);
        // The selection goes onto the undo stack and into the result while it still holds both
        // tiles, then is emptied. The redo list goes because its entries belong to a course of
        // play that this new take has left.
        undoStack_.push_back(selection_);
        redoStack_.clear();
        result.pair = selection_;
        selection_.clear();
        result.kind = Pick::Match;
        result.cleared = tilesInPlay_ < 1;
    }
    return result;
}

bool BrickGrid::dropSelection()
{
    if (selection_.first == nullptr)
        return false;
    // toggleSelect() flips the mark, so it must run once per selection; emptying selection_ right
    // after makes a second call return false without touching the tile.
    selection_.first->toggleSelect();
    selection_.clear();
    return true;
}

bool BrickGrid::canTakePair(const BrickPos& a, const BrickPos& b) const
{
    const Tile* first = cell(a.layer, a.row, a.col);
    const Tile* second = cell(b.layer, b.row, b.col);
    // Comparing the tiles as well as the positions matters, since two different cells can belong
    // to one brick.
    return a != b && first != second && first->free() && second->free() && first->match == second->match;
}

bool BrickGrid::takePair(const BrickPos& a, const BrickPos& b)
{
    if (!canTakePair(a, b))
        return false;
    // With an old selection standing, the first pick would be compared with that tile instead of
    // becoming the selection itself.
    dropSelection();
    // Callers may give any cell of a brick, while pick() needs the anchor, so both places are
    // converted.
    pick(anchorOf(a.layer, a.row, a.col));
    pick(anchorOf(b.layer, b.row, b.col));
    return true;
}

bool BrickGrid::undo()
{
    if (undoStack_.empty())
        return false;
    dropSelection();
    // A copy, not a reference, as the entry is popped before it is pushed onto the redo list.
    const BrickPair pair = undoStack_.back();
    // The reverse of the order in which pick() took them out. If the two lie side by side, the
    // first to return sees the other still absent, and gets its flag updated when that one
    // follows.
    _bringBack(pair.second, pair.secondPos);
    _bringBack(pair.first, pair.firstPos);
    undoStack_.pop_back();
    redoStack_.push_back(pair);
    return true;
}

bool BrickGrid::redo(bool* cleared)
{
    if (redoStack_.empty())
        return false;
    // The selection is gone even if the pair is then refused and false returned.
    dropSelection();
    const BrickPair pair = redoStack_.back();
    // Undone in order, the pair is free again as it was when it was taken;
    // a list that says otherwise is not trusted any further.
    if (!canTakePair(pair.firstPos, pair.secondPos) || cell(pair.firstPos.layer, pair.firstPos.row,
                                                            pair.firstPos.col) != pair.first ||
        cell(pair.secondPos.layer, pair.secondPos.row, pair.secondPos.col) != pair.second) {
        redoStack_.clear();
        return false;
    }
    redoStack_.pop_back();
    // Taken as two picks take it: each chosen, then both out.
    pair.first->toggleSelect();
    pair.second->toggleSelect();
    // This does not go through pick(), which would empty the redo list and lose the pairs still
    // waiting in it.
    _takeOut(pair.first, pair.firstPos);
    _takeOut(pair.second, pair.secondPos);
    undoStack_.push_back(pair);
    // Written on success alone; when redo() returns false the caller's flag keeps its old value.
    if (cleared != nullptr)
        *cleared = tilesInPlay_ < 1;
    return true;
}

bool BrickGrid::_findPartner(const Tile* tile, const BrickPos& pos, Brick& partner) const
{
    // Takes the first match in placing order and compares positions so that a tile is not paired
    // with itself. The partner is left untouched when there is none.
    for (const Brick& brick : bricks_)
        if (brick.tile->free() && brick.tile->match == tile->match && brick.pos != pos) {
            partner = brick;
            return true;
        }
    return false;
}

bool BrickGrid::hint()
{
    // A hint still showing goes first, so no stale marking stays behind.
    clearHint();
    Brick a;
    Brick b;
    bool found = false;
    // The selected tile's partner first. A selected tile without one falls
    // back on any pair: "No moves" while pairs lie free would send the
    // player to a restart for nothing.
    if (selection_.first != nullptr) {
        a = Brick{selection_.firstPos, selection_.first};
        found = _findPartner(a.tile, a.pos, b);
    }
    if (!found) {
        for (const Brick& brick : bricks_)
            if (brick.tile->free() && _findPartner(brick.tile, brick.pos, b)) {
                a = brick;
                found = true;
                break;
            }
    }
    if (!found)
        return false;
    // hintPair_ remembers which two tiles carry the mark, and clearHint() relies on it to take the
    // mark off again.
    hintPair_ = BrickPair{a.tile, b.tile, a.pos, b.pos};
    a.tile->hint = b.tile->hint = 1;
    a.tile->dirty = b.tile->dirty = 1;
    return true;
}

bool BrickGrid::markHint(const BrickPos& a, const BrickPos& b)
{
    // The old hint goes before the new pair is checked, so a refused pair leaves no hint at all.
    clearHint();
    if (!canTakePair(a, b))
        return false;
    Tile* first = cell(a.layer, a.row, a.col);
    Tile* second = cell(b.layer, b.row, b.col);
    // The positions are kept as given, so pass anchors if whoever reads hintPair() expects
    // anchors.
    hintPair_ = BrickPair{first, second, a, b};
    first->hint = second->hint = 1;
    first->dirty = second->dirty = 1;
    return true;
}

bool BrickGrid::clearHint()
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

bool BrickGrid::noMovesLeft() const
{
    return freePairs() == 0;
}

bool BrickGrid::nextFreeTile(const BrickPos& from, Direction direction, BrickPos& to) const
{
    const Brick* best = nullptr;
    int bestCost = 0;
    for (const Brick& brick : bricks_) {
        if (!brick.tile->free())
            continue;
        const int down = int(brick.pos.row) - int(from.row);
        const int right = int(brick.pos.col) - int(from.col);
        // Steps in the key's direction, and steps sideways of it.
        const bool vertical = direction == Direction::Up || direction == Direction::Down;
        const int sign = direction == Direction::Left || direction == Direction::Up ? -1 : 1;
        // The sign turns the arrow's direction positive. From row 6, column 10 going Right, a tile
        // at (7, 12) is 2 along and 1 across, cost 2 * 2 + 3 * 1 = 7; going Left, a tile at column
        // 8 gives -1 * -2 = 2 along.
        const int along = sign * (vertical ? down : right);
        const int across = vertical ? right : down;
        // Drops the tile under the cursor itself, along with those behind it or exactly sideways
        // of it.
        if (along <= 0)
            continue;
        const int cost = 2 * along + 3 * std::abs(across);
        // Bricks are seen in order, so an equal cost only wins from above.
        if (best == nullptr || cost < bestCost || (cost == bestCost && brick.pos.layer > best->pos.layer)) {
            best = &brick;
            bestCost = cost;
        }
    }
    if (best == nullptr)
        return false;
    to = best->pos;
    return true;
}

bool BrickGrid::firstFreeTile(BrickPos& to) const
{
    const Brick* best = nullptr;
    for (const Brick& brick : bricks_) {
        if (!brick.tile->free())
            continue;
        if (best == nullptr) {
            best = &brick;
            continue;
        }
        const BrickPos& p = brick.pos;
        const BrickPos& q = best->pos;
        const int corner = p.row + p.col;
        const int bestCorner = q.row + q.col;
        // A full tie keeps the brick found earlier. On the untouched built-in layout the result is
        // the brick at row 0, column 4, whose sum of 4 beats the 9 of the one at row 7, column 2.
        if (corner < bestCorner || (corner == bestCorner && (p.layer > q.layer || (p.layer == q.layer && p.row < q.row))))
            best = &brick;
    }
    if (best == nullptr)
        return false;
    to = best->pos;
    return true;
}

// The deals empty the redo list but leave the selection and undo stack alone, so this belongs
// before a new deal on the same bricks. Otherwise an undo would bring back tiles that are already
// in play and count them twice.
void BrickGrid::resetPlay()
{
    dropSelection();
    undoStack_.clear();
    redoStack_.clear();
}

// ------------------------------------------------------------------ dealing

void BrickGrid::deal(const std::vector<Face>& pool)
{
    redoStack_.clear();
    // A shuffled list of slot numbers, one for each brick, so no slot is used twice and pool
    // entries past the brick count are not used at all.
    std::vector<int> slots(bricks_.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = int(i);
    _shuffle(slots);
    for (size_t k = 0; k < bricks_.size(); ++k) {
        const size_t slot = size_t(slots[k]);
        const Face face = slot < pool.size() ? pool[slot] : Face{0, 0};
        bricks_[k].tile->deal(face.picture, face.match);
    }
    // The number in play is set here, but cover and side flags are not worked out;
    // recomputeBlocking() has to follow.
    tilesInPlay_ = int(bricks_.size());
    ++changes_;
}

void BrickGrid::dealFaces(const std::vector<int32_t>& pictures)
{
    redoStack_.clear();
    // Stops at the shorter list. Bricks beyond the pictures keep the state they had and are not
    // counted as in play, and flags again need recomputeBlocking().
    for (size_t k = 0; k < bricks_.size() && k < pictures.size(); ++k)
        bricks_[k].tile->deal(pictures[k], matchNumberOf(pictures[k]));
    tilesInPlay_ = int(std::min(bricks_.size(), pictures.size()));
    ++changes_;
}

// Plays the empty board backwards: repeatedly takes two tiles that are free
// at that moment, until none are left. Giving each such pair one matching
// face pair makes the removal order a solution of the deal.
bool BrickGrid::dealSolvable(const std::vector<Face>& pool)
{
    redoStack_.clear();
    const size_t n = bricks_.size();
    if (n < 2 || n % 2 != 0 || pool.size() < n)
        return false;
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i)
        all[i] = i;
    // All bricks go into play with fresh flags first, because the search below asks which tiles
    // are free.
    _refill(all);
    std::vector<size_t> order;
    order.reserve(n);
    if (!_emptyAtRandom(all, order)) {
        // The failed search has left the tiles in play, so they are set back to having no part in
        // the game before reporting false.
        for (Brick& brick : bricks_)
            brick.tile->state = Tile::kNone;
        return false;
    }
    // Neighbouring pool slots (2k, 2k + 1) always share a match number.
    std::vector<size_t> slotPairs(n / 2);
    for (size_t i = 0; i < slotPairs.size(); ++i)
        slotPairs[i] = i;
    _shuffle(slotPairs);
    // Bricks order[2p] and order[2p + 1] were free together at step p, so they receive the two
    // faces of one slot pair. With slot pair 5 and a swap, the first gets slot 11 and the second
    // slot 10.
    for (size_t p = 0; p < n / 2; ++p) {
        const bool swapFaces = random_.draw() % 2 == 1;
        for (size_t k = 0; k < 2; ++k) {
            const Face& face = pool[2 * slotPairs[p] + (swapFaces ? 1 - k : k)];
            bricks_[order[2 * p + k]].tile->deal(face.picture, face.match);
        }
    }
    tilesInPlay_ = int(n);
    ++changes_;
    return true;
}

void BrickGrid::reshuffleEasy(const std::vector<Face>& pool)
{
    dropSelection();
    // Redo entries name tiles that are in play, whose faces are about to change, so they might no
    // longer match. Undo entries name taken tiles, which keep their faces.
    redoStack_.clear();
    const std::vector<size_t> inPlay = _bricksInPlay();
    std::vector<Face> faces(inPlay.size());
    // With 10 tiles left these are slots 0-9: four faces of match 0, four of match 1 and two of
    // picture 8, so the faces still pair up.
    for (size_t slot = 0; slot < faces.size(); ++slot)
        faces[slot] = slot < pool.size() ? pool[slot] : Face{0, 0};
    _placeFaces(std::move(faces), inPlay);
}

void BrickGrid::reshuffleExact()
{
    dropSelection();
    redoStack_.clear();
    const std::vector<size_t> inPlay = _bricksInPlay();
    std::vector<Face> faces;
    faces.reserve(inPlay.size());
    for (size_t i : inPlay)
        faces.push_back(Face{bricks_[i].tile->picture, bricks_[i].tile->match});
    _placeFaces(std::move(faces), inPlay);
}

// The indices rise in placing order and stay valid through a reshuffle, which neither adds nor
// removes bricks.
std::vector<size_t> BrickGrid::_bricksInPlay() const
{
    std::vector<size_t> inPlay;
    for (size_t i = 0; i < bricks_.size(); ++i)
        if (bricks_[i].tile->live())
            inPlay.push_back(i);
    return inPlay;
}

// The faces in pairs of one match number, the pictures of a kind paired at
// random and the pairs in random order. False when some match number is
// left with an odd count: then no placement can clear the board.
bool BrickGrid::_pairByMatch(std::vector<Face> faces, std::vector<std::pair<Face, Face>>& pairs)
{
    pairs.clear();
    if (faces.size() % 2 != 0)
        return false;
    _shuffle(faces);
    // The sort must be stable: it gathers equal match numbers while keeping the shuffled order
    // inside each group, and that order decides which pictures become partners.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.match < b.match; });
    for (size_t i = 0; i < faces.size(); i += 2) {
        // An odd group pushes the pairing out of step: match numbers 2, 2, 2, 3 give one good pair
        // and then 2 beside 3. On false, pairs may be partly filled and should not be used.
        if (faces[i].match != faces[i + 1].match)
            return false;
        pairs.emplace_back(faces[i], faces[i + 1]);
    }
    _shuffle(pairs);
    return true;
}

// A tile in play leaves for a while, as a take would move it, so that the
// tiles around it are free or not as they would be.
void BrickGrid::_vacate(size_t brick)
{
    // Unlike _takeOut(), this leaves tilesInPlay_ and the undo stack alone; _refill() must follow
    // before the board is used for play.
    bricks_[brick].tile->state = Tile::kRemoved;
    _adjustAround(bricks_[brick].pos, -1);
}

void BrickGrid::_refill(const std::vector<size_t>& inPlay)
{
    // Must be given the same list the tiles were vacated from, or some would stay out of play. The
    // flags are then rebuilt from scratch, which also moves changes_.
    for (size_t i : inPlay)
        bricks_[i].tile->state = Tile::kInPlay;
    recomputeBlocking();
}

// The board as it stands played to the end at random, two free tiles at a
// time whatever their faces, as dealSolvable plays a whole layout. The
// tiles are back in play afterwards.
bool BrickGrid::_emptyAtRandom(const std::vector<size_t>& inPlay, std::vector<size_t>& order)
{
    const size_t n = inPlay.size();
    std::vector<size_t> freeTiles;
    bool found = false;
    // Random taking can run into a dead end, such as two tiles left one on top of the other, so
    // each attempt starts again from the full board. An empty list succeeds at once with an empty
    // order, while an odd one can never be finished.
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
        order.clear();
        while (order.size() < n) {
            freeTiles.clear();
            for (size_t i : inPlay)
                if (bricks_[i].tile->free())
                    freeTiles.push_back(i);
            if (freeTiles.size() < 2)
                break;
            const size_t first = random_.draw() % freeTiles.size();
            // The first choice is swapped to the back and popped, so the second draw cannot pick
            // the same tile. Both are chosen before either leaves, which guarantees they were free
            // at the same time.
            std::swap(freeTiles[first], freeTiles.back());
            const size_t a = freeTiles.back();
            freeTiles.pop_back();
            const size_t b = freeTiles[random_.draw() % freeTiles.size()];
            for (size_t i : {a, b}) {
                _vacate(i);
                order.push_back(i);
            }
        }
        found = order.size() == n;
        // Runs after success as well as failure, so the caller gets the board back as it was, with
        // just the order to show for it.
        _refill(inPlay);
    }
    return found;
}

// When chance finds no way: the solver, told that any two tiles pair. False
// when it finds none (there is none, or its budget ran out) or when its way
// does not hold on this grid.
bool BrickGrid::_emptyBySolver(const std::vector<size_t>& inPlay, std::vector<size_t>& order)
{
    std::vector<BoardSolver::Piece> pieces;
    pieces.reserve(inPlay.size());
    for (size_t i : inPlay)
        pieces.push_back(BoardSolver::Piece{bricks_[i].pos, 0});
    BoardSolver solver(pieces);
    const BoardSolver::Answer answer = solver.solve();
    if (answer.verdict != BoardSolver::Verdict::Clears)
        return false;
    // Turns a position from the solver back into a brick index; bricks_.size() stands for not
    // found and makes the whole answer fail.
    auto brickAt = [&](const BrickPos& pos) {
        for (size_t i : inPlay)
            if (bricks_[i].pos == pos)
                return i;
        return bricks_.size();
    };
    order.clear();
    for (const BoardSolver::Move& move : answer.pairs)
        for (const BrickPos& pos : {move.first, move.second}) {
            const size_t i = brickAt(pos);
            if (i == bricks_.size())
                return false;
            order.push_back(i);
        }
    // The answer is replayed on this grid's own free flags before it is used, so an order is
    // accepted only if it works here.
    return _emptiesInOrder(inPlay, order);
}

// Whether `order` takes every tile in play once, each pair free at its turn.
bool BrickGrid::_emptiesInOrder(const std::vector<size_t>& inPlay, const std::vector<size_t>& order)
{
    bool holds = order.size() == inPlay.size();
    // Both tiles are tested before either is vacated; a pair where one tile becomes free only once
    // the other has gone does not count.
    for (size_t k = 0; holds && k + 1 < order.size(); k += 2) {
        Tile* a = bricks_[order[k]].tile;
        Tile* b = bricks_[order[k + 1]].tile;
        holds = a != b && a->free() && b->free();
        if (holds) {
            _vacate(order[k]);
            _vacate(order[k + 1]);
        }
    }
    // Needed when the check stops halfway too, as earlier pairs have already been vacated.
    _refill(inPlay);
    return holds;
}

// Taken in `order`, the places are emptied two at a time; so faces dealt in
// matching pairs along that order can be taken in it too.
void BrickGrid::_placeFaces(std::vector<Face> faces, const std::vector<size_t>& inPlay)
{
    std::vector<std::pair<Face, Face>> pairs;
    std::vector<size_t> order;
    // The order of the tests matters: no search is made for faces that cannot pair up, and the
    // solver is asked only after the random attempts have failed.
    if (_pairByMatch(faces, pairs) && (_emptyAtRandom(inPlay, order) || _emptyBySolver(inPlay, order))) {
        for (size_t p = 0; p < pairs.size(); ++p) {
            const bool swapFaces = random_.draw() % 2 == 1;
            const Face& first = swapFaces ? pairs[p].second : pairs[p].first;
            const Face& second = swapFaces ? pairs[p].first : pairs[p].second;
            bricks_[order[2 * p]].tile->setFace(first.picture, first.match);
            bricks_[order[2 * p + 1]].tile->setFace(second.picture, second.match);
        }
    } else {
        // _pairByMatch() worked on its own copy, so the full set of faces is still here and each
        // goes to one tile in play.
        _shuffle(faces);
        for (size_t k = 0; k < inPlay.size() && k < faces.size(); ++k)
            bricks_[inPlay[k]].tile->setFace(faces[k].picture, faces[k].match);
    }
    ++changes_;
}

// ------------------------------------------------------- counting and keeping

int BrickGrid::freePairs() const
{
    std::vector<int32_t> matches;
    for (const Brick& brick : bricks_)
        if (brick.tile->free())
            matches.push_back(brick.tile->match);
    // Sorting brings equal match numbers together so each run can be counted once. Free tiles with
    // match numbers 0, 0, 0, 2, 2 give 3 + 1 = 4 pairs.
    std::sort(matches.begin(), matches.end());
    int pairs = 0;
    for (size_t i = 0; i < matches.size();) {
        size_t j = i;
        while (j < matches.size() && matches[j] == matches[i])
            ++j;
        const int n = int(j - i);
        pairs += n * (n - 1) / 2;
        i = j;
    }
    return pairs;
}

BrickGrid::SavedPlay BrickGrid::save() const
{
    SavedPlay play;
    play.tiles.reserve(bricks_.size());
    for (const Brick& brick : bricks_)
        play.tiles.push_back(SavedTile{brick.pos, Face{brick.tile->picture, brick.tile->match},
                                       brick.tile->state == Tile::kRemoved});
    auto indexOf = [this](const Tile* tile) {
        for (size_t i = 0; i < bricks_.size(); ++i)
            if (bricks_[i].tile == tile)
                return uint32_t(i);
        // A tile that is not found gets an index one past the end, which restore() refuses.
        return uint32_t(bricks_.size());
    };
    for (const BrickPair& pair : undoStack_)
        play.undo.emplace_back(indexOf(pair.first), indexOf(pair.second));
    for (const BrickPair& pair : redoStack_)
        play.redo.emplace_back(indexOf(pair.first), indexOf(pair.second));
    return play;
}

bool BrickGrid::restore(const SavedPlay& play)
{
    clear();
    const size_t n = play.tiles.size();
    // Bricks may already be placed when a check fails, so every refusal goes through here and
    // leaves the grid empty.
    auto fail = [this] {
        clear();
        return false;
    };
    if (n < 2 || n % 2 != 0)
        return fail();
    size_t taken = 0;
    for (const SavedTile& saved : play.tiles) {
        // One successful placement adds one brick, so brick i is saved tile i, and the indices in
        // the undo and redo lists can be used directly.
        if (placeBrick(saved.pos.row, saved.pos.col, saved.pos.layer) != Placement::Placed)
            return fail();
        if (saved.face.picture < 0 || saved.face.match < 0)
            return fail();
        bricks_.back().tile->deal(saved.face.picture, saved.face.match);
        if (saved.taken) {
            // The state is set directly instead of through _takeOut(), since bricks still to come
            // would make any flags worked out now wrong.
            bricks_.back().tile->state = Tile::kRemoved;
            ++taken;
        }
    }
    if (taken % 2 != 0 || taken == n)
        return fail();
    // Marks bricks already named by an entry, so a brick cannot appear in two undo pairs and be
    // brought back twice.
    std::vector<bool> onStack(n, false);
    for (const auto& entry : play.undo) {
        const uint32_t a = entry.first;
        const uint32_t b = entry.second;
        if (a >= n || b >= n || a == b || onStack[a] || onStack[b] || !play.tiles[a].taken ||
            !play.tiles[b].taken || play.tiles[a].face.match != play.tiles[b].face.match)
            return fail();
        onStack[a] = onStack[b] = true;
        undoStack_.push_back(BrickPair{bricks_[a].tile, bricks_[b].tile, bricks_[a].pos, bricks_[b].pos});
    }
    std::vector<bool> onRedo(n, false);
    for (const auto& entry : play.redo) {
        const uint32_t a = entry.first;
        const uint32_t b = entry.second;
        // The mirror of the undo check: a redo pair must still be in play. Whether it is free is
        // left for redo() to test when its turn comes.
        if (a >= n || b >= n || a == b || onRedo[a] || onRedo[b] || play.tiles[a].taken || play.tiles[b].taken ||
            play.tiles[a].face.match != play.tiles[b].face.match)
            return fail();
        onRedo[a] = onRedo[b] = true;
        redoStack_.push_back(BrickPair{bricks_[a].tile, bricks_[b].tile, bricks_[a].pos, bricks_[b].pos});
    }
    tilesInPlay_ = int(n - taken);
    // Comes last because cover and side flags depend on the final state of all the bricks.
    recomputeBlocking();
    return true;
}
