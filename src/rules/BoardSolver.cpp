#include "rules/BoardSolver.h"

#include "rules/BrickGrid.h"

#include <algorithm>
#include <cstdlib>

namespace {

uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::vector<BoardSolver::Piece> BoardSolver::snapshot(const BrickGrid& grid, size_t undosBack)
{
    std::vector<Piece> pieces;
    for (const auto& brick : grid.bricks())
        if (brick.tile->live())
            pieces.push_back(Piece{brick.pos, brick.tile->match});
    const size_t back = std::min(undosBack, grid.undoDepth());
    for (size_t k = 0; k < back; ++k) {
        const BrickPair& pair = grid.undoEntry(k);
        pieces.push_back(Piece{pair.firstPos, pair.first->match});
        pieces.push_back(Piece{pair.secondPos, pair.second->match});
    }
    return pieces;
}

BoardSolver::BoardSolver(const BrickGrid& grid) : BoardSolver(snapshot(grid)) {}

BoardSolver::BoardSolver(const std::vector<Piece>& pieces)
{
    const size_t n = pieces.size();
    tiles_.resize(n);
    words_ = (n + 63) / 64;
    std::vector<int32_t> kinds;  // the match numbers, each once
    for (size_t i = 0; i < n; ++i) {
        Node& node = tiles_[i];
        node.pos = pieces[i].pos;
        node.match = pieces[i].match;
        node.zobrist = mix(i * 0x2545F4914F6CDD1Dull + 1);
        const auto kind = std::find(kinds.begin(), kinds.end(), node.match);
        node.kind = uint16_t(kind - kinds.begin());
        if (kind == kinds.end()) {
            kinds.push_back(node.match);
            kindTiles_.emplace_back();
        }
        kindTiles_[node.kind].push_back(uint16_t(i));
    }
    cover_.assign(n, 0);
    onLeft_.assign(n, 0);
    onRight_.assign(n, 0);
    // A brick covers two rows and two columns: one above lies on it when
    // their squares overlap; one beside it closes a side when it stands
    // two columns off, a row up, level or a row down.
    std::vector<std::vector<uint16_t>> above(n);
    for (size_t i = 0; i < n; ++i) {
        const BrickPos& a = tiles_[i].pos;
        for (size_t j = 0; j < n; ++j) {
            if (i == j)
                continue;
            const BrickPos& b = tiles_[j].pos;
            const int rows = std::abs(int(a.row) - int(b.row));
            const int cols = int(b.col) - int(a.col);
            if (b.layer == a.layer + 1 && rows <= 1 && std::abs(cols) <= 1) {
                above[i].push_back(uint16_t(j));
                tiles_[j].holds.push_back(Hold{uint16_t(i), kOnTop});
                ++cover_[i];
            }
            if (b.layer == a.layer && rows <= 1)
                tiles_[i].rowMates.push_back(uint16_t(j));
            if (b.layer == a.layer && rows <= 1 && (cols == 2 || cols == -2)) {
                (cols < 0 ? tiles_[i].left : tiles_[i].right).push_back(uint16_t(j));
                tiles_[j].holds.push_back(Hold{uint16_t(i), cols < 0 ? kOnLeft : kOnRight});
                ++(cols < 0 ? onLeft_ : onRight_)[i];
            }
        }
    }
    // What must go before each tile, through the layers: from the top down,
    // so that a tile's own above are done before it.
    std::vector<size_t> topDown(n);
    for (size_t i = 0; i < n; ++i)
        topDown[i] = i;
    std::stable_sort(topDown.begin(), topDown.end(),
                     [&](size_t x, size_t y) { return tiles_[x].pos.layer > tiles_[y].pos.layer; });
    under_.assign(n * words_, 0);
    for (size_t i = 0; i < n; ++i)
        tiles_[i].under = i * words_;
    for (size_t i : topDown) {
        uint64_t* mine = &under_[tiles_[i].under];
        for (uint16_t j : above[i]) {
            mine[j / 64] |= uint64_t(1) << (j % 64);
            const uint64_t* theirs = &under_[tiles_[j].under];
            for (size_t w = 0; w < words_; ++w)
                mine[w] |= theirs[w];
        }
    }
    present_.assign(words_, 0);
    for (size_t i = 0; i < n; ++i)
        present_[i / 64] |= uint64_t(1) << (i % 64);
    kindLeft_.assign(kindTiles_.size(), 0);
    kindFree_.assign(kindTiles_.size(), 0);
    isFree_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        ++kindLeft_[tiles_[i].kind];
        hash_ ^= tiles_[i].zobrist;
        _refresh(i);
    }
}

void BoardSolver::_refresh(size_t i)
{
    const uint8_t now = _free(i) ? 1 : 0;
    if (now != isFree_[i]) {
        isFree_[i] = now;
        if (now)
            ++kindFree_[tiles_[i].kind];
        else
            --kindFree_[tiles_[i].kind];
    }
}

void BoardSolver::_take(size_t i)
{
    present_[i / 64] &= ~(uint64_t(1) << (i % 64));
    hash_ ^= tiles_[i].zobrist;
    --kindLeft_[tiles_[i].kind];
    _refresh(i);
    for (const Hold& h : tiles_[i].holds) {
        --(h.side == kOnTop ? cover_ : h.side == kOnLeft ? onLeft_ : onRight_)[h.tile];
        _refresh(h.tile);
    }
}

void BoardSolver::_putBack(size_t i)
{
    present_[i / 64] |= uint64_t(1) << (i % 64);
    hash_ ^= tiles_[i].zobrist;
    ++kindLeft_[tiles_[i].kind];
    for (const Hold& h : tiles_[i].holds) {
        ++(h.side == kOnTop ? cover_ : h.side == kOnLeft ? onLeft_ : onRight_)[h.tile];
        _refresh(h.tile);
    }
    _refresh(i);
}

int BoardSolver::_left(size_t kind, uint16_t* out, int room) const
{
    int count = 0;
    for (uint16_t i : kindTiles_[kind])
        if (_present(i)) {
            if (count < room)
                out[count] = i;
            ++count;
        }
    return count;
}

bool BoardSolver::_kindHopeless(size_t kind) const
{
    uint16_t t[4];
    const int left = _left(kind, t, 4);
    if (left % 2 != 0)
        return true;
    if (left == 2)
        return !_canPair(t[0], t[1]) || _inCycle(kind);
    // Four of a kind go as two pairs, each of two tiles neither of which
    // lies over the other: one of the three ways of pairing them must do.
    if (left == 4)
        return !(_canPair(t[0], t[1]) && _canPair(t[2], t[3])) && !(_canPair(t[0], t[2]) && _canPair(t[1], t[3])) &&
               !(_canPair(t[0], t[3]) && _canPair(t[1], t[2]));
    return false;
}

void BoardSolver::_sideRun(size_t t, bool leftward, std::vector<uint64_t>& run) const
{
    // The tiles in play in a run from t's side to the end of its row, all
    // of which must go, one after another from the far end, before that
    // side of t opens (each closes a side of the next, and t closes the
    // other); and those lying over them.
    std::fill(run.begin(), run.end(), 0);
    queue_.clear();
    queue_.push_back(uint16_t(t));
    for (size_t q = 0; q < queue_.size(); ++q)
        for (uint16_t u : leftward ? tiles_[queue_[q]].left : tiles_[queue_[q]].right)
            if (_present(u) && !((run[u / 64] >> (u % 64)) & 1u)) {
                run[u / 64] |= uint64_t(1) << (u % 64);
                queue_.push_back(u);
            }
    for (size_t q = 1; q < queue_.size(); ++q) {
        const uint64_t* over = &under_[tiles_[queue_[q]].under];
        for (size_t w = 0; w < words_; ++w)
            run[w] |= over[w] & present_[w];
    }
}

bool BoardSolver::_inCycle(size_t kind) const
{
    // A kind down to two tiles goes in one move, after every kind down to
    // two that must go first: one with a tile lying over one of its own,
    // or with a tile on each side of one of its own, in the runs of tiles
    // that must go before that side opens (or on the one side that can
    // open, when its partner is on the other). Follow those back from this
    // kind, and if they come round to it, none of them can go first.
    uint16_t stack[64];
    uint8_t depthOf[64];
    uint64_t seenSmall = 0;
    std::vector<uint8_t> seenLarge;
    const bool small = kindTiles_.size() <= 64;
    if (!small)
        seenLarge.assign(kindTiles_.size(), 0);
    int top = 0;
    uint8_t depth = 0;
    depthOf[top] = 0;
    stack[top++] = uint16_t(kind);
    // True when the search has come round to `kind`.
    auto visit = [&](size_t j) {
        if (j == kind)
            return true;
        if (small ? (seenSmall >> j) & 1u : seenLarge[j] != 0)
            return false;
        if (small)
            seenSmall |= uint64_t(1) << j;
        else
            seenLarge[j] = 1;
        if (top < 64) {
            depthOf[top] = uint8_t(depth + 1);
            stack[top++] = uint16_t(j);
        }
        return false;
    };
    auto has = [](const std::vector<uint64_t>& set, size_t i) { return (set[i / 64] >> (i % 64)) & 1u; };
    runLeft_.resize(words_);
    runRight_.resize(words_);
    while (top > 0) {
        const size_t k = stack[--top];
        depth = depthOf[top];
        uint16_t pair[2];
        if (_left(k, pair, 2) != 2)
            continue;
        for (int side = 0; side < 2; ++side) {
            const size_t t = pair[side], partner = pair[1 - side];
            const uint64_t* over = &under_[tiles_[t].under];
            for (size_t w = 0; w < words_; ++w)
                for (uint64_t bits = over[w] & present_[w]; bits != 0; bits &= bits - 1) {
                    const size_t j = tiles_[w * 64 + size_t(__builtin_ctzll(bits))].kind;
                    if (kindLeft_[j] == 2 && j != k && visit(j))
                        return true;
                }
            // A side open stays open. Sideways waits are looked for only
            // from this kind and those it waits on directly: further out
            // they cost more than they cut.
            if (onLeft_[t] == 0 || onRight_[t] == 0 || depth > 1)
                continue;
            _sideRun(t, true, runLeft_);
            const bool partnerLeft = has(runLeft_, partner);
            if (!partnerLeft) {
                // Nothing to find unless the left run holds a tile of a kind
                // down to two.
                bool any = false;
                for (size_t w = 0; w < words_ && !any; ++w)
                    for (uint64_t bits = runLeft_[w]; bits != 0 && !any; bits &= bits - 1) {
                        const size_t j = tiles_[w * 64 + size_t(__builtin_ctzll(bits))].kind;
                        any = kindLeft_[j] == 2 && j != k;
                    }
                if (!any)
                    continue;
            }
            _sideRun(t, false, runRight_);
            const bool partnerRight = has(runRight_, partner);
            if (partnerLeft && partnerRight)
                return true;  // neither side can open in time: this kind never goes
            const std::vector<uint64_t>& first = partnerLeft ? runRight_ : runLeft_;
            for (size_t w = 0; w < words_; ++w)
                for (uint64_t bits = first[w]; bits != 0; bits &= bits - 1) {
                    const size_t u = w * 64 + size_t(__builtin_ctzll(bits));
                    const size_t j = tiles_[u].kind;
                    if (kindLeft_[j] != 2 || j == k)
                        continue;
                    // Whichever side opens, a tile of j goes first.
                    bool needed = partnerLeft || partnerRight;
                    if (!needed) {
                        uint16_t js[2];
                        _left(j, js, 2);
                        needed = has(runRight_, js[0]) || has(runRight_, js[1]);
                    }
                    if (needed && visit(j))
                        return true;
                }
        }
    }
    return false;
}

bool BoardSolver::_loose(size_t i) const
{
    for (const Hold& h : tiles_[i].holds)
        if (_present(h.tile))
            return false;
    return true;
}

int BoardSolver::_weight(size_t i) const
{
    // High tiles first, then tiles in long rows, whose ends hold the most.
    const BrickPos& at = tiles_[i].pos;
    int row = 0;
    for (uint16_t j : tiles_[i].rowMates)
        row += _present(j) ? 1 : 0;
    const int weight = at.layer * 100 + row;
    return weight * 256 + int(tiles_[i].stir);
}

bool BoardSolver::_deadEnd() const
{
    if (deadSlots_ == 0)
        return false;
    const size_t mask = deadSlots_ - 1;
    const uint32_t tag = _tag(hash_);
    for (size_t slot = size_t(hash_) & mask; deadTags_[slot] != 0; slot = (slot + 1) & mask) {
        if (deadTags_[slot] != tag)
            continue;
        const uint64_t* key = &deadEnds_[slot * words_];
        if (std::equal(key, key + words_, present_.begin()))
            return true;
    }
    return false;
}

void BoardSolver::_place(const uint64_t* key, uint64_t hash)
{
    const size_t mask = deadSlots_ - 1;
    size_t slot = size_t(hash) & mask;
    while (deadTags_[slot] != 0)
        slot = (slot + 1) & mask;
    deadTags_[slot] = _tag(hash);
    std::copy(key, key + words_, &deadEnds_[slot * words_]);
}

void BoardSolver::_remember()
{
    // The table grows to hold twice the dead ends it knows, up to a size
    // the budget can fill; past that, what is new goes unremembered.
    constexpr size_t kMaxSlots = size_t(1) << 20;
    if (words_ == 0)
        return;  // no tiles: never a dead end
    if (2 * (deadCount_ + 1) > deadSlots_) {
        if (deadSlots_ >= kMaxSlots)
            return;
        std::vector<uint64_t> oldKeys(std::max<size_t>(deadSlots_ * 2, 1024) * words_, 0);
        std::vector<uint32_t> oldTags(oldKeys.size() / words_, 0);
        oldKeys.swap(deadEnds_);
        oldTags.swap(deadTags_);
        deadSlots_ = deadTags_.size();
        for (size_t s = 0; s < oldTags.size(); ++s) {
            if (oldTags[s] == 0)
                continue;
            const uint64_t* key = &oldKeys[s * words_];
            uint64_t h = 0;
            for (size_t w = 0; w < words_; ++w)
                for (uint64_t bits = key[w]; bits != 0; bits &= bits - 1)
                    h ^= tiles_[w * 64 + size_t(__builtin_ctzll(bits))].zobrist;
            _place(key, h);
        }
    }
    _place(present_.data(), hash_);
    ++deadCount_;
}

BoardSolver::Answer BoardSolver::solve(uint64_t budget)
{
    Answer answer;
    deadEnds_.clear();
    deadTags_.clear();
    deadSlots_ = 0;
    deadCount_ = 0;
    if (tiles_.size() % 2 != 0) {
        answer.verdict = Verdict::Stuck;
        return answer;
    }
    for (size_t k = 0; k < kindTiles_.size(); ++k)
        if (_kindHopeless(k)) {
            answer.verdict = Verdict::Stuck;
            return answer;
        }
    pairs_.reserve(tiles_.size() * 8);
    // Searches of real boards take either few positions or a great many,
    // depending on early choices: so the search starts again with a small
    // budget that grows by a quarter each time, in an order stirred
    // another way each time (a fixed way: the answer stays the same for
    // the same board). Short attempts in many orders find a way through a
    // solvable deal far sooner than long ones in few. What was proved a
    // dead end stays proved.
    Taken taken;
    taken.reserve(tiles_.size() / 2);
    bool clears = false;
    outOfBudget_ = true;  // no budget at all settles nothing
    uint64_t spent = 0;
    uint64_t stage = kFirstStage;
    for (attempt_ = 0; !clears && spent < budget; ++attempt_, stage += stage / 4) {
        // The first attempt goes by the weights alone; each next one adds
        // to each tile's weight a fixed stir worth up to some forty layers:
        // the order is all but shuffled, leaning a little to high tiles
        // (which does better than either the weights or a plain shuffle).
        for (size_t i = 0; i < tiles_.size(); ++i)
            tiles_[i].stir = attempt_ == 0 ? 0 : uint32_t(mix(uint64_t(attempt_) << 32 | i) % kStir);
        budget_ = std::min(stage, budget - spent);
        positions_ = 0;
        outOfBudget_ = false;
        taken.clear();
        pairs_.clear();
        clears = _search(tiles_.size(), taken, -1);
        spent += positions_;
        if (!clears) {
            // The search leaves the board as it found it.
            if (!outOfBudget_)
                break;  // the whole tree was searched: no way
        }
        if (cancelled_.load(std::memory_order_relaxed))
            break;
    }
    answer.positions = spent;
    if (clears) {
        answer.verdict = Verdict::Clears;
        for (const auto& pair : taken)
            answer.pairs.push_back(Move{tiles_[pair.first].pos, tiles_[pair.second].pos});
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            _putBack(it->second);
            _putBack(it->first);
        }
    } else {
        answer.verdict = outOfBudget_ ? Verdict::Unknown : Verdict::Stuck;
    }
    deadEnds_ = std::vector<uint64_t>();
    deadTags_ = std::vector<uint32_t>();
    deadSlots_ = 0;
    deadCount_ = 0;
    return answer;
}

bool BoardSolver::_search(size_t inPlay, Taken& taken, int changedKind)
{
    if (inPlay == 0)
        return true;
    if (positions_ >= budget_ || cancelled_.load(std::memory_order_relaxed)) {
        outOfBudget_ = true;
        return false;
    }
    ++positions_;
    if (changedKind >= 0 && _kindHopeless(size_t(changedKind)))
        return false;
    if (_deadEnd())
        return false;
    // Every kind whose tiles in play are all free goes at once, in pairs:
    // that can never hurt, as those tiles match nothing else and taking
    // them only frees others. So does a pair of a kind down to four, three
    // of them free, when a third free one is loose (see below): the fourth
    // can always pair with that one instead, whenever it could have gone
    // with any.
    const size_t before = taken.size();
    int halved = -1;  // a kind taken from four to two so
    bool hopeless = false;
    for (bool again = true; again && !hopeless;) {
        again = false;
        for (size_t k = 0; k < kindTiles_.size() && !hopeless; ++k) {
            if (kindLeft_[k] == 0 || kindLeft_[k] % 2 != 0 || kindFree_[k] < 3 - (kindLeft_[k] == 2))
                continue;
            if (kindFree_[k] == kindLeft_[k]) {
                uint16_t first = 0;
                bool holding = false;
                for (uint16_t i : kindTiles_[k]) {
                    if (!_present(i))
                        continue;
                    if (!holding) {
                        first = i;
                        holding = true;
                        continue;
                    }
                    holding = false;
                    _take(first);
                    _take(i);
                    taken.emplace_back(first, i);
                    inPlay -= 2;
                }
                again = true;
                continue;
            }
            if (kindLeft_[k] != 4)
                continue;
            // Three free: keep a loose one, take the other two.
            uint16_t freeOnes[3];
            int count = 0, kept = -1;
            for (uint16_t i : kindTiles_[k])
                if (isFree_[i]) {
                    if (kept < 0 && _loose(i))
                        kept = count;
                    freeOnes[count++] = i;
                }
            if (kept < 0)
                continue;
            const uint16_t a = freeOnes[kept == 0 ? 1 : 0], b = freeOnes[kept == 2 ? 1 : 2];
            _take(a);
            _take(b);
            taken.emplace_back(a, b);
            inPlay -= 2;
            again = true;
            if (halved >= 0 && _kindHopeless(size_t(halved)))
                hopeless = true;
            halved = int(k);
        }
    }
    if (!hopeless && halved >= 0)
        hopeless = _kindHopeless(size_t(halved));
    const size_t safe = taken.size() - before;
    auto undoSafe = [&]() {
        while (taken.size() > before) {
            _putBack(taken.back().second);
            _putBack(taken.back().first);
            taken.pop_back();
        }
    };
    if (hopeless) {
        undoSafe();
        return false;
    }
    if (inPlay == 0)
        return true;
    if (safe != 0 && _deadEnd()) {
        undoSafe();
        return false;
    }
    // The other pairs, those that free most first.
    const size_t start = pairs_.size();
    for (size_t k = 0; k < kindTiles_.size(); ++k) {
        if (kindFree_[k] < 2)
            continue;
        // A free tile that holds nothing in play any more stays free and
        // frees nothing when it goes: two such of a kind are alike, so one
        // stands for both, and they never need to go together while others
        // of their kind are in play (pairing each with one of those later
        // does as well).
        const size_t first = candidates_.size();
        bool loose = false;
        for (uint16_t i : kindTiles_[k]) {
            if (!isFree_[i])
                continue;
            if (_loose(i)) {
                if (loose)
                    continue;
                loose = true;
            }
            candidates_.push_back({i, _weight(i)});
        }
        for (size_t x = first; x < candidates_.size(); ++x)
            for (size_t y = x + 1; y < candidates_.size(); ++y)
                pairs_.push_back(Pair{candidates_[x].first, candidates_[y].first,
                                      candidates_[x].second + candidates_[y].second,
                                      uint32_t(pairs_.size() - start)});
        candidates_.resize(first);
    }
    // Heaviest first; equal weights keep the order they were found in. A
    // long list (every tile alike gives hundreds) is kept as a heap, as
    // most searches take one of the first few.
    const auto lighter = [](const Pair& x, const Pair& y) {
        return x.weight != y.weight ? x.weight < y.weight : x.found > y.found;
    };
    const bool heap = pairs_.size() - start > 16;
    if (heap) {
        std::make_heap(pairs_.begin() + std::ptrdiff_t(start), pairs_.end(), lighter);
    } else {
        for (size_t x = start + 1; x < pairs_.size(); ++x) {
            const Pair moving = pairs_[x];
            size_t y = x;
            while (y > start && pairs_[y - 1].weight < moving.weight) {
                pairs_[y] = pairs_[y - 1];
                --y;
            }
            pairs_[y] = moving;
        }
    }
    const size_t end = pairs_.size();
    for (size_t m = start, heapEnd = end; m < end; ++m) {
        // (Deeper searches add to pairs_, which may move it.)
        if (heap)
            std::pop_heap(pairs_.begin() + std::ptrdiff_t(start), pairs_.begin() + std::ptrdiff_t(heapEnd--), lighter);
        const Pair pair = pairs_[heap ? heapEnd : m];
        _take(pair.a);
        _take(pair.b);
        taken.emplace_back(pair.a, pair.b);
        if (_search(inPlay - 2, taken, tiles_[pair.a].kind)) {
            pairs_.resize(start);
            return true;
        }
        taken.pop_back();
        _putBack(pair.b);
        _putBack(pair.a);
        if (outOfBudget_)
            break;
    }
    pairs_.resize(start);
    if (!outOfBudget_)
        _remember();
    undoSafe();
    if (!outOfBudget_ && safe != 0)
        _remember();
    return false;
}
