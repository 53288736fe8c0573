/*
 * Passes one question at a time to a worker thread and one answer back, each through a single slot
 * guarded by `lock_`. ask() fills the question slot, _run() empties it and searches with the lock
 * let go, and take() empties the answer slot. `changed_` serves both sides: it wakes the worker
 * for a question and waitIdle() when the work is done.
 */
#include "app/SolverThread.h"

#include <utility>

SolverThread::~SolverThread()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        asked_ = false;
        if (searching_ != nullptr)
            searching_->cancel();
    }
    changed_.notify_all();
    // Joined with the lock let go, since the worker needs it to leave its search and see
    // `stopping_`. Without a first question there is no thread to join.
    if (thread_.joinable())
        thread_.join();
}

void SolverThread::ask(uint64_t ticket, std::vector<BoardSolver::Piece> pieces, uint64_t budget)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        asked_ = true;
        askedTicket_ = ticket;
        askedPieces_ = std::move(pieces);
        askedBudget_ = budget;
        answered_ = false;
        _cancelSearch();
        if (!thread_.joinable())
            thread_ = std::thread(&SolverThread::_run, this);
    }
    changed_.notify_all();
}

void SolverThread::forget()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        asked_ = false;
        answered_ = false;
        _cancelSearch();
    }
    changed_.notify_all();
}

void SolverThread::_cancelSearch()
{
    // Cancelling reaches only a running search; the new number also rules out one whose solver is
    // still being made, while `searching_` is null.
    ++generation_;
    if (searching_ != nullptr)
        searching_->cancel();
}

bool SolverThread::take(uint64_t& ticket, BoardSolver::Answer& answer)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!answered_)
        return false;
    answered_ = false;
    ticket = answerTicket_;
    answer = std::move(answer_);
    answer_ = BoardSolver::Answer();
    return true;
}

bool SolverThread::busy() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return asked_ || working_;
}

bool SolverThread::answerWaiting() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return answered_;
}

void SolverThread::waitIdle() const
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return !asked_ && !working_; });
}

void SolverThread::_run()
{
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || asked_; });
        if (stopping_)
            return;
        const uint64_t ticket = askedTicket_;
        const uint64_t budget = askedBudget_;
        // If this is 4 and a forget() during the search makes `generation_` 5, the answer is
        // dropped below.
        const uint64_t generation = generation_;
        std::vector<BoardSolver::Piece> pieces = std::move(askedPieces_);
        asked_ = false;
        // Set under the same hold that clears `asked_`, so busy() and waitIdle() never see a gap
        // between them.
        working_ = true;
        hold.unlock();
        // The solver is made here, off the frame loop: working out which
        // tile holds which is most of a small search's time.
        BoardSolver solver(pieces);
        hold.lock();
        // A question asked, or this one forgotten, while the solver was
        // made: this search is no longer wanted.
        if (generation == generation_ && !stopping_) {
            // Points at a local of this loop; set and cleared under the lock, so no cancel reaches
            // a solver already destroyed.
            searching_ = &solver;
            hold.unlock();
            BoardSolver::Answer answer = solver.solve(budget);
            hold.lock();
            searching_ = nullptr;
            // A cancelled search's answer is no answer. "Not known" within
            // the budget is one.
            if (generation == generation_) {
                answered_ = true;
                answerTicket_ = ticket;
                answer_ = std::move(answer);
            }
        }
        working_ = false;
        changed_.notify_all();
    }
}
