#pragma once
// The main thread's run loop: a main queue of blocks (a block posted during a
// turn runs on the next turn, never the one that posted it), blocks posted
// after a delay on the time since start-up (so the player's settable clock
// moves them), timers counted in turns (interval 0 fires every turn, the
// headless display link), and a hook run at the start of every turn (the
// URL connections' pump). Main thread only, except the delayed blocks,
// which any thread may post and cancel; the stop request and the signal
// flag may be set from signal handlers.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class RunLoop
{
public:
    using Block = std::function<void()>;

    // Runs on the turn after the current one, in posting order.
    void Post(Block block);
    // Runs on the first turn at which `seconds` have passed since the call
    // (by GetTimeSinceStartup), after that turn's queued blocks, in due
    // order. Any thread; answers an id for CancelDelayed.
    int PostAfter(double seconds, Block block);
    // Any thread; a block already run or cancelled is ignored.
    void CancelDelayed(int id);
    // A timer firing every (interval + 1) turns, first on the next turn;
    // answers its id. A paused timer skips its turns.
    int AddTimer(int interval, Block block);
    void SetTimerInterval(int timer, int interval);
    void SetTimerPaused(int timer, bool paused);
    bool IsTimerPaused(int timer) const;
    void RemoveTimer(int timer);

    // Run at the start of every turn; null: none.
    void SetTurnHook(Block hook) { m_TurnHook = std::move(hook); }

    // One turn: the hook, the blocks queued before the turn, the delayed
    // blocks due, then the timers due. False when nothing at all could run
    // (no block, no delayed block and no live timer).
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

    struct DelayedBlock
    {
        int id = 0;
        double due = 0;
        Block block;
    };
    bool RunDelayedBlocks();

    std::vector<Block> m_Queue;
    mutable std::mutex m_DelayedMutex;
    std::vector<DelayedBlock> m_Delayed; // in posting order
    int m_NextDelayed = 1;
    std::vector<Timer> m_Timers;
    Block m_TurnHook;
    int m_NextTimer = 1;
    uint64_t m_Turns = 0;
    volatile bool m_Stopped = false;
};

// The main run loop, one of the platform's services (PlatformServices.h).
RunLoop& GetMainRunLoop();
