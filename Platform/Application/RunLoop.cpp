/*
 * Runs posted blocks, delayed blocks and turn-counted timers in that order, one turn at a time.
 * Each stage works on a snapshot taken before its first block runs, so blocks can post, cancel or
 * remove work while the stage goes on. A stop request is checked after each block, and unreached
 * posted or delayed blocks go back to the front of their lists. The mutex guards only the delayed
 * list and its ids.
 */
#include "Platform/Application/RunLoop.h"

#include "Platform/Application/TimeSinceStartup.h"

#include <algorithm>

void RunLoop::Post(Block block) { m_Queue.push_back(std::move(block)); }

// A negative delay counts as zero. The id is read and advanced under the lock, so concurrent
// callers get different ones.
int RunLoop::PostAfter(double seconds, Block block)
{
    const double due = GetTimeSinceStartup() + std::max(0.0, seconds);
    std::lock_guard<std::mutex> lock(m_DelayedMutex);
    m_Delayed.push_back({m_NextDelayed, due, std::move(block)});
    return m_NextDelayed++;
}

void RunLoop::CancelDelayed(int id)
{
    std::lock_guard<std::mutex> lock(m_DelayedMutex);
    std::erase_if(m_Delayed, [id](const DelayedBlock& delayed) { return delayed.id == id; });
}

bool RunLoop::RunDelayedBlocks()
{
    std::vector<DelayedBlock> due;
    bool pending;
    {
        const double now = GetTimeSinceStartup();
        std::lock_guard<std::mutex> lock(m_DelayedMutex);
        for (auto it = m_Delayed.begin(); it != m_Delayed.end();)
        {
            if (it->due <= now)
            {
                due.push_back(std::move(*it));
                it = m_Delayed.erase(it);
            }
            else
                ++it;
        }
        pending = !m_Delayed.empty();
    }
    // The lock is released by now, so a block may itself call PostAfter or CancelDelayed, which
    // take the same non-recursive mutex.
    std::stable_sort(due.begin(), due.end(), [](const DelayedBlock& a, const DelayedBlock& b) { return a.due < b.due; });
    for (size_t i = 0; i < due.size(); ++i)
    {
        due[i].block();
        if (m_Stopped)
        {
            // What the stopped turn did not reach stays due for the next one.
            std::lock_guard<std::mutex> lock(m_DelayedMutex);
            // Put in front so that, at equal due times, the stable sort still runs them before
            // blocks posted later.
            m_Delayed.insert(m_Delayed.begin(), std::make_move_iterator(due.begin() + i + 1),
                             std::make_move_iterator(due.end()));
            break;
        }
    }
    // Blocks posted by the ones just run are missing from pending, but then due is not empty and
    // the answer is true anyway.
    return pending || !due.empty();
}

int RunLoop::AddTimer(int interval, Block block)
{
    Timer timer;
    timer.id = m_NextTimer++;
    timer.interval = std::max(0, interval);
    timer.block = std::move(block);
    m_Timers.push_back(std::move(timer));
    return m_Timers.back().id;
}

RunLoop::Timer* RunLoop::FindTimer(int id)
{
    for (Timer& timer : m_Timers)
        if (timer.id == id)
            return &timer;
    return nullptr;
}

const RunLoop::Timer* RunLoop::FindTimer(int id) const { return const_cast<RunLoop*>(this)->FindTimer(id); }

// The current wait is left alone, so a new interval counts from the next firing.
void RunLoop::SetTimerInterval(int id, int interval)
{
    if (Timer* timer = FindTimer(id))
        timer->interval = std::max(0, interval);
}

void RunLoop::SetTimerPaused(int id, bool paused)
{
    if (Timer* timer = FindTimer(id))
        timer->paused = paused;
}

bool RunLoop::IsTimerPaused(int id) const
{
    const Timer* timer = FindTimer(id);
    return timer && timer->paused;
}

void RunLoop::RemoveTimer(int id)
{
    std::erase_if(m_Timers, [id](const Timer& timer) { return timer.id == id; });
}

bool RunLoop::RunOneTurn()
{
    ++m_Turns;
    if (m_TurnHook)
        m_TurnHook();
    std::vector<Block> due;
    // Swapped after the hook, so blocks the hook posts still run this turn, while those posted by
    // the blocks below wait for the next.
    due.swap(m_Queue);
    bool ran = !due.empty();
    for (Block& block : due)
    {
        block();
        if (m_Stopped)
        {
            // What the stopped turn did not reach stays queued, ahead of newer blocks.
            size_t done = size_t(&block - due.data()) + 1;
            m_Queue.insert(m_Queue.begin(), std::make_move_iterator(due.begin() + done), std::make_move_iterator(due.end()));
            return true;
        }
    }
    ran = RunDelayedBlocks() || ran;
    if (m_Stopped)
        return true;
    // Ids rather than pointers, since a timer block may add or remove timers and so move the
    // elements. A timer added by such a block is not in the list and waits for the next turn.
    std::vector<int> ids;
    for (const Timer& timer : m_Timers)
        ids.push_back(timer.id);
    for (int id : ids)
    {
        Timer* timer = FindTimer(id);
        if (!timer || timer->paused)
            continue;
        ran = true;
        if (timer->wait > 0)
        {
            --timer->wait;
            continue;
        }
        // With interval 2 a timer fires on turn 1, counts down on turns 2 and 3 and fires again on
        // turn 4. Paused turns leave the count as it is.
        timer->wait = timer->interval;
        Block block = timer->block; // the block may remove its timer
        block();
        if (m_Stopped)
            break;
    }
    // Even a paused timer keeps Run going.
    return ran || !m_Timers.empty();
}

void RunLoop::Run()
{
    while (!m_Stopped && RunOneTurn())
    {
    }
}

// The id counters carry on, so an id from before the reset does not match a later timer or block.
void RunLoop::Reset()
{
    m_Queue.clear();
    m_Timers.clear();
    {
        std::lock_guard<std::mutex> lock(m_DelayedMutex);
        m_Delayed.clear();
    }
    m_Turns = 0;
    m_Stopped = false;
}
