#pragma once
// The process-wide memory manager: binds every memory label to the allocator
// that serves it, owns the per-thread temporary stacks and reports running
// out of memory. Before InitializeMemory and after CleanupMemory everything
// goes to the fallback heap.
#include <atomic>
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

#include <cstddef>
#include <cstdint>

class BaseAllocator;
class SmallBlockHeaps;
struct LowLevelAllocator;
template <class LLAlloc>
class DynamicHeapAllocator;
struct CustomLabelMap;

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

    // Temporary memory that fits the calling thread's stack is served inline.
    void* Allocate(size_t size, int alignment, MemoryLabel label, int options = 0, const char* file = "", int line = 0)
    {
        if (label == kMemTempAlloc)
            if (StackAllocator* stack = TempStackForFastPath())
                if (void* p = stack->AllocateInBlock(size, RoundAlignment(alignment)))
                    return p;
        return AllocateSlow(size, alignment, label, options, file, line);
    }
    void Deallocate(void* p, MemoryLabel label)
    {
        if (label == kMemTempAlloc)
            if (StackAllocator* stack = TempStackForFastPath(); stack && stack->ReleaseTop(p))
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

    static int RoundAlignment(int alignment) { return ((alignment - 1) | 15) + 1; }

private:
    struct Storage;
    void* AllocateSlow(size_t size, int alignment, MemoryLabel label, int options, const char* file, int line);
    void DeallocateSlow(void* p, MemoryLabel label);
    // The calling thread's stack while no failure hook is set.
    StackAllocator* TempStackForFastPath() const
    {
        if (!m_IsActive || m_TempAllocator == nullptr || m_FailureHook.load(std::memory_order_relaxed) != nullptr)
            return nullptr;
        return m_TempAllocator->GetCurrentAllocator();
    }
    friend MemoryManager& MakeMemoryManager();
    explicit MemoryManager(Storage* storage);
    void BindAllLabels(BaseAllocator* allocator);
    void DestroyAllocators();
    void ReportForeignRelease(const void* p) const;

    Storage* m_Storage;
    bool m_OwnsStorage = false;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    int m_NumAllocators = 0;
    bool m_AllocatorsInitialized = false;
    bool m_IsActive = false;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator = nullptr;
    // The default heap and its small blocks, served without a virtual call.
    BaseAllocator* m_DefaultHeap = nullptr;
    SmallBlockHeaps* m_DefaultSmall = nullptr;
    TLSAllocator<StackAllocator>* m_TempAllocator = nullptr;
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
    CustomLabelMap* m_CustomLabels = nullptr;
    std::atomic<AllocationFailureHook> m_FailureHook{nullptr};
    void* m_FailureHookData = nullptr;
    bool InjectFailure(size_t size, MemoryLabel label, int options, int line, const char* file)
    {
        return m_FailureHook.load(std::memory_order_relaxed) != nullptr && CallFailureHook(size, label, options, line, file);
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
