/*
 * Finds and frees groups of script objects that are held by nothing but each other. An enrolled
 * object stores its place in a shared table inside its own collector word, so the walks turn a
 * pointer into an array index without a search. A collection stops the other threads, copies the
 * table, counts outside references, spreads liveness from the objects that have some, and
 * dismantles the rest. Enrolling and withdrawing change table and word together under the table's
 * lock.
 */
#include "Platform/ScriptRuntime/Collector.h"
#include <atomic>
#include <vector>
#include "Platform/ScriptRuntime/Contract.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "Platform/ScriptRuntime/ObjectGraph.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace ScriptRuntime
{
namespace
{
// The low 31 bits hold the table index plus one, so zero means not enrolled; the writes here leave
// the top bit as it was.
constexpr uint32_t kIndexMask = 0x7FFFFFFFu;
static_assert(sizeof(Ref<System::Object>) == sizeof(System::Object*), "reference slots are read as plain pointers");

EnrolledTable& Table() { return State().enrolled; }

thread_local int t_RaisesInProgress = 0;

std::atomic<uint32_t>& Word(System::Object& o) { return System::ObjectAccess::CollectorWord(o); }

// Index in the table, or -1 when the object is not enrolled.
int64_t IndexOf(System::Object* o) { return static_cast<int64_t>(Word(*o) & kIndexMask) - 1; }

// Counts each enrolled object's references that come from outside the
// enrolled objects' registered fields.
std::vector<int32_t> OutsideCounts(const std::vector<System::Object*>& objects)
{
    std::vector<int32_t> counts(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        counts[i] = objects[i]->GetRefCount();
    // Two objects that hold just each other start at 1 and 1 and end at 0 and 0; a local reference
    // to the first leaves 1 and 0.
    for (System::Object* o : objects)
        ForEachReferenceSlot(*o, [&](System::Object* child) {
            if (child && IndexOf(child) >= 0)
                --counts[IndexOf(child)];
        });
    return counts;
}

std::vector<char> ReachableFromOutside(const std::vector<System::Object*>& objects)
{
    std::vector<int32_t> counts = OutsideCounts(objects);
    std::vector<char> reachable(objects.size(), 0);
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (counts[i] > 0)
        {
            reachable[i] = 1;
            pending.push_back(i);
        }
    while (!pending.empty())
    {
        System::Object* o = objects[pending.back()];
        pending.pop_back();
        ForEachReferenceSlot(*o, [&](System::Object* child) {
            int64_t index = child ? IndexOf(child) : -1;
            if (index >= 0 && !reachable[index])
            {
                reachable[index] = 1;
                pending.push_back(static_cast<std::size_t>(index));
            }
        });
    }
    return reachable;
}
} // namespace

void EnrolObject(System::Object& object)
{
    EnrolledTable& t = Table();
    MonitorLock lock(t.lock);
    t.objects.push_back(&object);
    t.count.store(t.objects.size(), std::memory_order_relaxed);
    Word(object) = (Word(object) & ~kIndexMask) | static_cast<uint32_t>(t.objects.size());
}

void WithdrawObject(System::Object& object)
{
    EnrolledTable& t = Table();
    MonitorLock lock(t.lock);
    int64_t index = IndexOf(&object);
    if (index < 0)
        return;
    // The last object fills the gap: withdrawing index 0 of three moves index 2 there and gives it
    // word value 1. The withdrawn object's own bits are cleared at the end, because it may itself
    // be the last one.
    System::Object* last = t.objects.back();
    t.objects[index] = last;
    Word(*last) = (Word(*last) & ~kIndexMask) | static_cast<uint32_t>(index + 1);
    t.objects.pop_back();
    t.count.store(t.objects.size(), std::memory_order_relaxed);
    Word(object) &= ~kIndexMask;
}

RaiseInProgress::RaiseInProgress() { ++t_RaisesInProgress; }
RaiseInProgress::~RaiseInProgress() { --t_RaisesInProgress; }
int RaisesInProgress() { return t_RaisesInProgress; }

std::size_t CollectCycles()
{
    if (!IsMainScriptThread())
        return 0;
    SCRIPT_RUNTIME_CHECK(RaisesInProgress() == 0);
    WorldStop stop;
    std::vector<System::Object*> objects;
    {
        MonitorLock lock(Table().lock);
        // The copy keeps the table's order, so the indexes in the collector words also fit this
        // vector and the arrays built from it.
        objects = Table().objects;
    }
    std::vector<char> reachable = ReachableFromOutside(objects);

    // Hold the garbage, cut its registered references, then let it go.
    std::vector<Ref<System::Object>> garbage;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!reachable[i])
            garbage.emplace_back(objects[i]);
    // The garbage vector holds a reference to each of these objects, so no Release here can
    // destroy one whose slots are still to be walked. A slot is emptied before its child is
    // released, so it cannot be released twice.
    for (Ref<System::Object>& g : garbage)
        ForEachReferenceSlot(*g.Get(), [](System::Object*& slot) {
            if (System::Object* child = std::exchange(slot, nullptr))
                child->Release();
        });
    std::size_t freed = garbage.size();
    garbage.clear();
    return freed;
}

std::size_t FreeEnrolledObjects(EnrolledTable& table)
{
    CollectCycles();
    MonitorLock lock(table.lock);
    const std::size_t stillHeld = table.objects.size();
    // With its index cleared, a survivor withdrawn later returns early instead of touching the
    // emptied table.
    for (System::Object* o : table.objects)
        Word(*o) &= ~kIndexMask;
    table.objects.clear();
    table.count.store(0, std::memory_order_relaxed);
    return stillHeld;
}

std::size_t EnrolledObjectCount() { return Table().count.load(std::memory_order_relaxed); }
} // namespace ScriptRuntime
