#pragma once
// One search at a time, on a thread of its own, so that asking whether a
// board can still be cleared never makes a frame late. The frame loop's
// thread asks with the pieces of a board and a ticket of its choosing and
// takes the answer at a later tick; a new question cancels the search of
// an older one, whose answer is then never given.

#include "rules/BoardSolver.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SolverThread {
public:
    SolverThread() = default;
    // Cancels the search under way and waits for the thread.
    ~SolverThread();

    SolverThread(const SolverThread&) = delete;
    SolverThread& operator=(const SolverThread&) = delete;

    // Searches `pieces` with `budget`, after cancelling whatever is asked
    // or under way. The thread starts with the first question.
    void ask(uint64_t ticket, std::vector<BoardSolver::Piece> pieces, uint64_t budget = BoardSolver::kDefaultBudget);
    // Drops the question waiting and cancels the search under way.
    void forget();
    // The answer to the last question asked, once, when it is in; false
    // while it is searched, or when it was forgotten or replaced.
    bool take(uint64_t& ticket, BoardSolver::Answer& answer);
    // A question is waiting or being searched.
    bool busy() const;
    // An answer is in and not yet taken.
    bool answerWaiting() const;
    // Blocks until no question is waiting or being searched (for tests and
    // tools that play without a frame loop).
    void waitIdle() const;

private:
    void _run();
    // With the lock held.
    void _cancelSearch();

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    bool stopping_ = false;
    // The question waiting for the thread.
    bool asked_ = false;
    uint64_t askedTicket_ = 0;
    std::vector<BoardSolver::Piece> askedPieces_;
    uint64_t askedBudget_ = 0;
    // The thread has a question in hand; the search under way.
    bool working_ = false;
    BoardSolver* searching_ = nullptr;
    // Goes up with every question and every forget: a search started
    // under an older one is no longer wanted.
    uint64_t generation_ = 0;
    // The answer in, not yet taken.
    bool answered_ = false;
    uint64_t answerTicket_ = 0;
    BoardSolver::Answer answer_;
};
