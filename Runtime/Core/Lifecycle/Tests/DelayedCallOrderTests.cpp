// The manager's run order against a plain time-sorted list walked call by
// call, over random schedules whose functions cancel and schedule calls.
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{
// The order the manager must keep, the simple way: one list sorted by time,
// equal times in scheduling order, walked from the front in every pass.
class OrderReference
{
public:
    // Works out the due time and the earliest frame as the manager has to, then puts the call in
    // its sorted place.
    void CallDelayed(DelayedCallFunction function, int object, float delay, void* userData, float repeatRate,
                     DelayedCallCleanup cleanup, int mode, const FrameClock& clock)
    {
        DelayedCall call;
        // A delay of zero counts as -1, so the call is due at once and sorts ahead of calls due
        // now: at time 100 it gets 99, while a delay of 0.25 gets 100.25. The sum is made in
        // double and then narrowed to float.
        call.time = float((delay == 0.0f ? -1.0 : double(delay)) + clock.GetCurTime());
        // -1 lets the call pass the frame check in any frame.
        call.frame = (mode & kNotBeforeNextFrame) ? clock.GetFrameCount() + 1 : -1;
        call.repeatRate = repeatRate;
        call.repeat = repeatRate != 0.0f;
        call.userData = userData;
        call.function = function;
        call.cleanup = cleanup;
        call.object = object;
        call.mode = mode;
        // Update raises m_Pass before it walks the list. A call scheduled during a pass therefore
        // carries that pass's number and is skipped until the next one.
        call.stamp = m_Pass;
        Insert(call);
    }
    // Takes out all matches before running the first cleanup, so a cleanup that looks at the list
    // finds none of them.
    template <class Matches> void Cancel(Matches matches)
    {
        std::vector<DelayedCall> removed;
        for (auto it = m_Calls.begin(); it != m_Calls.end();)
        {
            if (!matches(*it))
            {
                ++it;
                continue;
            }
            removed.push_back(*it);
            it = Erase(it);
        }
        for (const DelayedCall& call : removed)
            call.RunCleanup();
    }
    // Walks from the front up to the first call later than now; a call due exactly now still runs.
    // The next position is kept in m_Next rather than in a local, because functions may insert and
    // erase during the walk and Erase and Run then correct it.
    void Update(int mask, const FrameClock& clock)
    {
        const float now = float(clock.GetCurTime());
        const int frameCount = clock.GetFrameCount();
        ++m_Pass;
        for (auto it = m_Calls.begin(); it != m_Calls.end() && !(it->time > now); it = m_Next)
        {
            m_Next = std::next(it);
            if ((it->mode & mask) != 0 && it->stamp != m_Pass && it->frame <= frameCount)
                Run(it, frameCount);
        }
        // Outside a pass it rests at the end, so an Erase between passes has nothing to correct.
        m_Next = m_Calls.end();
    }
    int Count() const { return int(m_Calls.size()); }

private:
    using List = std::list<DelayedCall>;
    // Searches from the back and stops at the first call that is not later, so equal times keep
    // scheduling order: a 2 put into 1, 2, 2, 3 goes before the 3.
    List::iterator Insert(const DelayedCall& call)
    {
        auto at = m_Calls.end();
        while (at != m_Calls.begin() && call.time < std::prev(at)->time)
            --at;
        return m_Calls.insert(at, call);
    }
    List::iterator Erase(List::iterator it)
    {
        // Moves the walk on before its next node is freed; other iterators of a std::list survive
        // the erase.
        if (it == m_Next)
            ++m_Next;
        return m_Calls.erase(it);
    }
    void Run(List::iterator it, int frameCount)
    {
        // A copy, since the node is erased before the function and the cleanup use its values.
        const DelayedCall call = *it;
        Object* object = Object::IDToPointer(call.object);
        if (object == nullptr || !call.repeat)
        {
            // Erased before the function runs, so a Cancel from inside it cannot find this call
            // and clean it up a second time. If the object is gone, just the cleanup runs.
            Erase(it);
            if (object != nullptr)
                call.function(object, call.userData);
            call.RunCleanup();
            return;
        }
        DelayedCall next = call;
        // Counts from the due time, not from now, and keeps the old stamp, so a late repeat can
        // catch up within one pass. Due at 100.25 with rate 0.25 and now 101, it runs for 100.25,
        // 100.5, 100.75 and 101, unless its mode makes it wait for the next frame.
        next.time += call.repeatRate;
        if (call.mode & kNotBeforeNextFrame)
            next.frame = frameCount + 1;
        auto inserted = Insert(next);
        // If the repeat landed between this call and the next one, the walk has to step back to
        // it. With a negative rate it lands earlier than this call and is left for a later pass.
        if (next.time > call.time && (m_Next == m_Calls.end() || next.time < m_Next->time))
            m_Next = inserted;
        // The old entry goes before the function runs, so a function that cancels itself removes
        // the repeat just inserted.
        Erase(it);
        call.function(object, call.userData);
    }

    List m_Calls;
    List::iterator m_Next = m_Calls.end();
    int m_Pass = 0;
};

struct OrderWorld;

struct OrderPayload
{
    OrderWorld* world;
    int label;
    // Counts over the repeats of one call; OrderRun uses it to end a repeating call.
    int runs = 0;
};

void OrderRun(Object*, void* userData);
void OrderCleanup(void* userData);
bool OrderSameLabel(void* callData, void* matchData)
{
    return static_cast<OrderPayload*>(callData)->label == *static_cast<int*>(matchData);
}

// Zero and negative delays are due at once, and 0.1 has no exact float value, so rounding has to
// match as well.
constexpr float kOrderDelays[] = {0.0f, -1.0f, -10.0f, 0.25f, 0.5f, 1.0f, 0.1f};
// Zero appears three times to make about half of the calls run once; -1 repeats backwards in time.
constexpr float kOrderRates[] = {0.0f, 0.0f, 0.0f, 0.25f, 0.1f, -1.0f};
constexpr int kOrderModes[] = {kRunAfterUpdate, kWaitForNextFrame, kRunFixedOrAfterUpdate, kRunInFixedStep,
                               kRunAtEndOfFrame, kRunStartupMode};

// One manager or the reference, with the log of what ran and what was
// cleaned up. Functions act on the world that ran them, decided by the
// call's label and run count only, so both worlds see the same actions.
struct OrderWorld
{
    // Null makes this world use the reference instead.
    DelayedCallManager* manager = nullptr;
    OrderReference reference;
    const FrameClock* clock = nullptr;
    int target = 0;
    int gone = 0;
    std::vector<std::string> log;
    // Keeps payloads until the world goes, as calls hold raw pointers to them. Each is allocated
    // on its own, so growth of the vector does not move it.
    std::vector<std::unique_ptr<OrderPayload>> payloads;

    void Schedule(int label)
    {
        payloads.push_back(std::make_unique<OrderPayload>(OrderPayload{this, label}));
        // Spreads the label over 32 bits, wrapping on overflow, and takes each choice from other
        // bits. Label 1 gives delay 1.0, rate 0, kRunInFixedStep and the target object.
        const unsigned pick = unsigned(label) * 2654435761u;
        const float delay = kOrderDelays[pick % std::size(kOrderDelays)];
        const float rate = kOrderRates[(pick >> 8) % std::size(kOrderRates)];
        const int mode = kOrderModes[(pick >> 16) % std::size(kOrderModes)];
        const int object = (pick >> 24) % 11 == 0 ? gone : target;
        if (manager != nullptr)
            manager->CallDelayed(&OrderRun, PPtr<Object>(object), delay, payloads.back().get(), rate, &OrderCleanup,
                                 mode);
        else
            reference.CallDelayed(&OrderRun, object, delay, payloads.back().get(), rate, &OrderCleanup, mode, *clock);
    }
    // Matches object, function and label alike in both worlds. Calls on the gone object are left
    // alone, even with the same label.
    void Cancel(int label)
    {
        if (manager != nullptr)
            manager->CancelCallDelayed(PPtr<Object>(target), &OrderRun, &OrderSameLabel, &label);
        else
            reference.Cancel([&](const DelayedCall& call)
                             { return call.object == target && call.function == &OrderRun &&
                                      OrderSameLabel(call.userData, &label); });
    }
    void Update(int mask)
    {
        if (manager != nullptr)
            manager->Update(mask);
        else
            reference.Update(mask, *clock);
    }
    int Count() const { return manager != nullptr ? manager->GetCallCount() : reference.Count(); }
};

// A call that schedules another derives the new label from its own; the
// chain of such labels stays below this, never past the int range.
constexpr int64_t kOrderLabelLimit = 1000003;

// Logs the run, then acts by label: 5 schedules 5 * 8 + 1 = 41 on its first run, and 3 cancels 2.
// A repeating call cancels its own label on the seventh run, which also takes other calls with
// that label.
void OrderRun(Object*, void* userData)
{
    auto* payload = static_cast<OrderPayload*>(userData);
    OrderWorld& world = *payload->world;
    world.log.push_back("run " + std::to_string(payload->label));
    const int runs = ++payload->runs;
    if (runs > 6)
        world.Cancel(payload->label);
    else if (payload->label % 5 == 0)
        world.Schedule(int((int64_t(payload->label) * 8 + runs) % kOrderLabelLimit));
    else if (payload->label % 7 == 3)
        world.Cancel(payload->label - 1);
}

void OrderCleanup(void* userData)
{
    auto* payload = static_cast<OrderPayload*>(userData);
    payload->world->log.push_back("cleanup " + std::to_string(payload->label));
}

// Runs one schedule through two worlds, the real manager and the sorted list, with a shared clock
// and shared objects. The same steps go to both, so their logs must agree.
class DelayedCallOrderTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        SetFrameClock(&clock);
        previous = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager);
        manager = Produce<DelayedCallManager>();
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
        Ruvov::GameObject* target = MakeGameObject("target");
        Ruvov::GameObject* gone = MakeGameObject("gone");
        for (OrderWorld* world : {&real, &expected})
        {
            world->clock = &clock;
            world->target = target->GetInstanceID();
            world->gone = gone->GetInstanceID();
        }
        // expected keeps its null manager and so runs on the reference.
        real.manager = manager;
        goneObject = gone;
    }
    void TearDown() override
    {
        // The manager goes while the clock is still set and the worlds, being members, still
        // exist, so a cleanup run by its destruction could still log.
        DestroySingleObject(manager);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, previous);
        SetFrameClock(nullptr);
    }

    // Starts well above zero, so even the delay of -10 gives a positive time, 90.
    ManualFrameClock clock{100.0, 7};
    DelayedCallManager* manager = nullptr;
    Object* previous = nullptr;
    Ruvov::GameObject* goneObject = nullptr;
    OrderWorld real;
    OrderWorld expected;
};
} // namespace

TEST_F(DelayedCallOrderTest, RunsAndCleanUpsFollowTheSortedListOverRandomSchedules)
{
    constexpr int kMasks[] = {kRunAfterUpdate, kRunInFixedStep, kRunAtFrameStart, kRunAtEndOfFrame,
                              kRunAfterUpdate | kRunAtEndOfFrame};
    // A fixed seed, and plain remainders instead of library distributions, give the same schedule
    // on each platform.
    std::mt19937 random(20261217);
    int label = 1;
    for (int step = 0; step < 3000; ++step)
    {
        // Of ten rolls, five schedule, one cancels and four run a pass.
        const unsigned roll = random() % 10;
        if (roll < 5)
        {
            real.Schedule(label);
            expected.Schedule(label);
            ++label;
        }
        else if (roll < 6)
        {
            // From 1 to label, which may name a call that has already run or was not scheduled
            // yet; cancelling nothing must also match.
            const int victim = 1 + int(random() % unsigned(label));
            real.Cancel(victim);
            expected.Cancel(victim);
        }
        else
        {
            // The frame advances in about one pass of three, so calls waiting for the next frame
            // meet several passes in the same one.
            if (random() % 3 == 0)
                ++clock.frame;
            // Steps of 0 to 0.375 in eighths are exact in binary; a step of 0 repeats a pass at
            // the same time.
            clock.time += double(random() % 4) * 0.125;
            const int mask = kMasks[random() % std::size(kMasks)];
            real.Update(mask);
            expected.Update(mask);
        }
        // Halfway through, the object behind some calls disappears. From then on they must be
        // cleaned up without being run.
        if (step == 1500 && goneObject != nullptr)
        {
            DestroySingleObject(goneObject);
            goneObject = nullptr;
        }
        // Comparing the counts after each step stops near the first difference instead of at the
        // end.
        ASSERT_EQ(expected.Count(), real.Count()) << "step " << step;
    }
    EXPECT_EQ(expected.log, real.log);
    // Two empty logs would also be equal, so this makes sure that enough has run.
    EXPECT_GT(real.log.size(), 1000u);
}
