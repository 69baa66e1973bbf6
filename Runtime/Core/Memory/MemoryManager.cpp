/*
 * Routes allocations by label to a heap and takes each release back to whichever allocator holds
 * the block. A manager starts on the fallback heap alone, becomes active once InitializeAllocators
 * has built the other heaps, and returns to the fallback at teardown. Requests the inline paths in
 * the header cannot serve reach AllocateSlow and DeallocateSlow, which go by m_LabelAllocators
 * first, while FindOwningAllocator searches by address when the label does not lead to the owner.
 * InitializeMemory has to run on the main thread, because ThreadInitialize builds the heaps only
 * there, and the main thread's ThreadCleanup ends the active state.
 */
#include "Runtime/Core/Memory/MemoryManager.h"

#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Memory/ExternalGfxAllocationRecords.h"
#include "Runtime/Core/Memory/FallbackHeapAllocator.h"
#include "Runtime/Core/Memory/InPlace.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/RuvovDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using DefaultAllocator = RuvovDefaultAllocator<LowLevelAllocator>;
using TempAllocator = TLSAllocator<StackAllocator>;

// Every allocator the manager makes lives here, built in place.
struct MemoryManager::Storage
{
    // Outlives the other allocators here: labels are bound to it again during teardown, and only
    // the destructor destroys it.
    InPlace<FallbackHeapAllocator> fallback;
    InPlace<TempAllocator> temp;
    InPlace<DefaultAllocator> defaultHeap, gameObject, gfx, profiler;
    InPlace<IphoneNewLabelAllocator> newDelete;
    InPlace<ExternalGfxAllocationRecords> externalGfx;
};

// Custom labels in ascending order, kept in system-heap memory.
struct CustomLabelMap
{
    struct Entry
    {
        MemoryLabel label;
        BaseAllocator* allocator;
    };
    Entry* entries = nullptr;
    int count = 0;
    int capacity = 0;

    BaseAllocator* Find(MemoryLabel label) const
    {
        // SetCustomLabelAllocator keeps one entry per label, so the first match is the only one.
        for (int i = 0; i < count; ++i)
            if (entries[i].label == label)
                return entries[i].allocator;
        return nullptr;
    }
};

namespace
{
constexpr size_t kFallbackPoolSize = 0x100000;
constexpr size_t kOverviewReserve = 30720;
constexpr size_t kLineBuffer = 10240;

// The attribute makes the compiler check the arguments from the third on against the format string
// in the second.
void AppendFormat(TempString& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(TempString& text, const char* format, ...)
{
    char line[kLineBuffer];
    va_list args;
    va_start(args, format);
    // Output longer than 10239 characters is cut to fit with its terminator, so an overlong line
    // loses its tail and the report goes on.
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
}
} // namespace

MemoryManager::MemoryManager() : MemoryManager(static_cast<Storage*>(std::malloc(sizeof(Storage))))
{
    // The delegated constructor has already applied the default of false, so ownership of the
    // malloc block is recorded after it returns.
    m_OwnsStorage = true;
}

MemoryManager::MemoryManager(Storage* storage) : m_Storage(storage)
{
    // The fallback has to exist before the labels are bound to it, and the paths open last. Small
    // blocks can then be served inline at once, while temporary requests take the slow path until
    // the manager is active.
    m_FallbackAllocator = m_Storage->fallback.Construct(kFallbackPoolSize, "ALLOC_FALLBACK");
    BindAllLabelsToFallback();
    m_Storage->externalGfx.Construct();
    UpdateFastPaths();
}

ExternalGfxAllocationRecords& MemoryManager::GetExternalGfxAllocations() { return *m_Storage->externalGfx.Get(); }

MemoryManager::~MemoryManager()
{
    // Its nodes live in the allocators destroyed next.
    m_Storage->externalGfx.Destroy();
    // Neither holds after the main thread's ThreadCleanup, which has torn the heaps down already,
    // nor for a manager that was never initialized.
    if (m_IsActive || m_TempAllocator)
        DestroyAllocators();
    if (m_CustomLabels)
    {
        // Only the table goes; the allocators it names belong to the callers who bound them.
        LowLevelAllocator::Free(m_CustomLabels->entries);
        LowLevelAllocator::Free(m_CustomLabels);
    }
    m_Storage->fallback.Destroy();
    if (m_OwnsStorage)
        std::free(m_Storage);
}

// Sets both tables together, because the inline paths read m_SmallHeaps and the slow ones
// m_LabelAllocators, and the two must lead to the same heap for a label.
void MemoryManager::BindAllLabelsToFallback()
{
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_FallbackAllocator);
    std::fill(std::begin(m_SmallHeaps), std::end(m_SmallHeaps), &m_FallbackAllocator->GetSmallBlockHeaps());
}

// Defined here because converting to the base pointer needs the complete type, which the header
// only declares forward.
BaseAllocator* MemoryManager::GetFallbackAllocator() const { return m_FallbackAllocator; }
BaseAllocator* MemoryManager::GetTempAllocator() const { return m_TempAllocator; }

BaseAllocator* MemoryManager::GetCustomAllocator(MemoryLabel label) const
{
    if (label == kMemNone || m_CustomLabels == nullptr)
        return nullptr;
    return m_CustomLabels->Find(label);
}

void MemoryManager::SetAllocationFailureHook(AllocationFailureHook hook, void* userData)
{
    // The data is stored before the hook's release store, so a thread that loads this hook with
    // acquire also sees the data that goes with it.
    m_FailureHookData = userData;
    m_FailureHook.store(hook, std::memory_order_release);
    UpdateFastPaths();
}

// Recomputes what the inline paths may do from the hook and m_IsActive, so it has to run after
// either changes. With a hook set both paths shut, which sends each allocation through
// AllocateSlow, where the hook is asked. Without a hook, small blocks are served inline even while
// inactive, but temporary memory is not.
void MemoryManager::UpdateFastPaths()
{
    bool open = m_FailureHook.load(std::memory_order_acquire) == nullptr;
    m_FastPathsOpen.store(open, std::memory_order_release);
    m_TempFastKey.store(open && m_IsActive ? m_TempKey : kClosedKey, std::memory_order_release);
}

void MemoryManager::CloseFastPaths()
{
    m_FastPathsOpen.store(false, std::memory_order_release);
    m_TempFastKey.store(kClosedKey, std::memory_order_release);
}

void MemoryManager::ArmTempFastEntry(StackAllocator* stack)
{
    // An entry never carries kClosedKey. If it did, it would match m_TempFastKey exactly when the
    // temporary path is meant to be shut.
    if (stack != nullptr && m_TempKey != kClosedKey)
        t_TempFastEntry = {m_TempKey, stack};
}

bool MemoryManager::CallFailureHook(size_t size, MemoryLabel label, int options, int line, const char* file)
{
    AllocationFailureHook hook = m_FailureHook.load(std::memory_order_acquire);
    if (hook == nullptr || !hook(size, label, m_FailureHookData))
        return false;
    // The hook path is not given the caller's alignment, so the report shows 16.
    if (!(options & kAllocateOptionReturnNullIfOutOfMemory))
        OutOfMemoryError(size, 16, label, line, file);
    return true;
}

// Asks the failure hook, then tries the label's allocator, and reports only when that one fails
// too and the caller did not ask for null. While the manager is inactive the label is ignored, and
// a failure returns null without a report.
void* MemoryManager::AllocateSlow(size_t size, int alignment, MemoryLabel label, int options, const char* file,
                                  int line)
{
    alignment = RoundAlignment(alignment);
    if (InjectFailure(size, label, options, line, file))
        return nullptr;
    if (!m_IsActive)
        return m_FallbackAllocator->Allocate(size, alignment);
    if (label == kMemTempAlloc)
    {
        // A thread whose fast entry went to another manager takes it back.
        StackAllocator* stack = m_TempAllocator->GetCurrentAllocator();
        ArmTempFastEntry(stack);
        if (void* p = stack ? stack->Allocate(size, alignment) : nullptr)
            return p;
        // A temporary request that finds no stack or no room is served by the default heap. The
        // caller still releases it as kMemTempAlloc, which DeallocateSlow allows for by switching
        // labels the same way.
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator == nullptr)
        allocator = m_LabelAllocators[kMemDefault]; // labels without an allocator of their own
    if (void* p = allocator->Allocate(size, alignment))
        return p;
    if (!(options & kAllocateOptionReturnNullIfOutOfMemory))
        OutOfMemoryError(size, alignment, label, line, file);
    return nullptr;
}

// Tries the allocator the label names and falls back to the search by address. That covers blocks
// taken under another binding, such as one from the fallback before initialization that is
// released after it.
void MemoryManager::DeallocateSlow(void* p, MemoryLabel label)
{
    if (p == nullptr)
        return;
    if (!m_IsActive)
    {
        // The labels all point to the fallback by now, yet the block may belong to a heap that is
        // still being torn down, so the owner is looked up.
        DeallocateFromOwner(p);
        return;
    }
    if (label == kMemTempAlloc)
    {
        if (m_TempAllocator->TryDeallocate(p))
            return;
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator == nullptr || !allocator->TryDeallocate(p))
        DeallocateFromOwner(p);
}

void* MemoryManager::Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options, const char* file,
                                int line)
{
    // Returns before the hook is asked here, since Allocate asks it.
    if (p == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    alignment = RoundAlignment(alignment);
    if (InjectFailure(size, label, options, line, file))
        return nullptr;
    if (!m_IsActive)
        return m_FallbackAllocator->Reallocate(p, size, alignment);
    if (label == kMemTempAlloc)
    {
        if (void* moved = m_TempAllocator->Reallocate(p, size, alignment))
            return moved;
        // The stack could not resize the block. Unless the default heap turns out to hold it, the
        // search below finds its owner and the contents move to a new block.
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr && allocator->Contains(p))
    {
        void* moved = allocator->Reallocate(p, size, alignment);
        if (moved == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
            OutOfMemoryError(size, alignment, label, line, file);
        return moved;
    }
    BaseAllocator* owner = FindOwningAllocator(p);
    if (owner == nullptr)
    {
        // Its size is unknown, so nothing can be copied from it safely.
        ReportForeignRelease(p);
        return nullptr;
    }
    // Allocate reports its own failure. On null the old block is left untouched and still belongs
    // to the caller.
    void* moved = Allocate(size, alignment, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    // Copies no more than both blocks hold: shrinking 100 bytes to 40 copies 40, growing 40 to 100
    // copies 40 and leaves the rest unset.
    std::memcpy(moved, p, std::min(size, owner->GetPtrSize(p)));
    owner->Deallocate(p);
    return moved;
}

// Asks the heaps first, then the fallback, the custom allocators and the temporary stacks. The
// last three are not in m_Allocators, so each needs its own check. Null means that none of them
// claims the address.
BaseAllocator* MemoryManager::FindOwningAllocator(const void* p) const
{
    for (int i = 0; i < m_NumAllocators; ++i)
        if (m_Allocators[i]->IsAssigned() && m_Allocators[i]->Contains(p))
            return m_Allocators[i];
    if (m_FallbackAllocator->Contains(p))
        return m_FallbackAllocator;
    if (m_CustomLabels)
        for (int i = 0; i < m_CustomLabels->count; ++i)
            if (m_CustomLabels->entries[i].allocator->Contains(p))
                return m_CustomLabels->entries[i].allocator;
    if (m_TempAllocator && m_TempAllocator->Contains(p))
        return m_TempAllocator;
    return nullptr;
}

void MemoryManager::DeallocateFromOwner(void* p)
{
    if (p == nullptr)
        return;
    // While the manager is inactive, a block without an owner is ignored silently.
    if (BaseAllocator* owner = FindOwningAllocator(p))
        owner->Deallocate(p);
    else if (m_IsActive)
        ReportForeignRelease(p);
}

void MemoryManager::ReportForeignRelease(const void* p) const
{
#ifndef NDEBUG
    if (m_TempAllocator && m_TempAllocator->AnyThreadStackHolds(p))
    {
        ErrorString(Format("Temporary memory %p released on a thread that did not allocate it; it is not freed", p));
        return;
    }
#endif
    ErrorString(Format("Could not free memory %p: no allocator owns it; it is not freed", p));
}

// Replaces the binding if the label has one, otherwise inserts it in order. When the table cannot
// be made or grown the call returns without binding, and AllocateSlow then serves the label from
// the default heap.
void MemoryManager::SetCustomLabelAllocator(MemoryLabel label, BaseAllocator* allocator)
{
    if (label <= kMemNone || allocator == nullptr)
        return;
    if (m_CustomLabels == nullptr)
    {
        // No constructor runs here; zeroed memory gives the null pointer and zero counts the
        // member defaults describe.
        m_CustomLabels = static_cast<CustomLabelMap*>(LowLevelAllocator::Zeroed(1, sizeof(CustomLabelMap)));
        if (m_CustomLabels == nullptr)
            return;
    }
    CustomLabelMap& map = *m_CustomLabels;
    for (int i = 0; i < map.count; ++i)
        if (map.entries[i].label == label)
        {
            map.entries[i].allocator = allocator;
            return;
        }
    if (map.count == map.capacity)
    {
        // Capacity goes 4, 8, 16 and so on. It is stored only after the reallocation succeeds, so
        // a failure leaves the old table in use.
        int capacity = map.capacity ? map.capacity * 2 : 4;
        void* grown = LowLevelAllocator::Realloc(map.entries, capacity * sizeof(CustomLabelMap::Entry));
        if (grown == nullptr)
            return;
        map.entries = static_cast<CustomLabelMap::Entry*>(grown);
        map.capacity = capacity;
    }
    // Shifts larger labels up by one to open the slot: adding 95 to 90, 100 moves 100 to index 2
    // and writes 95 at index 1.
    int at = map.count;
    while (at > 0 && map.entries[at - 1].label > label)
    {
        map.entries[at] = map.entries[at - 1];
        --at;
    }
    map.entries[at] = {label, allocator};
    ++map.count;
}

void MemoryManager::InitializeAllocators()
{
    // The flag stays set after teardown, so a manager builds its heaps once and later calls do
    // nothing.
    if (m_AllocatorsInitialized)
        return;
    // The tables are rebound below: the inline paths stay shut meanwhile.
    CloseFastPaths();
    m_TempAllocator = m_Storage->temp.Construct("ALLOC_TEMP_THREAD", this);

    DefaultAllocator* defaultHeap = m_Storage->defaultHeap.Construct("ALLOC_DEFAULT");
    // The order in m_Allocators is the search order of FindOwningAllocator and, reversed, the
    // order of destruction.
    m_Allocators[m_NumAllocators++] = defaultHeap;
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), defaultHeap);
    m_LabelAllocators[kMemTempAlloc] = m_TempAllocator;
    // Bound to the fallback, so these blocks survive DestroyAllocators.
    m_LabelAllocators[kMemStaticString] = m_FallbackAllocator;

    IphoneNewLabelAllocator* newDelete = m_Storage->newDelete.Construct("IOS new_delete");
    m_Allocators[m_NumAllocators++] = newDelete;
    m_LabelAllocators[kMemNewDelete] = newDelete;

    DefaultAllocator* gameObject = m_Storage->gameObject.Construct("ALLOC_GAMEOBJECT");
    DefaultAllocator* gfx = m_Storage->gfx.Construct("ALLOC_GFX");
    DefaultAllocator* profiler = m_Storage->profiler.Construct("ALLOC_PROFILER");
    m_Allocators[m_NumAllocators++] = gameObject;
    m_Allocators[m_NumAllocators++] = gfx;
    m_Allocators[m_NumAllocators++] = profiler;
    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[label] = gfx;
    m_LabelAllocators[kMemBaseObject] = gameObject;
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelAllocators[label] = profiler;

    // The labels a general heap serves take its small blocks inline.
    std::fill(std::begin(m_SmallHeaps), std::end(m_SmallHeaps), nullptr);
    // Gives a label the small heaps of the very allocator it is bound to: kMemTexture maps to gfx
    // and so gets the small heaps of gfx. A label bound to none of these four keeps null, which
    // sends it the slow way.
    for (int label = 0; label < kMemLabelCount; ++label)
        for (DefaultAllocator* heap : {defaultHeap, gameObject, gfx, profiler})
            if (m_LabelAllocators[label] == heap)
                m_SmallHeaps[label] = &heap->GetSmallBlockHeaps();
    m_SmallHeaps[kMemNewDelete] = &newDelete->GetSmallBlockHeaps();
    m_SmallHeaps[kMemStaticString] = &m_FallbackAllocator->GetSmallBlockHeaps();
    // Keys start at 1, so a thread's default entry with key 0 matches no manager. The counter is
    // shared by all managers: the first gets 1, the next 2, and an entry left by one is not taken
    // for the other's.
    static std::atomic<uint64_t> nextKey{1};
    m_TempKey = nextKey.fetch_add(1);

    m_AllocatorsInitialized = true;
    // Set before UpdateFastPaths, which publishes the temporary key only for an active manager.
    m_IsActive = true;
    UpdateFastPaths();
}

// Builds the heaps on the main thread's first call, then gives the thread a stack: 512 KiB by
// default for that call, 64 KiB otherwise. A thread that arrives before the heaps exist gets none.
void MemoryManager::ThreadInitialize(size_t stackSize)
{
    size_t defaultSize = kThreadTempSize;
    if (Thread::CurrentThreadIsMainThread() && !m_AllocatorsInitialized)
    {
        InitializeAllocators();
        defaultSize = kMainThreadTempSize;
    }
    if (m_TempAllocator == nullptr || m_TempAllocator->IsAssigned())
        return;
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory)
        StackAllocator(stackSize ? stackSize : defaultSize, "ALLOC_TEMP_THREAD", GetAllocator(kMemTempOverflow));
    m_TempAllocator->ThreadInitialize(stack);
    // Armed only if the temporary allocator now reports this stack as the thread's own, so the
    // entry cannot point to one it did not take.
    if (m_TempAllocator->GetCurrentAllocator() == stack)
        ArmTempFastEntry(stack);
}

void MemoryManager::ReleaseThreadStack()
{
    // Cleared before the stack goes, or the inline path would keep using it. An entry armed by
    // another manager is left alone.
    if (t_TempFastEntry.key == m_TempKey)
        t_TempFastEntry = {};
    m_TempAllocator->ThreadCleanup();
}

// Must run on the thread that is ending, because it works on that thread's caches and stack. On
// the main thread it goes on to destroy the heaps, so other threads should have finished with them
// by then.
void MemoryManager::ThreadCleanup()
{
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->ThreadCleanup();
    if (m_TempAllocator)
        ReleaseThreadStack();
    if (!Thread::CurrentThreadIsMainThread())
        return;
    DestroyAllocators();
}

// Every label is rebound to the fallback before any heap goes, so no path,
// inline or slow, and no failure-hook change meanwhile, reaches a dead heap.
// Releases still find their owners through m_Allocators until the end.
void MemoryManager::DestroyAllocators()
{
    // UpdateFastPaths reads this flag and the rebound table, so it comes after both. The temporary
    // key closes, while small blocks may still be served inline, now from the fallback.
    m_IsActive = false;
    BindAllLabelsToFallback();
    UpdateFastPaths();
    if (m_TempAllocator)
    {
        // Needed when the destructor gets here without a ThreadCleanup. The stack object came from
        // Allocate, so it has to go while the heaps still stand.
        ReleaseThreadStack();
        m_Storage->temp.Destroy();
        m_TempAllocator = nullptr;
    }
    // Reset only now, because ReleaseThreadStack recognizes the thread's entry by this key.
    m_TempKey = kClosedKey;
    // Destructors are called directly because the heaps sit inside m_Storage, whose memory is not
    // released here.
    for (int i = m_NumAllocators - 1; i >= 0; --i)
        m_Allocators[i]->~BaseAllocator();
    std::fill(std::begin(m_Allocators), std::end(m_Allocators), nullptr);
    m_NumAllocators = 0;
}

// Affects the calling thread's stack only, and does nothing if it has none.
void MemoryManager::SetTempAllocatorSize(size_t size)
{
    StackAllocator* stack = m_TempAllocator ? m_TempAllocator->GetCurrentAllocator() : nullptr;
    if (stack == nullptr)
        return;
    if (!stack->SetBlockSize(size))
        ErrorString(Format("Could not resize the temporary memory of this thread to %zu bytes%s", size,
                           stack->IsEmpty() ? "" : ": it still holds blocks"));
}

void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (m_TempAllocator)
        m_TempAllocator->FrameMaintenance(cleanup);
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void MemoryManager::OutOfMemoryError(size_t size, int alignment, MemoryLabel label, int line, const char* file)
{
    // Building the report allocates too; a failure there must not report
    // again, and nothing may escape to the caller, who expects null.
    static thread_local bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    try
    {
        TempString text;
        // Reserves once up front, so that appending rarely has to ask for more memory while it is
        // short.
        text.reserve(kOverviewReserve);
        text += "Could not allocate memory: System out of memory!\n";
        AppendFormat(text, "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, alignment,
                     GetMemoryLabelName(label));
        AppendFormat(text, "Allocation happend at: Line:%d in %s\n", line, file ? file : "");
        GetMemoryOverview(text);
        // Passed as an argument, so a percent sign in a file name or label is not read as a
        // format.
        LogPrintf("%s", text.c_str());
        LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogModeOutOfMemory, 0, 0);
    }
    catch (...)
    {
        LogPrintf("Could not allocate memory: System out of memory!\n");
    }
    reporting = false;
}

void MemoryManager::GetMemoryOverview(TempString& text) const
{
    text += "Memory overview\n\n";
    // Covers the heaps in m_Allocators; the fallback, the temporary stacks and custom allocators
    // are not listed.
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        const BaseAllocator* a = m_Allocators[i];
        AppendFormat(text, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                     a->GetAllocatedMemorySize(), a->GetPeakAllocatedMemorySize(), a->GetReservedSizeTotal());
    }
}

// Constant initialization sets the null before any static constructor runs, so a manager stored by
// an early allocation is not overwritten later.
constinit std::atomic<MemoryManager*> g_MemoryManager{nullptr};

MemoryManager& MakeMemoryManager()
{
    // Built on first use in storage that is never released; the guard of a
    // function-local static does not allocate.
    alignas(MemoryManager) static unsigned char managerBytes[sizeof(MemoryManager)];
    // Handed to the constructor that leaves m_OwnsStorage false, so these bytes are never passed
    // to free.
    alignas(MemoryManager::Storage) static unsigned char storageBytes[sizeof(MemoryManager::Storage)];
    // The system heap is set up before the manager takes its first block.
    static MemoryManager* manager = (LowLevelAllocator::KeepReleasedMemoryMapped(),
                                     new (managerBytes) MemoryManager(reinterpret_cast<MemoryManager::Storage*>(storageBytes)));
    g_MemoryManager.store(manager, std::memory_order_release);
    return *manager;
}

namespace
{
void ThreadInitializeHook() { GetMemoryManager().ThreadInitialize(0); }
void ThreadCleanupHook() { GetMemoryManager().ThreadCleanup(); }
} // namespace

void InitializeMemory()
{
    // Installed before the main thread is set up, so the hooks are in place by the time the
    // manager becomes active.
    GetBaseHooks().threadLifecycle = {&ThreadInitializeHook, &ThreadCleanupHook};
    GetMemoryManager().ThreadInitialize(0);
}

void CleanupMemory() { GetMemoryManager().ThreadCleanup(); }
