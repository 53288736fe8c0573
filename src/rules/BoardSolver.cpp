#include "rules/BoardSolver.h"

#include "rules/BrickGrid.h"

#include <algorithm>
#include <cstdlib>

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
    tiles_.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        Node node;
        node.pos = piece.pos;
        node.match = piece.match;
        tiles_.push_back(node);
    }
    // A brick covers two rows and two columns: one above lies on it when
    // their squares overlap; one beside it closes a side when it stands
    // two columns off, a row up, level or a row down.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const BrickPos& a = tiles_[i].pos;
        for (size_t j = 0; j < tiles_.size(); ++j) {
            if (i == j)
                continue;
            const BrickPos& b = tiles_[j].pos;
            const int rows = std::abs(int(a.row) - int(b.row));
            const int cols = int(b.col) - int(a.col);
            if (b.layer == a.layer + 1 && rows <= 1 && std::abs(cols) <= 1) {
                tiles_[i].above.push_back(uint16_t(j));
                tiles_[j].holds.push_back(uint16_t(i));
                ++tiles_[j].weight;
            }
            if (b.layer == a.layer && rows <= 1)
                tiles_[i].rowMates.push_back(uint16_t(j));
            if (b.layer == a.layer && rows <= 1 && (cols == 2 || cols == -2)) {
                (cols < 0 ? tiles_[i].left : tiles_[i].right).push_back(uint16_t(j));
                tiles_[j].holds.push_back(uint16_t(i));
                ++tiles_[j].weight;
            }
        }
    }
    // What must go before each tile, through the layers: from the top down,
    // so that a tile's own above are done before it.
    const size_t words = (tiles_.size() + 63) / 64;
    std::vector<size_t> topDown(tiles_.size());
    for (size_t i = 0; i < topDown.size(); ++i)
        topDown[i] = i;
    std::stable_sort(topDown.begin(), topDown.end(),
                     [&](size_t x, size_t y) { return tiles_[x].pos.layer > tiles_[y].pos.layer; });
    for (size_t i : topDown) {
        Node& node = tiles_[i];
        node.under.assign(words, 0);
        for (uint16_t j : node.above) {
            node.under[j / 64] |= uint64_t(1) << (j % 64);
            for (size_t w = 0; w < words; ++w)
                node.under[w] |= tiles_[j].under[w];
        }
    }
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const auto kind = std::find(kinds_.begin(), kinds_.end(), tiles_[i].match);
        if (kind == kinds_.end()) {
            kinds_.push_back(tiles_[i].match);
            kindTiles_.push_back({uint16_t(i)});
        } else {
            kindTiles_[size_t(kind - kinds_.begin())].push_back(uint16_t(i));
        }
    }
}

size_t BoardSolver::PositionHash::operator()(const Position& p) const
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t word : p) {
        h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return size_t(h);
}

bool BoardSolver::_anyPresent(const Position& p, const std::vector<uint16_t>& among) const
{
    for (uint16_t j : among)
        if (_present(p, j))
            return true;
    return false;
}

bool BoardSolver::_hopeless(const Position& p) const
{
    // A kind down to two tiles, one buried under the other, can never go.
    for (const auto& kind : kindTiles_) {
        int first = -1, second = -1, count = 0;
        for (uint16_t i : kind)
            if (_present(p, i)) {
                (count == 0 ? first : second) = i;
                if (++count > 2)
                    break;
            }
        if (count != 2)
            continue;
        const auto& below = tiles_[size_t(first)].under;
        const auto& other = tiles_[size_t(second)].under;
        if (((below[size_t(second) / 64] >> (second % 64)) & 1u) || ((other[size_t(first) / 64] >> (first % 64)) & 1u))
            return true;
    }
    return false;
}

int BoardSolver::_weight(const Position& p, size_t i) const
{
    // High tiles first, then tiles in long rows, whose ends hold the most.
    const BrickPos& at = tiles_[i].pos;
    int row = 0;
    for (size_t j : tiles_[i].rowMates)
        row += _present(p, j) ? 1 : 0;
    const int weight = at.layer * 100 + row;
    if (attempt_ == 0)
        return weight * 256;
    // Another attempt: a fixed stir of the order, among equals first and
    // then, on every other attempt, across near neighbours too.
    uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(attempt_) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return weight * 256 + int(h % (attempt_ % 2 == 1 ? 256u : 4096u));
}

bool BoardSolver::_free(const Position& p, size_t i) const
{
    const Node& node = tiles_[i];
    return _present(p, i) && !_anyPresent(p, node.above) && (!_anyPresent(p, node.left) || !_anyPresent(p, node.right));
}

BoardSolver::Answer BoardSolver::solve(uint64_t budget)
{
    Answer answer;
    budget_ = budget;
    positions_ = 0;
    outOfBudget_ = false;
    deadEnds_.clear();
    if (tiles_.size() % 2 != 0) {
        answer.verdict = Verdict::Stuck;
        return answer;
    }
    Position p((tiles_.size() + 63) / 64, 0);
    for (size_t i = 0; i < tiles_.size(); ++i)
        _putBack(p, i);
    // Searches of real boards take either few positions or a great many,
    // depending on early choices among equals: so the search starts again
    // with a small budget that grows four times each time, ties broken
    // another way each time (a fixed way: the answer stays the same for
    // the same board). What was proved a dead end stays proved.
    Taken taken;
    taken.reserve(tiles_.size() / 2);
    bool clears = false;
    uint64_t spent = 0;
    uint64_t stage = kFirstStage;
    for (attempt_ = 0; !clears && spent < budget; ++attempt_, stage *= 4) {
        budget_ = std::min(stage, budget - spent);
        positions_ = 0;
        outOfBudget_ = false;
        taken.clear();
        clears = _search(p, tiles_.size(), taken);
        spent += positions_;
        if (!clears && !outOfBudget_)
            break;  // the whole tree was searched: no way
        if (cancelled_.load(std::memory_order_relaxed))
            break;
    }
    answer.positions = spent;
    if (clears) {
        answer.verdict = Verdict::Clears;
        for (const auto& pair : taken)
            answer.pairs.push_back(Move{tiles_[pair.first].pos, tiles_[pair.second].pos});
    } else {
        answer.verdict = outOfBudget_ ? Verdict::Unknown : Verdict::Stuck;
    }
    deadEnds_.clear();
    return answer;
}

bool BoardSolver::_search(Position& p, size_t inPlay, Taken& taken)
{
    if (inPlay == 0)
        return true;
    if (positions_ >= budget_ || cancelled_.load(std::memory_order_relaxed)) {
        outOfBudget_ = true;
        return false;
    }
    ++positions_;
    if (deadEnds_.count(p) != 0 || _hopeless(p))
        return false;
    const size_t before = taken.size();
    // Every kind whose tiles in play are all free goes at once, in pairs.
    std::vector<uint16_t> freeOfKind;
    bool tookSafe = false;
    for (const auto& kind : kindTiles_) {
        freeOfKind.clear();
        bool allFree = true;
        for (uint16_t i : kind) {
            if (!_present(p, i))
                continue;
            if (!_free(p, i)) {
                allFree = false;
                break;
            }
            freeOfKind.push_back(i);
        }
        if (!allFree || freeOfKind.empty() || freeOfKind.size() % 2 != 0)
            continue;
        for (size_t k = 0; k < freeOfKind.size(); k += 2) {
            _take(p, freeOfKind[k]);
            _take(p, freeOfKind[k + 1]);
            taken.emplace_back(freeOfKind[k], freeOfKind[k + 1]);
        }
        tookSafe = true;
    }
    if (tookSafe) {
        const size_t nowInPlay = inPlay - 2 * (taken.size() - before);
        if (_search(p, nowInPlay, taken))
            return true;
        while (taken.size() > before) {
            _putBack(p, taken.back().first);
            _putBack(p, taken.back().second);
            taken.pop_back();
        }
        if (!outOfBudget_)
            deadEnds_.insert(p);
        return false;
    }
    // The other pairs, those that free most first.
    struct Pair {
        uint16_t a, b;
        int weight;
    };
    std::vector<Pair> pairs;
    for (const auto& kind : kindTiles_) {
        freeOfKind.clear();
        for (uint16_t i : kind)
            if (_free(p, i))
                freeOfKind.push_back(i);
        for (size_t x = 0; x < freeOfKind.size(); ++x)
            for (size_t y = x + 1; y < freeOfKind.size(); ++y)
                pairs.push_back(Pair{freeOfKind[x], freeOfKind[y], _weight(p, freeOfKind[x]) + _weight(p, freeOfKind[y])});
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.weight > y.weight; });
    for (const Pair& pair : pairs) {
        _take(p, pair.a);
        _take(p, pair.b);
        taken.emplace_back(pair.a, pair.b);
        if (_search(p, inPlay - 2, taken))
            return true;
        taken.pop_back();
        _putBack(p, pair.a);
        _putBack(p, pair.b);
        if (outOfBudget_)
            return false;
    }
    deadEnds_.insert(p);
    return false;
}
