#pragma once
// Fixed arrays of plain callbacks through which modules hook engine events.
// Main thread only.
#include "Runtime/Base/Assert.h"
using GlobalCallback = void (*)();

class CallbackArray
{
public:
    static constexpr int kSlotCount = 6;

    // Into the first free slot; ignored when all are taken. The same
    // callback may be stored twice.
    void Register(GlobalCallback callback);
    // Clears every slot holding it.
    void Unregister(GlobalCallback callback);
    // Slot 0 first; each slot is read when its turn comes, so a callback
    // that unregisters itself or a later slot takes effect in this pass.
    void Invoke();
    GlobalCallback Get(int slot) const
    {
        RUVOV_ASSERT(slot >= 0 && slot < kSlotCount);
        return m_Slots[slot];
    }

private:
    GlobalCallback m_Slots[kSlotCount] = {};
};

struct GlobalCallbacks
{
    CallbackArray afterLevelLoad;
    CallbackArray animationBindingReset;
    CallbackArray afterLevelUnload;
    CallbackArray unused3;
    CallbackArray unused4;
    CallbackArray afterGraphicsInitialized;
    CallbackArray unused6;
    CallbackArray unused7;
};

GlobalCallbacks& GetGlobalCallbacks();
