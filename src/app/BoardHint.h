#pragma once
// The pair a hint marks on the board: it stays for kTicks ticks of the
// play screen, and goes at once when the board changes under it.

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
    // The mark taken off, if one is up.
    void drop();
    // One tick of the play screen: the mark goes when its time is up.
    void tick();
    uint32_t countdown() const { return countdown_; }

private:
    const std::unique_ptr<Board>& board_;
    uint32_t countdown_ = 0;
};
