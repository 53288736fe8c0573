#pragma once
// The pair a hint marks on the board: it stays for kTicks ticks of the
// play screen, and goes at once when the board changes under it.

#include "rules/BrickPair.h"

#include <cstdint>
#include <memory>

class Board;

class BoardHint {
public:
    static constexpr uint32_t kTicks = 80;

    // The board as the controller holds it: made at init, gone at shutdown.
    explicit BoardHint(const std::unique_ptr<Board>& board) : board_(board) {}

    // Marks a free pair; false when the board has none.
    bool show();
    // Marks this pair; false unless both are free and match.
    bool showPair(const BrickPos& a, const BrickPos& b);
    // A hint asked for while the way to mark is still being looked for: it
    // is shown at a later tick (the controller's), unless dropped first.
    void defer() { pending_ = true; }
    bool pending() const { return pending_; }
    // The mark taken off, if one is up, and a hint waiting given up.
    void drop();
    // One tick of the play screen: the mark goes when its time is up.
    void tick();
    uint32_t countdown() const { return countdown_; }

private:
    const std::unique_ptr<Board>& board_;
    uint32_t countdown_ = 0;
    bool pending_ = false;
};
