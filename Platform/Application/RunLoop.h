#pragma once
// The main thread's run loop: a main queue of blocks (a block posted during a
// turn runs on the next turn, never the one that posted it), timers counted
// in turns (interval 0 fires every turn, the headless display link), and a
// hook run at the start of every turn (the URL connections' pump). Main
// thread only; the stop request and the signal flag may be set from signal
// handlers.
#include <cstdint>
#include <functional>
#include <vector>

class RunLoop
{
public:
    using Block = std::function<void()>;

    // Runs on the turn after the current one, in posting order.
    void Post(Block block);
    // A timer firing every (interval + 1) turns, first on the next turn;
    // answers its id. A paused timer skips its turns.
    int AddTimer(int interval, Block block);
    void SetTimerInterval(int timer, int interval);
    void SetTimerPaused(int timer, bool paused);
    bool IsTimerPaused(int timer) const;
    void RemoveTimer(int timer);

    // Run at the start of every turn; null: none.
    void SetTurnHook(Block hook) { m_TurnHook = std::move(hook); }

    // One turn: the hook, the blocks queued before the turn, then the timers
    // due. False when nothing at all could run (no block and no live timer).
    bool RunOneTurn();
    // Turns until Stop or until nothing is left to run.
    void Run();
    void Stop() { m_Stopped = true; }
    bool IsStopped() const { return m_Stopped; }
    // Drops the blocks and timers and clears the stop request; the hook stays.
    void Reset();

    uint64_t GetTurnCount() const { return m_Turns; }
    size_t GetQueuedBlockCount() const { return m_Queue.size(); }

private:
    struct Timer
    {
        int id = 0;
        int interval = 0;
        int wait = 0;
        bool paused = false;
        Block block;
    };
    Timer* FindTimer(int id);
    const Timer* FindTimer(int id) const;

    std::vector<Block> m_Queue;
    std::vector<Timer> m_Timers;
    Block m_TurnHook;
    int m_NextTimer = 1;
    uint64_t m_Turns = 0;
    volatile bool m_Stopped = false;
};

// The process's main run loop.
RunLoop& GetMainRunLoop();
