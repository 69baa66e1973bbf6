#pragma once
// The process-wide memory manager: binds every memory label to the allocator
// that serves it, owns the per-thread temporary stacks and reports running
// out of memory. Before InitializeMemory and after CleanupMemory everything
// goes to the fallback heap.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/SmallBlockHeaps.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class BaseAllocator;
struct LowLevelAllocator;
class FallbackHeapAllocator;
struct CustomLabelMap;
struct ExternalGfxAllocationRecords;

// One temporary stack per thread reached without a lookup: the one of the
// manager whose key it holds (the last to set the thread up or to miss it).
struct TempFastEntry
{
    uint64_t key = 0;
    StackAllocator* stack = nullptr;
};
inline thread_local TempFastEntry t_TempFastEntry;

class MemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr size_t kMainThreadTempSize = 0x80000;
    static constexpr size_t kThreadTempSize = 0x10000;

    // A manager of its own (tests); the process one is GetMemoryManager().
    MemoryManager();
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    // Inline while no failure hook is set: temporary memory that fits the
    // calling thread's stack, and small blocks of the labels whose heap keeps
    // per-thread heaps (the fallback's too, before the start and after the
    // end). Everything else goes the slow way.
    void* Allocate(size_t size, int alignment, MemoryLabel label, int options = 0, const char* file = "", int line = 0)
    {
        if (label == kMemTempAlloc)
        {
            if (OwnsTempFastEntry())
                if (void* p = t_TempFastEntry.stack->AllocateInBlock(size, RoundAlignment(alignment)))
                    return p;
        }
        else if (SmallBlockHeaps* small = SmallHeapsFor(label); small && SmallBlockHeaps::Serves(size, alignment))
        {
            if (void* p = small->Allocate(size))
                return p;
        }
        return AllocateSlow(size, alignment, label, options, file, line);
    }
    void Deallocate(void* p, MemoryLabel label)
    {
        if (label == kMemTempAlloc)
        {
            if (OwnsTempFastEntry() && t_TempFastEntry.stack->ReleaseTop(p))
                return;
        }
        else if (SmallBlockHeaps* small = SmallHeapsFor(label); small && p != nullptr && small->TryDeallocate(p))
            return;
        DeallocateSlow(p, label);
    }
    void* Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options = 0, const char* file = "",
                     int line = 0);

    BaseAllocator* GetAllocator(MemoryLabel label) const
    {
        return label >= 0 && label < kMemLabelCount ? m_LabelAllocators[label] : GetCustomAllocator(label);
    }
    BaseAllocator* FindOwningAllocator(const void* p) const;
    void DeallocateFromOwner(void* p);

    void InitializeAllocators();
    // Gives the calling thread its temporary stack; 0 takes the default size.
    void ThreadInitialize(size_t stackSize = 0);
    // Releases the calling thread's stack; on the main thread it also tears
    // every allocator down.
    void ThreadCleanup();
    void SetTempAllocatorSize(size_t size);
    void FrameMaintenance(bool cleanup);

    void OutOfMemoryError(size_t size, int alignment, MemoryLabel label, int line, const char* file);
    void GetMemoryOverview(TempString& text) const;
    void BeginGarbageScan() {}
    void EndGarbageScan() {}

    // Failure injection for tests: asked before every allocation and
    // reallocation; true makes it fail as if its allocator were out of memory
    // (logged unless the caller asked for null). Null removes the hook.
    using AllocationFailureHook = bool (*)(size_t size, MemoryLabel label, void* userData);
    void SetAllocationFailureHook(AllocationFailureHook hook, void* userData);

    // Binds a label above 86 to an allocator the caller owns.
    void SetCustomLabelAllocator(MemoryLabel label, BaseAllocator* allocator);

    bool IsActive() const { return m_IsActive; }
    bool AllocatorsInitialized() const { return m_AllocatorsInitialized; }
    int GetAllocatorCount() const { return m_NumAllocators; }
    BaseAllocator* GetAllocatorAt(int index) const { return m_Allocators[index]; }
    BaseAllocator* GetFallbackAllocator() const;
    BaseAllocator* GetTempAllocator() const;
    // What ExternalGfxAllocations.h registers.
    ExternalGfxAllocationRecords& GetExternalGfxAllocations();

    static int RoundAlignment(int alignment) { return ((alignment - 1) | 15) + 1; }

private:
    struct Storage;
    void* AllocateSlow(size_t size, int alignment, MemoryLabel label, int options, const char* file, int line);
    void DeallocateSlow(void* p, MemoryLabel label);
    // Whether the thread's fast entry (never without a stack) is this
    // manager's and its inline paths are open.
    bool OwnsTempFastEntry() const
    {
        return t_TempFastEntry.key == m_TempFastKey.load(std::memory_order_relaxed);
    }
    SmallBlockHeaps* SmallHeapsFor(MemoryLabel label) const
    {
        if (unsigned(label) >= unsigned(kMemLabelCount) || !m_FastPathsOpen.load(std::memory_order_acquire))
            return nullptr;
        return m_SmallHeaps[label];
    }
    void ArmTempFastEntry(StackAllocator* stack);
    void ReleaseThreadStack();
    void UpdateFastPaths();
    void CloseFastPaths();
    friend MemoryManager& MakeMemoryManager();
    explicit MemoryManager(Storage* storage);
    void BindAllLabelsToFallback();
    void DestroyAllocators();
    void ReportForeignRelease(const void* p) const;

    Storage* m_Storage;
    bool m_OwnsStorage = false;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    int m_NumAllocators = 0;
    bool m_AllocatorsInitialized = false;
    bool m_IsActive = false;
    FallbackHeapAllocator* m_FallbackAllocator = nullptr;
    TLSAllocator<StackAllocator>* m_TempAllocator = nullptr;
    // The small-heap table is open without a failure hook, the temporary key
    // (kClosedKey otherwise) while active too: what the inline paths read.
    static constexpr uint64_t kClosedKey = ~uint64_t(0);
    std::atomic<bool> m_FastPathsOpen{false};
    std::atomic<uint64_t> m_TempFastKey{kClosedKey};
    uint64_t m_TempKey = kClosedKey; // this manager's own, unique in the process
    SmallBlockHeaps* m_SmallHeaps[kMemLabelCount] = {};
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
    CustomLabelMap* m_CustomLabels = nullptr;
    std::atomic<AllocationFailureHook> m_FailureHook{nullptr};
    void* m_FailureHookData = nullptr;
    bool InjectFailure(size_t size, MemoryLabel label, int options, int line, const char* file)
    {
        return m_FailureHook.load(std::memory_order_acquire) != nullptr &&
               CallFailureHook(size, label, options, line, file);
    }
    bool CallFailureHook(size_t size, MemoryLabel label, int options, int line, const char* file);
    BaseAllocator* GetCustomAllocator(MemoryLabel label) const;
};

// The one process-wide manager, constructed on first use (safe from static
// constructors: the global operator new needs it).
MemoryManager& MakeMemoryManager();
extern std::atomic<MemoryManager*> g_MemoryManager;
inline MemoryManager& GetMemoryManager()
{
    MemoryManager* manager = g_MemoryManager.load(std::memory_order_acquire);
    return manager ? *manager : MakeMemoryManager();
}

void InitializeMemory();
void CleanupMemory();
// Whether the program's global new and delete go through the manager (not
// in sanitizer builds).
bool GlobalNewUsesMemoryManager();
