#include "app/StuckWatch.h"

#include "rules/BrickGrid.h"

namespace {

bool samePair(const std::pair<BrickPos, BrickPos>& taken, const BoardSolver::Move& move)
{
    return (taken.first == move.first && taken.second == move.second) ||
           (taken.first == move.second && taken.second == move.first);
}

}  // namespace

StuckWatch::Path StuckWatch::_pathOf(const BrickGrid& grid)
{
    Path path;
    const size_t depth = grid.undoDepth();
    path.reserve(depth);
    for (size_t k = depth; k-- > 0;) {
        const BrickPair& pair = grid.undoEntry(k);
        path.emplace_back(pair.firstPos, pair.secondPos);
    }
    return path;
}

uint64_t StuckWatch::_arrangementOf(const BrickGrid& grid)
{
    // Every brick's place and face, taken or not: a pair taken or put back
    // leaves it as it is, a deal, a reshuffle or another board does not.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            h ^= (value >> (8 * byte)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const auto& brick : grid.bricks()) {
        mix(uint64_t(brick.pos.layer) << 16 | uint64_t(brick.pos.row) << 8 | brick.pos.col);
        mix(uint64_t(uint32_t(brick.tile->picture)) << 32 | uint32_t(brick.tile->match));
    }
    mix(grid.bricks().size());
    return h;
}

bool StuckWatch::tick(const BrickGrid& grid)
{
    bool changed = false;
    if (!watching_ || grid.changes() != changes_)
        changed = _boardMoved(grid);
    uint64_t ticket = 0;
    BoardSolver::Answer answer;
    if (thread_.take(ticket, answer))
        changed = _answered(grid, ticket, answer) || changed;
    return changed;
}

void StuckWatch::forget()
{
    thread_.forget();
    watching_ = false;
    verdict_ = Verdict::None;
    path_.clear();
    way_.clear();
    clearableKnown_ = false;
    boardTicket_ = 0;
    probing_ = false;
}

bool StuckWatch::_boardMoved(const BrickGrid& grid)
{
    const Verdict verdictBefore = verdict_;
    const size_t backBefore = undosBack();
    const bool lookingBefore = lookingBack();
    Path path = _pathOf(grid);
    const uint64_t arrangement = _arrangementOf(grid);
    const size_t depth = path.size();
    bool knownClear = false;
    bool knownStuck = false;
    bool followed = false;
    if (!watching_ || arrangement != arrangement_) {
        // Another deal, a reshuffle, another board: nothing known holds.
        clearableKnown_ = false;
        way_.clear();
    } else {
        // What stays known is what the old stack and the new one share.
        size_t common = 0;
        while (common < path.size() && common < path_.size() && path[common] == path_[common])
            ++common;
        followed = verdict_ == Verdict::Clears && !way_.empty() && common == path_.size() && depth == common + 1 &&
                   samePair(path.back(), way_.front());
        if (clearableKnown_ && clearableDepth_ > common)
            clearableDepth_ = common;
        if (followed) {
            way_.pop_front();
            clearableKnown_ = true;
            clearableDepth_ = depth;
        } else {
            way_.clear();
        }
        knownClear = clearableKnown_ && clearableDepth_ == depth;
        // Pairs taken on from a board that cannot be cleared leave one
        // that cannot either: the warning stays without a new search.
        knownStuck = verdict_ == Verdict::Stuck && common == path_.size() && depth > common;
    }
    watching_ = true;
    changes_ = grid.changes();
    arrangement_ = arrangement;
    path_ = std::move(path);
    if (knownStuck) {
        // A look back under way goes on: the boards it looks at are still
        // on the stack.
        boardTicket_ = 0;
        return undosBack() != backBefore || lookingBack() != lookingBefore;
    }
    probing_ = false;
    if (followed || grid.tilesInPlay() == 0) {
        // The rest of the way still clears it: nothing to ask.
        thread_.forget();
        boardTicket_ = 0;
        verdict_ = Verdict::Clears;
        if (grid.tilesInPlay() == 0) {
            clearableKnown_ = true;
            clearableDepth_ = depth;
        }
    } else {
        boardTicket_ = ++nextTicket_;
        thread_.ask(boardTicket_, BoardSolver::snapshot(grid), budget_);
        // Back on a board known to clear, the warning goes at once; the
        // hint waits for the way.
        verdict_ = knownClear ? Verdict::Clears : Verdict::Checking;
    }
    return verdict_ != verdictBefore || undosBack() != backBefore || lookingBack() != lookingBefore;
}

bool StuckWatch::_answered(const BrickGrid& grid, uint64_t ticket, BoardSolver::Answer& answer)
{
    const size_t depth = path_.size();
    if (boardTicket_ != 0 && ticket == boardTicket_) {
        boardTicket_ = 0;
        switch (answer.verdict) {
        case BoardSolver::Verdict::Clears:
            way_.assign(answer.pairs.begin(), answer.pairs.end());
            clearableKnown_ = true;
            clearableDepth_ = depth;
            verdict_ = Verdict::Clears;
            break;
        case BoardSolver::Verdict::Stuck:
            verdict_ = Verdict::Stuck;
            if (!clearableKnown_ && depth > 0) {
                probing_ = true;
                probeFoundClear_ = false;
                stuckDepth_ = depth;
                probeStep_ = 1;
                _probe(grid);
            }
            break;
        case BoardSolver::Verdict::Unknown:
            verdict_ = clearableKnown_ && clearableDepth_ == depth ? Verdict::Clears : Verdict::Unknown;
            break;
        }
        return true;
    }
    if (probing_ && ticket == probeTicket_) {
        if (answer.verdict == BoardSolver::Verdict::Clears) {
            clearableKnown_ = true;
            clearableDepth_ = probeDepth_;
            probeFoundClear_ = true;
        } else {
            // Stuck, or not known: either way not a board to lead back to.
            stuckDepth_ = probeDepth_;
        }
        _probe(grid);
        return true;
    }
    return false;
}

void StuckWatch::_probe(const BrickGrid& grid)
{
    size_t next = 0;
    if (!probeFoundClear_) {
        // Further back each time, until a board clears or the first one
        // does not.
        if (stuckDepth_ == 0) {
            probing_ = false;
            return;
        }
        next = stuckDepth_ > probeStep_ ? stuckDepth_ - probeStep_ : 0;
        probeStep_ *= 2;
    } else {
        if (stuckDepth_ - clearableDepth_ <= 1) {
            probing_ = false;
            return;
        }
        next = clearableDepth_ + (stuckDepth_ - clearableDepth_) / 2;
    }
    probeDepth_ = next;
    probeTicket_ = ++nextTicket_;
    thread_.ask(probeTicket_, BoardSolver::snapshot(grid, path_.size() - next), budget_);
}

bool StuckWatch::nextPair(const BrickGrid& grid, BoardSolver::Move& move) const
{
    if (!watching_ || grid.changes() != changes_ || verdict_ != Verdict::Clears || way_.empty())
        return false;
    move = way_.front();
    return true;
}

bool StuckWatch::waitingForWay(const BrickGrid& grid) const
{
    // A board moved since the last tick is asked about at the next one.
    if (!watching_ || grid.changes() != changes_)
        return true;
    return boardTicket_ != 0 && (verdict_ == Verdict::Checking || verdict_ == Verdict::Clears);
}

size_t StuckWatch::undosBack() const
{
    if (verdict_ != Verdict::Stuck || probing_ || !clearableKnown_ || clearableDepth_ >= path_.size())
        return 0;
    return path_.size() - clearableDepth_;
}

void StuckWatch::settle(const BrickGrid& grid)
{
    for (;;) {
        tick(grid);
        if (!thread_.busy() && !thread_.answerWaiting())
            return;
        thread_.waitIdle();
    }
}
