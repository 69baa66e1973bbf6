/*
 * Finds reachable objects by setting a mark bit in each one's collector word. LivenessBegin makes
 * the state, the root and statics calls queue objects and drain the queue, and LivenessEnd clears
 * the bits. Marks last from one call to the next, so an object found from a root is not reported
 * again from the statics. A Begin needs its End before another walk starts, since leftover marks
 * would make that walk skip objects.
 */
#include "Platform/ScriptRuntime/Liveness.h"
#include <memory>
#include <vector>
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ObjectGraph.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace ScriptRuntime
{
namespace
{
constexpr uint32_t kMarkBit = 0x80000000u;
std::atomic<uint32_t>& Word(System::Object& o) { return System::ObjectAccess::CollectorWord(o); }
} // namespace

struct LivenessState
{
    Class* filter = nullptr;
    int maxCount = 1;
    LivenessCallback callback = nullptr;
    void* userData = nullptr;
    std::vector<System::Object*> marked;
    std::vector<System::Object*> batch;
    std::vector<System::Object*> pending;
    std::unique_ptr<WorldStop> stop;

    // Marking happens on queueing, not on reporting, so an object with two referrers is queued
    // once and cycles end.
    void Visit(System::Object* o)
    {
        if (!o || (Word(*o) & kMarkBit))
            return;
        Word(*o) |= kMarkBit;
        marked.push_back(o);
        pending.push_back(o);
    }

    void Walk()
    {
        while (!pending.empty())
        {
            System::Object* o = pending.back();
            pending.pop_back();
            if (!filter || o->GetClass()->IsSubclassOf(filter))
                Report(o);
            // References are followed for objects the filter rejects too, since matches may lie
            // behind them.
            ForEachReferenceSlot(*o, [this](System::Object* child) { Visit(child); });
        }
        Flush();
    }

    // With maxCount 3 and 7 matches the callback gets 3, 3 and 1, the last from the Flush that
    // ends Walk.
    void Report(System::Object* o)
    {
        batch.push_back(o);
        if (static_cast<int>(batch.size()) >= maxCount)
            Flush();
    }

    void Flush()
    {
        if (!batch.empty() && callback)
            callback(batch.data(), static_cast<int>(batch.size()), userData);
        batch.clear();
    }
};

LivenessState* LivenessBegin(Class* filter, int maxCount, LivenessCallback callback, void* userData)
{
    auto* state = new LivenessState;
    state->filter = filter;
    state->maxCount = maxCount > 0 ? maxCount : 1;
    state->callback = callback;
    state->userData = userData;
    if (IsMainScriptThread())
        state->stop = std::make_unique<WorldStop>();
    return state;
}

void LivenessFromRoot(System::Object* root, LivenessState* state)
{
    if (!state)
        return;
    state->Visit(root);
    state->Walk();
}

static void VisitStaticValue(LivenessState* state, const Field& f)
{
    Class* c = f.type->klass;
    if (!c->valueType)
    {
        state->Visit(*static_cast<System::Object**>(f.staticAddress));
        return;
    }
    auto* value = static_cast<unsigned char*>(f.staticAddress);
    // Slot offsets count from the start of an object; a static value has no header, so an offset
    // of kObjectHeaderSize is its first byte.
    for (uint32_t s : c->ReferenceSlots())
        state->Visit(*reinterpret_cast<System::Object**>(value + s - kObjectHeaderSize));
}

void LivenessFromStatics(LivenessState* state)
{
    if (!state)
        return;
    for (Image* image : Images())
        for (Class* c : image->classes)
            for (const Field& f : c->fields)
                if (f.IsStatic() && f.staticAddress)
                    VisitStaticValue(state, f);
    state->Walk();
}

void LivenessEnd(LivenessState* state)
{
    if (!state)
        return;
    // Must come before the delete, which also destroys the WorldStop held in the state. The list
    // holds bare pointers, so its objects must still exist here.
    for (System::Object* o : state->marked)
        Word(*o) &= ~kMarkBit;
    delete state;
}
} // namespace ScriptRuntime
