/*
 * Follows a memory manager through its life: before ThreadInitialize the fallback serves the
 * labels, then each label has its bound allocator, and after the main thread's ThreadCleanup the
 * fallback serves again. The ManagerTest fixture gives each of its tests a fresh manager and a log
 * capture, while the ProcessMemoryManager tests use the process-wide one and leave it running.
 * Results are judged by which allocator owns a pointer, by block counts compared before and after,
 * and by counted log messages. A thread that calls ThreadInitialize for a temporary stack ends
 * with ThreadCleanup on that same thread.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Serves from the system heap and remembers what it was asked.
class RecordingAllocator : public BaseAllocator
{
public:
    RecordingAllocator() : BaseAllocator("recording") {}
    // Notes the alignment before it may refuse, so a refused request is recorded too.
    // posix_memalign accepts only powers of two that are multiples of the pointer size, so this
    // relies on the manager having rounded the alignment up. A size of zero becomes one byte, to
    // get a block with an address of its own.
    void* Allocate(size_t size, int alignment) override
    {
        lastAlignment = alignment;
        if (refuse)
            return nullptr;
        void* p = nullptr;
        if (posix_memalign(&p, size_t(alignment), size ? size : 1) != 0)
            return nullptr;
        last = p;
        return p;
    }
    // Forgets the latest block before freeing it, so Contains no longer claims an address the
    // system heap may hand out again.
    void Deallocate(void* p) override
    {
        if (p == last)
            last = nullptr;
        ++released;
        std::free(p);
    }
    // Knows just the latest block: with two live at once the older one would be disowned. The
    // tests here hold one at a time.
    bool Contains(const void* p) override { return p != nullptr && p == last; }
    int lastAlignment = 0;
    // While set, requests fail as if memory had run out.
    bool refuse = false;
    void* last = nullptr;
    int released = 0;
};

// An id above the named labels, which end at 85. It has no allocator until a test binds one.
constexpr MemoryLabel kCustom = MemoryLabel(90);

// The leak checker of sanitizer builds, when it is there.
extern "C" void __lsan_disable() __attribute__((weak));
// A weak symbol that nothing defines has a null address, which is why ExpectedLeak tests each
// function before calling it.
extern "C" void __lsan_enable() __attribute__((weak));
// Blocks allocated on this thread while one of these lives are left out of the leak report. It has
// to enclose the allocation itself; wrapping the later teardown would have no effect.
struct ExpectedLeak
{
    ExpectedLeak()
    {
        if (__lsan_disable)
            __lsan_disable();
    }
    ~ExpectedLeak()
    {
        if (__lsan_enable)
            __lsan_enable();
    }
};

// A manager of its own, started on the main thread as the engine does.
class ManagerTest : public ::testing::Test
{
protected:
    // Zero asks for the default stack size: kMainThreadTempSize on the thread that starts the
    // manager, kThreadTempSize on those that join later.
    ManagerTest() : capture(), manager() { manager.ThreadInitialize(0); }
    ~ManagerTest() override
    {
        // A test may have ended the manager itself, so the cleanup runs only for one that is still
        // active.
        if (manager.IsActive())
            manager.ThreadCleanup();
    }
    std::string Name(MemoryLabel label) { return manager.GetAllocator(label)->GetName(); }
    // Answers for the calling thread, so it gives the main stack only when called on the main
    // thread. The cast relies on the temporary allocator being a TLSAllocator over StackAllocator.
    StackAllocator* MainStack()
    {
        return static_cast<TLSAllocator<StackAllocator>*>(manager.GetTempAllocator())->GetCurrentAllocator();
    }

    // Declared before the manager, so it is built first and destroyed last: messages from the
    // manager's start and teardown are both caught.
    LogCapture capture; // the second TLS allocator's message
    MemoryManager manager;
};

// A failure hook that counts the requests it is asked about and fails each.
struct Asked
{
    int count = 0;
    // Returning true makes the request fail. The data pointer is the Asked object given at
    // registration, so the hook has to be cleared before that object goes out of scope.
    static bool Fail(size_t, MemoryLabel, void* data)
    {
        ++static_cast<Asked*>(data)->count;
        return true;
    }
};
} // namespace

// 85 is the highest id here with a name of its own; 86 and 100000 alike read "Custom", so an id
// far past the table must not index it.
TEST(MemoryLabels, DisplayNames)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Default"},      {2, "NewDelete"}, {39, "BaseObject"}, {44, "TempOverflow"}, {55, "String"},
        {78, "TempAlloc"},   {85, "WinRTTLS"}, {86, "Custom"},     {87, "Custom"},       {100000, "Custom"},
    };
    for (auto [label, name] : cases)
        EXPECT_STREQ(GetMemoryLabelName(label), name) << label;
}

TEST(MemoryManager, BeforeInitializationEverythingIsFallback)
{
    MemoryManager manager;
    EXPECT_FALSE(manager.IsActive());
    for (int label = 0; label < kMemLabelCount; ++label)
        ASSERT_STREQ(manager.GetAllocator(MemoryLabel(label))->GetName(), "ALLOC_FALLBACK") << label;
    // Ids outside the label table get no fallback entry: the lookup answers null.
    EXPECT_EQ(manager.GetAllocator(kMemNone), nullptr);
    EXPECT_EQ(manager.GetAllocator(kCustom), nullptr);
    // No thread has a stack yet, so even a temporary request lands in the fallback.
    void* temp = manager.Allocate(100, 16, kMemTempAlloc);
    EXPECT_EQ(manager.FindOwningAllocator(temp), manager.GetFallbackAllocator());
    // Unknown pointers are ignored while inactive.
    int onStack = 0;
    manager.Deallocate(&onStack, kMemDefault);

    LogCapture capture;
    manager.ThreadInitialize(0);
    ASSERT_TRUE(manager.IsActive());
    // A block from before initialization is still released by the fallback.
    manager.Deallocate(temp, kMemTempAlloc);
    EXPECT_EQ(manager.GetFallbackAllocator()->GetNumberOfAllocations(), 0u);
    manager.ThreadCleanup();
}

// Before the start the inline paths serve the fallback's small blocks: a
// failure hook must still be asked, and blocks made then are released after
// the start from any thread, whatever label they come with.
TEST(MemoryManager, FallbackBlocksBeforeTheStartAreHookedAndReleasedAfterIt)
{
    MemoryManager manager;
    BaseAllocator* fallback = manager.GetFallbackAllocator();
    Asked asked;
    manager.SetAllocationFailureHook(&Asked::Fail, &asked);
    // Two different labels, each asked once, must raise the count to 2. The option keeps the
    // failures quiet, and the caller sees just the null.
    EXPECT_EQ(manager.Allocate(16, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_EQ(manager.Allocate(16, 16, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_EQ(asked.count, 2);
    manager.SetAllocationFailureHook(nullptr, nullptr);

    const MemoryLabel labels[] = {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemBaseObject, kMemTexture, kMemString};
    std::vector<std::pair<void*, MemoryLabel>> blocks;
    // Six labels by three sizes make 18 blocks, from 24 bytes up to one of more than 64 KB, so the
    // fallback is tried with both small and large blocks.
    for (MemoryLabel label : labels)
        for (size_t size : {size_t(24), size_t(4096), size_t(70000)})
            blocks.emplace_back(manager.Allocate(size, 16, label), label);
    for (auto [p, label] : blocks)
        ASSERT_EQ(manager.FindOwningAllocator(p), fallback) << label;
    EXPECT_EQ(fallback->GetNumberOfAllocations(), blocks.size());

    LogCapture capture;
    manager.ThreadInitialize(0);
    ASSERT_TRUE(manager.IsActive());
    // This thread never called ThreadInitialize and has no stack of its own. By now most of these
    // labels are bound to other allocators, so the owner has to be found from the address, not
    // from the label.
    std::thread([&] {
        for (auto [p, label] : blocks)
            manager.Deallocate(p, label);
    }).join();
    // Both the block count and the byte total must return to zero; a release booked on the wrong
    // allocator would leave one of them off.
    EXPECT_EQ(fallback->GetNumberOfAllocations(), 0u);
    EXPECT_EQ(fallback->GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(capture.CountContaining("Could not free"), 0u);
    manager.ThreadCleanup();
}

// After the end every label is the fallback's again, inline paths included:
// none may reach the small heaps of an allocator that is gone.
TEST(MemoryManager, AfterTheEndSmallBlocksComeFromTheFallback)
{
    MemoryManager manager;
    manager.ThreadInitialize(0);
    manager.ThreadCleanup();
    ASSERT_FALSE(manager.IsActive());
    manager.SetAllocationFailureHook(nullptr, nullptr); // reopens the inline paths: onto the fallback only
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTexture, kMemProfiler, kMemStaticString})
    {
        void* p = manager.Allocate(64, 16, label);
        ASSERT_EQ(manager.FindOwningAllocator(p), manager.GetFallbackAllocator()) << label;
        manager.Deallocate(p, label);
        // Once released, an address has no owner, even though the fallback that served it is still
        // there.
        EXPECT_EQ(manager.FindOwningAllocator(p), nullptr) << label;
    }
    EXPECT_EQ(manager.GetFallbackAllocator()->GetNumberOfAllocations(), 0u);
}

// Compares bindings by allocator name, because several labels share one allocator: the geometry
// and texture labels all lead to ALLOC_GFX.
TEST_F(ManagerTest, LabelsAreBoundAsSpecified)
{
    const std::pair<MemoryLabel, const char*> cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},          {kMemNewDelete, "IOS new_delete"},
        {kMemDynamicGeometry, "ALLOC_GFX"},      {kMemVertexData, "ALLOC_GFX"},
        {kMemImmediateGeometry, "ALLOC_GFX"},    {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},      {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},        {kMemShader, "ALLOC_DEFAULT"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},    {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfiler, "ALLOC_PROFILER"},  {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemStaticString, "ALLOC_FALLBACK"},    {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},     {kMemWinRTTLS, "ALLOC_DEFAULT"},
    };
    for (auto [label, name] : cases)
        EXPECT_EQ(Name(label), name) << label;
    // The order of registration, which the memory overview follows too. The fallback and the
    // temporary allocator serve labels but are not in this list, hence five entries.
    const char* order[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(manager.GetAllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(manager.GetAllocatorAt(i)->GetName(), order[i]);
    EXPECT_EQ(MainStack()->GetBlockSize(), MemoryManager::kMainThreadTempSize);
}

// Alignments below 16 become 16, and others go up to the next power of two: 17 and 20 become 32,
// while 64 stays 64. The recorder sees the value the manager really passes on.
TEST_F(ManagerTest, AlignmentIsRoundedUpToSixteen)
{
    RecordingAllocator recorder;
    manager.SetCustomLabelAllocator(kCustom, &recorder);
    const std::pair<int, int> cases[] = {{1, 16}, {4, 16}, {16, 16}, {17, 32}, {20, 32}, {32, 32}, {64, 64}};
    for (auto [asked, used] : cases)
    {
        void* p = manager.Allocate(8, asked, kCustom);
        EXPECT_EQ(recorder.lastAlignment, used) << asked;
        manager.Deallocate(p, kCustom);
    }
    EXPECT_EQ(recorder.released, int(std::size(cases)));
}

namespace
{
// Filled by RecordLog, which gets no user pointer that could lead to a list of the test's own.
// Being shared, it is cleared before use.
std::vector<std::pair<std::string, LogType>> gLogged;
void RecordLog(const char* message, const char*, LogType type) { gLogged.emplace_back(message, type); }
} // namespace

TEST_F(ManagerTest, OutOfMemoryIsReportedAndAnswersNull)
{
    gLogged.clear();
    SetScriptLogCallback(&RecordLog, false);
    // No machine can serve this size, and it also catches careless arithmetic: adding 16 bytes to
    // SIZE_MAX - 8 wraps round to 7, which would look like a tiny request.
    void* p = manager.Allocate(SIZE_MAX - 8, 4, kMemTexture, 0, "Renderer.cpp", 77);
    // Removed before the checks, so nothing logged from here on reaches the list.
    SetScriptLogCallback(nullptr, false);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(gLogged.size(), 1u); // logged once, as an error
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the text.
    EXPECT_EQ(gLogged[0].first.rfind("Could not allocate memory: System out of memory!\n", 0), 0u);
    EXPECT_EQ(gLogged[0].second, kLogTypeError);
    std::string all = capture.Text();
    // The caller asked for an alignment of 4 and the report says 16: it shows the rounded value.
    // The overview follows directly, starting with the first registered allocator.
    EXPECT_NE(all.find("Could not allocate memory: System out of memory!\n"
                       "Trying to allocate: " + std::to_string(SIZE_MAX - 8) + "B with 16 alignment. MemoryLabel: Texture\n"
                       "Allocation happend at: Line:77 in Renderer.cpp\n"
                       "Memory overview\n\n"
                       "\n[ ALLOC_DEFAULT ] used: "),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("[ ALLOC_PROFILER ]"), std::string::npos);
    // The overview covers the registered allocators only, so the fallback and the temporary
    // allocator must not appear.
    EXPECT_EQ(all.find("[ ALLOC_FALLBACK ]"), std::string::npos);
    EXPECT_EQ(all.find("[ ALLOC_TEMP_THREAD ]"), std::string::npos);
}

// Each report reads the allocators' figures while the worker keeps changing them, so this tests
// that reading and allocating may overlap.
TEST_F(ManagerTest, OutOfMemoryReportWhileAnotherThreadAllocates)
{
    std::atomic<bool> stop{false};
    // Blocks pile up to 64 and are then released together, so the figures keep rising and falling.
    // Whatever is held when the flag is set is released before the thread ends.
    std::thread worker([&] {
        std::vector<void*> held;
        while (!stop.load())
        {
            held.push_back(manager.Allocate(48, 16, kMemBaseObject));
            if (held.size() == 64)
            {
                for (void* p : held)
                    manager.Deallocate(p, kMemBaseObject);
                held.clear();
            }
        }
        for (void* p : held)
            manager.Deallocate(p, kMemBaseObject);
    });
    // One block of known size stays live throughout, so at the end the overview must read exactly
    // 1000 bytes, neither zero nor a remnant of the worker's.
    void* kept = manager.Allocate(1000, 16, kMemBaseObject);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(manager.Allocate(SIZE_MAX - 8, 16, kMemBaseObject, 0, "Worker.cpp", i), nullptr);
    stop = true;
    worker.join();
    // Each report is printed and logged.
    EXPECT_EQ(capture.CountContaining("Could not allocate memory: System out of memory!"), 2u * 20);
    // Once the worker is done, its blocks are gone from every figure.
    TempString text;
    manager.GetMemoryOverview(text);
    EXPECT_NE(text.find("\n[ ALLOC_GAMEOBJECT ] used: 1000B | "), std::string::npos) << text.c_str();
    EXPECT_EQ(manager.GetAllocator(kMemBaseObject)->GetNumberOfAllocations(), 1u);
    manager.Deallocate(kept, kMemBaseObject);
}

TEST_F(ManagerTest, OutOfMemoryQuietWhenAskedAndCustomLabelsNamedCustom)
{
    RecordingAllocator recorder;
    recorder.refuse = true;
    manager.SetCustomLabelAllocator(kCustom, &recorder);
    // With the option, the refusal must add no line at all; the same refusal without it is
    // reported.
    size_t before = capture.Lines().size();
    EXPECT_EQ(manager.Allocate(16, 16, kCustom, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_EQ(capture.Lines().size(), before);
    EXPECT_EQ(manager.Allocate(16, 16, kCustom), nullptr);
    EXPECT_EQ(capture.CountContaining("MemoryLabel: Custom\n"), 2u); // printed, then logged
}

TEST_F(ManagerTest, TemporaryMemoryComesFromTheThreadStack)
{
    void* p = manager.Allocate(100, 16, kMemTempAlloc);
    EXPECT_TRUE(MainStack()->InBlock(p));
    // Bigger than the stack: served by label 44 and still released with 78.
    void* big = manager.Allocate(MemoryManager::kMainThreadTempSize + 1, 16, kMemTempAlloc);
    BaseAllocator* overflow = manager.GetAllocator(kMemTempOverflow);
    EXPECT_TRUE(overflow->Contains(big));
    manager.Deallocate(big, kMemTempAlloc);
    EXPECT_FALSE(overflow->Contains(big));
    // The big block never went onto the stack, so this one is still its top, and releasing it
    // empties the stack.
    manager.Deallocate(p, kMemTempAlloc);
    EXPECT_TRUE(MainStack()->IsEmpty());
}

TEST_F(ManagerTest, TemporaryMemoryOnAThreadWithoutStackUsesDefault)
{
    BaseAllocator* defaultHeap = manager.GetAllocator(kMemDefault);
    // The default heap already holds something of the manager's own, so the test compares with
    // this count rather than with zero.
    size_t before = defaultHeap->GetNumberOfAllocations();
    std::thread([&] {
        void* p = manager.Allocate(100, 16, kMemTempAlloc);
        EXPECT_TRUE(defaultHeap->Contains(p));
        // The owner must stay the same when the block grows: the temporary label still leads to
        // the default heap on this thread.
        void* q = manager.Reallocate(p, 200, 16, kMemTempAlloc);
        EXPECT_TRUE(defaultHeap->Contains(q));
        manager.Deallocate(q, kMemTempAlloc);
    }).join();
    EXPECT_EQ(defaultHeap->GetNumberOfAllocations(), before);
}

TEST_F(ManagerTest, ThreadsGetTheirOwnStacks)
{
    StackAllocator* mainStack = MainStack();
    std::thread([&] {
        // The manager is already running, so this call only adds a stack for the calling thread.
        manager.ThreadInitialize(0);
        auto* temp = static_cast<TLSAllocator<StackAllocator>*>(manager.GetTempAllocator());
        ASSERT_NE(temp->GetCurrentAllocator(), nullptr);
        EXPECT_NE(temp->GetCurrentAllocator(), mainStack);
        EXPECT_EQ(temp->GetCurrentAllocator()->GetBlockSize(), MemoryManager::kThreadTempSize);
        void* p = manager.Allocate(1000, 16, kMemTempAlloc);
        EXPECT_TRUE(temp->GetCurrentAllocator()->InBlock(p));
        manager.SetTempAllocatorSize(0x40000); // refused: the stack holds a block
        manager.Deallocate(p, kMemTempAlloc);
        // The same request now succeeds because the stack is empty. Resizing replaces its memory,
        // which would pull live blocks from under their holders.
        manager.SetTempAllocatorSize(0x40000);
        EXPECT_EQ(temp->GetCurrentAllocator()->GetBlockSize(), 0x40000u);
        // The total sums the stacks of the threads: the main one and this one at its new size.
        EXPECT_EQ(manager.GetTempAllocator()->GetReservedSizeTotal(), MemoryManager::kMainThreadTempSize + 0x40000);
        manager.ThreadCleanup();
        EXPECT_EQ(temp->GetCurrentAllocator(), nullptr);
        EXPECT_TRUE(manager.IsActive()); // only the main thread tears down
    }).join();
    EXPECT_EQ(capture.CountContaining("Could not resize the temporary memory"), 1u);
    // Back to the main stack alone, so the leaving thread's share was taken off.
    EXPECT_EQ(manager.GetTempAllocator()->GetReservedSizeTotal(), MemoryManager::kMainThreadTempSize);
}

TEST_F(ManagerTest, ReleaseWithTheWrongLabelFindsTheOwner)
{
    void* p = manager.Allocate(64, 16, kMemBaseObject);
    BaseAllocator* gameObjects = manager.GetAllocator(kMemBaseObject);
    EXPECT_TRUE(gameObjects->Contains(p));
    // A temporary label leads to the thread's stack first, which does not hold this address; the
    // manager then has to search for the real owner.
    manager.Deallocate(p, kMemTempAlloc);
    EXPECT_EQ(gameObjects->GetNumberOfAllocations(), 0u);
    void* q = manager.Allocate(64, 16, kMemTexture);
    manager.Deallocate(q, kMemDefault);
    EXPECT_EQ(manager.GetAllocator(kMemTexture)->GetNumberOfAllocations(), 0u);
}

// The new label may belong to another allocator, which cannot extend the old block, so the data
// moves to a new block and the old one is released. The pairs cover the thread stack and, through
// kMemStaticString, the fallback as sources.
TEST_F(ManagerTest, ReallocateUnderAnotherLabelMovesTheData)
{
    const std::pair<MemoryLabel, MemoryLabel> cases[] = {
        {kMemBaseObject, kMemDefault}, {kMemNewDelete, kMemTexture}, {kMemDefault, kMemNewDelete},
        {kMemTempAlloc, kMemProfiler}, {kMemStaticString, kMemDefault}};
    for (auto [from, to] : cases)
    {
        char* p = static_cast<char*>(manager.Allocate(32, 16, from));
        // Thirty characters and the terminator make 31 bytes, which fit the 32 of the source
        // block.
        std::memcpy(p, "thirty-one characters of text.", 31);
        char* q = static_cast<char*>(manager.Reallocate(p, 4096, 16, to));
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(q, "thirty-one characters of text.") << from << " -> " << to;
        EXPECT_EQ(manager.FindOwningAllocator(q), manager.GetAllocator(to)) << from << " -> " << to;
        manager.Deallocate(q, to);
    }
    // The sources must have been released by the move; otherwise each pair would leave one block
    // behind.
    EXPECT_EQ(manager.GetAllocator(kMemBaseObject)->GetNumberOfAllocations(), 0u);
    EXPECT_TRUE(MainStack()->IsEmpty());
}

TEST_F(ManagerTest, ReallocateFailureKeepsTheOldBlock)
{
    char* p = static_cast<char*>(manager.Allocate(16, 16, kMemDefault));
    std::strcpy(p, "kept");
    // The two calls fail on different paths: the first stays in the same allocator, the second
    // would move to another. Either way the old block must stay valid, since the caller still
    // holds its only pointer.
    EXPECT_EQ(manager.Reallocate(p, SIZE_MAX - 4, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_EQ(manager.Reallocate(p, SIZE_MAX - 4, 16, kMemBaseObject, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_STREQ(p, "kept");
    EXPECT_TRUE(manager.GetAllocator(kMemDefault)->Contains(p));
    manager.Deallocate(p, kMemDefault);
}

TEST_F(ManagerTest, NullAndForeignPointersDoNoHarm)
{
    manager.Deallocate(nullptr, kMemDefault);
    manager.DeallocateFromOwner(nullptr);
    // The address used below lies 16 bytes into the array, so a lookup that reads just before it
    // still sees the array's own bytes.
    int onStack[8] = {};
    size_t before = capture.CountContaining("no allocator owns it");
    manager.Deallocate(&onStack[4], kMemDefault);
    manager.Deallocate(&onStack[4], kMemTempAlloc);
    EXPECT_EQ(manager.FindOwningAllocator(&onStack[4]), nullptr);
    EXPECT_EQ(manager.Reallocate(&onStack[4], 100, 16, kMemDefault), nullptr);
    // The two releases and the reallocation report once each, while the lookup between them only
    // asks, which makes three.
    EXPECT_EQ(capture.CountContaining("no allocator owns it"), before + 3);
    // A size of zero still yields a block with an address of its own, and it has to be released
    // like any other.
    void* fresh = manager.Allocate(0, 16, kMemDefault);
    EXPECT_NE(fresh, nullptr);
    manager.Deallocate(fresh, kMemDefault);
}

TEST_F(ManagerTest, TemporaryBlockReleasedOnAnotherThreadIsNotFreed)
{
    void* p = manager.Allocate(100, 16, kMemTempAlloc);
    std::thread([&] { manager.Deallocate(p, kMemTempAlloc); }).join();
#ifndef NDEBUG
    // Debug builds recognise the block as another thread's and say so; the others only find that
    // nobody on this thread owns it. Either way it is not freed.
    EXPECT_EQ(capture.CountContaining("released on a thread that did not allocate it"), 1u);
#else
    EXPECT_EQ(capture.CountContaining("no allocator owns it"), 1u);
#endif
    EXPECT_FALSE(MainStack()->IsEmpty());
    // The block is still live, so the thread that allocated it can release it normally.
    manager.Deallocate(p, kMemTempAlloc);
    EXPECT_TRUE(MainStack()->IsEmpty());
}

// Temporary memory takes an inline path; the failure hook still sees every
// request, and the default label's small blocks count as the heap's own.
TEST_F(ManagerTest, FailureHookIsAskedOnTheFastPathsToo)
{
    Asked asked;
    manager.SetAllocationFailureHook(&Asked::Fail, &asked);
    EXPECT_EQ(manager.Allocate(16, 16, kMemTempAlloc, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    EXPECT_EQ(manager.Allocate(16, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
    // Two requests, two questions: a path that skipped the hook would leave the count lower, and
    // one that asked again on a slower path would make it higher.
    EXPECT_EQ(asked.count, 2);
    manager.SetAllocationFailureHook(nullptr, nullptr);
    // The refused temporary request must not have moved the stack's top.
    EXPECT_TRUE(MainStack()->IsEmpty());

    BaseAllocator* defaultHeap = manager.GetAllocator(kMemDefault);
    size_t blocks = defaultHeap->GetNumberOfAllocations();
    // With the hook cleared, a small block is again counted by the heap itself, one up on
    // allocation and one down on release.
    void* p = manager.Allocate(48, 16, kMemDefault);
    EXPECT_TRUE(defaultHeap->Contains(p));
    EXPECT_EQ(defaultHeap->GetNumberOfAllocations(), blocks + 1);
    manager.Deallocate(p, kMemDefault);
    EXPECT_EQ(defaultHeap->GetNumberOfAllocations(), blocks);
}

TEST_F(ManagerTest, OverviewListsTheAllocatorsInOrder)
{
    void* p = manager.Allocate(1000, 16, kMemBaseObject);
    TempString text;
    manager.GetMemoryOverview(text);
    // The expected text is built from the allocators' own getters. std::string does not draw on
    // the fixture's manager, so building it leaves the figures alone.
    std::string expected = "Memory overview\n\n";
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
    {
        BaseAllocator* a = manager.GetAllocatorAt(i);
        char line[256];
        snprintf(line, sizeof(line), "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                 a->GetAllocatedMemorySize(), a->GetPeakAllocatedMemorySize(), a->GetReservedSizeTotal());
        expected += line;
    }
    EXPECT_EQ(std::string(text.c_str()), expected);
    // Fixed numbers as well, because the comparison above would still agree if the getters were
    // wrong. With a single block, peak equals used, and reserved is 19 bytes higher.
    EXPECT_NE(expected.find("\n[ ALLOC_GAMEOBJECT ] used: 1000B | peak: 1000B | reserved: 1019B \n"), std::string::npos);
    // An allocator that has served nothing is still listed, with zeros.
    EXPECT_NE(expected.find("\n[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n"), std::string::npos);
    manager.Deallocate(p, kMemBaseObject);
}

TEST_F(ManagerTest, MainThreadCleanupTearsEverythingDown)
{
    void* survivor;
    {
        ExpectedLeak leak; // its allocator goes away with the block still live
        survivor = manager.Allocate(64, 16, kMemDefault);
    }
    // This is the thread that started the manager, so its cleanup ends the manager itself and not
    // just one stack.
    manager.ThreadCleanup();
    EXPECT_FALSE(manager.IsActive());
    // Stays true after the end, so it cannot be used to ask whether the manager is running;
    // IsActive answers that.
    EXPECT_TRUE(manager.AllocatorsInitialized());
    EXPECT_EQ(manager.GetAllocatorCount(), 0);
    EXPECT_EQ(manager.GetTempAllocator(), nullptr);
    for (int label = 0; label < kMemLabelCount; ++label)
        ASSERT_EQ(manager.GetAllocator(MemoryLabel(label)), manager.GetFallbackAllocator());
    // Its allocator is gone: the release is ignored.
    manager.Deallocate(survivor, kMemDefault);
    // The main thread's stack has gone as well, so temporary requests are served by the fallback
    // again.
    void* p = manager.Allocate(64, 16, kMemTempAlloc);
    EXPECT_EQ(manager.FindOwningAllocator(p), manager.GetFallbackAllocator());
    manager.Deallocate(p, kMemTempAlloc);
    manager.ThreadInitialize(0); // no second start
    EXPECT_FALSE(manager.IsActive());
}

// Blocks of a general heap are released late, after the end. The fallback's
// small heaps make segments of their own then, and the C heap hands the freed
// segments' addresses back: the stale releases must leave those blocks alone.
TEST_F(ManagerTest, LateReleasesAfterTheEndLeaveNewBlocksAlone)
{
    std::vector<void*> stale;
    {
        ExpectedLeak leak; // their allocator goes away with the blocks still live
        // Sizes run 64, 192 and so on up to 4032: 32 blocks of different sizes, so their addresses
        // are spread over the allocator's memory.
        for (size_t size = 64; size <= 4096; size += 128)
            stale.push_back(manager.Allocate(size, 16, kMemDefault));
    }
    manager.ThreadCleanup();
    BaseAllocator* fallback = manager.GetFallbackAllocator();
    const size_t blocksBefore = fallback->GetNumberOfAllocations();
    std::vector<void*> later;
    // 20000 blocks of 64 bytes come to 1280000 bytes, enough to make the fallback fetch fresh
    // memory, which may lie where the ended allocator's was.
    for (int i = 0; i < 20000; ++i)
        later.push_back(manager.Allocate(64, 16, kMemNewDelete));
    for (void* p : stale)
        manager.Deallocate(p, kMemDefault);
    // Counted while the new blocks are still held: a stale release that hit one of them would show
    // here as a missing block.
    EXPECT_EQ(fallback->GetNumberOfAllocations(), blocksBefore + later.size());
    for (void* p : later)
        ASSERT_EQ(manager.FindOwningAllocator(p), fallback) << p;
    for (void* p : later)
        manager.Deallocate(p, kMemNewDelete);
    EXPECT_EQ(fallback->GetNumberOfAllocations(), blocksBefore);
}

TEST(ProcessMemoryManager, GlobalNewUsesLabelTwo)
{
    if (!GlobalNewUsesMemoryManager())
        GTEST_SKIP() << "global new is the sanitizer's in this build";
    MemoryManager& manager = GetMemoryManager();
    ASSERT_TRUE(manager.IsActive());
    BaseAllocator* newDelete = manager.GetAllocator(kMemNewDelete);
    // Two requests for zero bytes must give different addresses, as the language demands, so each
    // needs a real block. It is recorded as 4 bytes.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(newDelete->Contains(a));
    EXPECT_EQ(newDelete->GetPtrSize(a), 4u);
    EXPECT_EQ((uintptr_t(a) & 15), 0u);
    ::operator delete(a);
    ::operator delete(b);
    EXPECT_FALSE(newDelete->Contains(a));

    int* array = new int[10];
    EXPECT_TRUE(newDelete->Contains(array));
    delete[] array;
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    // The type asks for more alignment than plain new guarantees, so the compiler calls the
    // aligned forms of operator new and delete, which must work as a pair too.
    Wide* wide = new Wide;
    EXPECT_EQ(uintptr_t(wide) & 63, 0u);
    delete wide;
}

TEST(ProcessMemoryManager, HugeNewThrowsAndNothrowNewAnswersNull)
{
    if (!GlobalNewUsesMemoryManager())
        GTEST_SKIP() << "global new is the sanitizer's in this build";
    LogCapture capture;
    // The volatile keeps the compiler from knowing the size, so it can neither drop the calls nor
    // complain about a constant that is too large.
    volatile size_t huge = SIZE_MAX - 2;
    EXPECT_THROW((void)::operator new(huge), std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    // Both forms report before they throw or answer null, and each report is printed and then
    // logged: two times two.
    EXPECT_EQ(capture.CountContaining("MemoryLabel: NewDelete"), 4u);
}

namespace
{
// Counts constructor runs, which shows whether a labelled new that got no memory went on to
// construct anyway.
int gConstructed = 0;
struct Counted
{
    Counted() { ++gConstructed; }
    char payload[16];
};
} // namespace

TEST(ProcessMemoryManager, LabelledNewYieldsNullInsteadOfConstructing)
{
    gConstructed = 0;
    Counted* object = new (kMemBaseObject, false, 16, __FILE__, __LINE__) Counted;
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(GetMemoryManager().GetAllocator(kMemBaseObject)->Contains(object));
    // Gives the block back under the label it was made with; a plain delete would take it to the
    // global one instead.
    DeleteWithLabel(object, kMemBaseObject);
    EXPECT_EQ(gConstructed, 1);

    // The process manager keeps the binding for good: the allocator must
    // outlive it, so it is never destroyed.
    static RecordingAllocator* refusing = new RecordingAllocator;
    refusing->refuse = true;
    // Uses 91 and not kCustom, so this lasting binding stays apart from the id the fixture tests
    // use.
    GetMemoryManager().SetCustomLabelAllocator(MemoryLabel(91), refusing);
    LogCapture capture;
    // On a null result the language skips the constructor only if the operator new is declared
    // noexcept, and the labelled form relies on that. The counter therefore stays at 1.
    Counted* none = new (MemoryLabel(91), false, 16, "Objects.cpp", 3) Counted;
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(gConstructed, 1);
    EXPECT_EQ(capture.CountContaining("Allocation happend at: Line:3 in Objects.cpp"), 2u);
}

TEST(ProcessMemoryManager, EngineThreadsGetAStackThroughTheHooks)
{
    struct Result
    {
        bool assigned = false;
        size_t blockSize = 0;
        bool tempInStack = false;
    } result;
    // Nothing here calls ThreadInitialize: a thread started through the engine's own Thread class
    // has to get its stack from the hooks that run around it.
    Thread thread;
    thread.Run(
        [](void* user) -> void* {
            Result& r = *static_cast<Result*>(user);
            auto* temp = static_cast<TLSAllocator<StackAllocator>*>(GetMemoryManager().GetTempAllocator());
            StackAllocator* stack = temp->GetCurrentAllocator();
            // Findings go into the struct and are checked on the test's thread; the stack can only
            // be looked at from inside its own thread.
            r.assigned = stack != nullptr;
            if (stack)
            {
                r.blockSize = stack->GetBlockSize();
                TempString text("a temporary string that is long enough to leave the small buffer");
                r.tempInStack = stack->InBlock(text.data());
            }
            return nullptr;
        },
        &result);
    // The struct has no lock, so it must not be read before the thread has ended.
    thread.WaitForExit();
    EXPECT_TRUE(result.assigned);
    EXPECT_EQ(result.blockSize, MemoryManager::kThreadTempSize);
    EXPECT_TRUE(result.tempInStack);
}

TEST(ProcessMemoryManager, StringsUseTheirLabels)
{
    MemoryManager& manager = GetMemoryManager();
    // Both texts are long on purpose: a short one would sit inside the string object, and its data
    // would belong to no allocator.
    EngineString engine("an engine string long enough to need the heap");
    EXPECT_EQ(manager.FindOwningAllocator(engine.data()), manager.GetAllocator(kMemString));
    TempString temp("a temporary string long enough to need the heap");
    auto* tls = static_cast<TLSAllocator<StackAllocator>*>(manager.GetTempAllocator());
    EXPECT_TRUE(tls->GetCurrentAllocator()->InBlock(temp.data()));
}

TEST(ExternalGfxAllocations, DuplicateKeepsTheFirstEntry)
{
    LogCapture capture;
    int owner = 0;
    // The second call uses the same address, so it only logs a message naming both places; size
    // and owner stay those of the first.
    RegisterExternalGfxAllocation(0x1234, 100, &owner, "Gfx.cpp", 10);
    RegisterExternalGfxAllocation(0x1234, 200, nullptr, "Other.cpp", 20);
    EXPECT_EQ(capture.CountContaining("already registered @ Gfx.cpp:l10 size 100; now calling from Other.cpp:l20 size 200?"),
              1u);
    size_t size = 0;
    const void* recordedOwner = nullptr;
    ASSERT_TRUE(FindExternalGfxAllocation(0x1234, &size, &recordedOwner));
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(recordedOwner, &owner);
    RegisterExternalGfxAllocation(0x99, 5, nullptr, "Gfx.cpp", 11);
    ASSERT_TRUE(FindExternalGfxAllocation(0x99, &size, &recordedOwner));
    // When no owner is given, the address itself is recorded as the owner.
    EXPECT_EQ(recordedOwner, reinterpret_cast<const void*>(uintptr_t(0x99)));
    UnregisterExternalGfxAllocation(0x5555); // never registered
    UnregisterExternalGfxAllocation(0);
    UnregisterExternalGfxAllocation(0x1234);
    UnregisterExternalGfxAllocation(0x99);
    // The outputs may be null when only the presence of an entry matters.
    EXPECT_FALSE(FindExternalGfxAllocation(0x1234, nullptr, nullptr));
    // The duplicate accounts for the single line, so releasing an unknown address or zero is
    // silent.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(ManagerTest, LabelsWithoutAllocatorFallBackToDefault)
{
    EXPECT_EQ(manager.GetAllocator(kMemNone), nullptr);
    EXPECT_EQ(manager.GetAllocator(MemoryLabel(-1)), nullptr);
    for (MemoryLabel label : {kMemNone, MemoryLabel(95), MemoryLabel(-1)})
    {
        // The lookup above answers null for such labels, yet a request still succeeds: the manager
        // turns to the default allocator instead of failing.
        void* p = manager.Allocate(48, 16, label);
        ASSERT_NE(p, nullptr) << label;
        EXPECT_EQ(manager.FindOwningAllocator(p), manager.GetAllocator(kMemDefault));
        // Reallocation must make the same substitution, or the block would be moved elsewhere or
        // refused.
        p = manager.Reallocate(p, 4096, 16, label);
        EXPECT_EQ(manager.FindOwningAllocator(p), manager.GetAllocator(kMemDefault));
        manager.Deallocate(p, label);
    }
    EXPECT_EQ(manager.GetAllocator(kMemDefault)->GetNumberOfAllocations(), 1u); // the main thread's stack object
}

// Small default-label blocks take the inline path; freed on another thread,
// or by four threads freeing each other's, every figure comes back exactly.
TEST_F(ManagerTest, SmallBlocksFreedOnOtherThreadsKeepTheFiguresExact)
{
    BaseAllocator* heap = manager.GetAllocator(kMemDefault);
    // Taken before the first block, since the manager's own objects already count here.
    const size_t blocksBefore = heap->GetNumberOfAllocations();
    const size_t usedBefore = heap->GetAllocatedMemorySize();
    const size_t sizes[] = {1, 16, 64, 256, 4096};
    std::vector<void*> mine;
    for (size_t size : sizes)
        for (int i = 0; i < 20; ++i)
            mine.push_back(manager.Allocate(size, 16, kMemDefault));
    // Five sizes with twenty blocks each: 100 more than before.
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore + mine.size());
    std::thread([&] {
        for (void* p : mine)
        {
            ASSERT_EQ(manager.FindOwningAllocator(p), heap);
            manager.Deallocate(p, kMemDefault);
            // The owner has to vanish at once, even though the block goes back to a heap that
            // another thread was using.
            ASSERT_EQ(manager.FindOwningAllocator(p), nullptr);
        }
    }).join();
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore);
    EXPECT_EQ(heap->GetAllocatedMemorySize(), usedBefore);

    // The table has 32 slots for each of four threads, 128 in all.
    constexpr int kThreads = 4, kRounds = 2000, kMemoryManagerTestsSlots = 32;
    std::vector<std::atomic<void*>> handoff(kThreads * kMemoryManagerTestsSlots);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
            {
                // Adding the thread's number shifts the sequence, so in the same round the threads
                // ask for different sizes.
                size_t size = sizes[size_t(round + t) % std::size(sizes)];
                void* p = manager.Allocate(size, 16, kMemDefault);
                // Fills the whole block, so one that is too short, or served twice, gets its
                // neighbour's data overwritten.
                std::memset(p, t, size);
                void* theirs = handoff[size_t(((t + 1) % kThreads) * kMemoryManagerTestsSlots + round % kMemoryManagerTestsSlots)].exchange(p);
                // A slot is empty until it has been used once, so a thread's first 32 rounds
                // release nothing.
                if (theirs != nullptr)
                    manager.Deallocate(theirs, kMemDefault);
            }
        });
    for (std::thread& t : threads)
        t.join();
    // Each slot still holds one block after the last round. They are released here after the
    // joins, so the figures can be compared exactly.
    for (std::atomic<void*>& slot : handoff)
        manager.Deallocate(slot.exchange(nullptr), kMemDefault);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore);
    EXPECT_EQ(heap->GetAllocatedMemorySize(), usedBefore);
}

// Threads with stacks of their own allocate and leave; the blocks they leave
// behind stay owned and counted until whoever holds them frees them.
TEST_F(ManagerTest, ThreadsThatLeaveWhileOthersHoldTheirBlocks)
{
    BaseAllocator* heap = manager.GetAllocator(kMemDefault);
    BaseAllocator* temp = manager.GetTempAllocator();
    const size_t blocksBefore = heap->GetNumberOfAllocations();
    const size_t tempReserved = temp->GetReservedSizeTotal();
    // Sized in advance: each thread writes its own 30 entries, so no lock is needed.
    std::vector<void*> left(4 * 30);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            manager.ThreadInitialize(0);
            void* scratch = manager.Allocate(500, 16, kMemTempAlloc);
            for (int i = 0; i < 30; ++i)
                left[size_t(t * 30 + i)] = manager.Allocate(i % 3 ? 48 : 6000, 16, kMemDefault);
            // The stack must be empty before the thread leaves, as its memory goes with it.
            manager.Deallocate(scratch, kMemTempAlloc);
            manager.ThreadCleanup();
        });
    for (std::thread& t : threads)
        t.join();
    // The stacks are gone (their objects were default blocks too); the blocks are not.
    EXPECT_EQ(temp->GetReservedSizeTotal(), tempReserved);
    // Exactly the 120 blocks left behind: any more would be a stack object that was not released.
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore + left.size());
    for (void* p : left)
        ASSERT_EQ(manager.FindOwningAllocator(p), heap);
    for (void* p : left)
        manager.Deallocate(p, kMemDefault);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore);
}

// Addresses that are no block (inside a live block, or a block released
// already) are reported and left alone, whatever label they come with.
TEST_F(ManagerTest, AddressesThatAreNoBlockAreReportedAndNotFreed)
{
    char* temp = static_cast<char*>(manager.Allocate(200, 16, kMemTempAlloc));
    char* below = static_cast<char*>(manager.Allocate(100, 16, kMemTempAlloc));
    char* top = static_cast<char*>(manager.Allocate(100, 16, kMemTempAlloc));
    // The stack can only shrink from its top, so this block's bytes stay in place under the live
    // one. Its address still lies in the stack, but it is no block any more.
    manager.Deallocate(below, kMemTempAlloc); // below the top: only marked
    char* small = static_cast<char*>(manager.Allocate(64, 16, kMemDefault));
    char* large = static_cast<char*>(manager.Allocate(20000, 16, kMemDefault));
    // Fills the blocks with a value other than zero, so a lookup that took bytes inside one for a
    // header would read nonsense and not an empty field.
    std::memset(temp, 0x7f, 200);
    std::memset(small, 0x7f, 64);
    BaseAllocator* heap = manager.GetAllocator(kMemDefault);
    // Both figures are taken after the one real release, so the attempts below must leave them
    // exactly as they are.
    const size_t heapBlocks = heap->GetNumberOfAllocations();
    const size_t stackBytes = MainStack()->GetAllocatedMemorySize();
    // The addresses come with right and wrong labels, because the label decides where the search
    // starts. One of them, small + 8, is not even aligned to 16.
    const std::pair<void*, MemoryLabel> cases[] = {
        {temp + 16, kMemTempAlloc}, {temp + 64, kMemDefault}, {below, kMemTempAlloc}, {top + 16, kMemTempAlloc},
        {small + 16, kMemDefault},  {small + 32, kMemTempAlloc}, {large + 16, kMemDefault}, {small + 8, kMemBaseObject},
    };
    for (auto [p, label] : cases)
    {
        size_t before = capture.CountContaining("no allocator owns it");
        EXPECT_EQ(manager.FindOwningAllocator(p), nullptr) << p;
        manager.Deallocate(p, label);
        EXPECT_EQ(manager.Reallocate(p, 10, 16, label), nullptr) << p;
        // The release and the reallocation report once each, and the lookup stays silent.
        // Reallocation must also answer null, since copying from an address with no known size
        // could read past the block.
        EXPECT_EQ(capture.CountContaining("no allocator owns it"), before + 2) << p << " label " << label;
    }
    EXPECT_EQ(heap->GetNumberOfAllocations(), heapBlocks);
    EXPECT_EQ(MainStack()->GetAllocatedMemorySize(), stackBytes);
    EXPECT_EQ(std::string(temp, 3), "\x7f\x7f\x7f");
    EXPECT_EQ(std::string(small + 8, 3), "\x7f\x7f\x7f");
    // The real addresses must still be accepted after all those attempts.
    manager.Deallocate(large, kMemDefault);
    manager.Deallocate(small, kMemDefault);
    // Releasing the top also has to take back the block marked earlier, which lies right below it;
    // otherwise the stack would not be empty at the end.
    manager.Deallocate(top, kMemTempAlloc);
    manager.Deallocate(temp, kMemTempAlloc);
    EXPECT_TRUE(MainStack()->IsEmpty());
}

// Running out of memory while other threads allocate temporary and default
// memory, set up and leave: every report is whole and the figures asked for
// meanwhile (temporary totals included) are read safely; at the end they are
// exact again.
TEST_F(ManagerTest, OutOfMemoryWhileOtherThreadsAllocateAndLeave)
{
    BaseAllocator* heap = manager.GetAllocator(kMemDefault);
    BaseAllocator* temp = manager.GetTempAllocator();
    const size_t blocksBefore = heap->GetNumberOfAllocations();
    const size_t tempReserved = temp->GetReservedSizeTotal();
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([&] {
            while (!stop.load())
            {
                // Set up and torn down on each pass, so stacks appear and vanish while the main
                // thread is adding up their figures.
                manager.ThreadInitialize(0);
                std::vector<void*> held;
                for (int i = 0; i < 32; ++i)
                {
                    // Sizes change with each step: 64 to 95 bytes on the stack, 16 to 264 on the
                    // heap. The temporary block is released before the next one is made, so the
                    // stack stays shallow.
                    void* scratch = manager.Allocate(size_t(64 + i), 16, kMemTempAlloc);
                    held.push_back(manager.Allocate(size_t(16 + i * 8), 16, kMemDefault));
                    manager.Deallocate(scratch, kMemTempAlloc);
                }
                for (void* p : held)
                    manager.Deallocate(p, kMemDefault);
                manager.ThreadCleanup();
            }
        });
    size_t sums = 0;
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(manager.Allocate(SIZE_MAX - 8, 16, kMemDefault, 0, "Worker.cpp", i), nullptr);
        sums += temp->GetAllocatedMemorySize() + temp->GetReservedSizeTotal();
    }
    stop = true;
    for (std::thread& t : workers)
        t.join();
    // Each of the 20 readings includes at least the main thread's stack, and the workers' stacks
    // can only add to that. The sum thus has a lower bound but no exact value.
    EXPECT_GE(sums, 20 * tempReserved);
    EXPECT_EQ(capture.CountContaining("Could not allocate memory: System out of memory!"), 2u * 20);
    // The last round has i = 19; its line must appear whole in the printed and in the logged
    // report.
    EXPECT_EQ(capture.CountContaining("Allocation happend at: Line:19 in Worker.cpp"), 2u);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocksBefore);
    EXPECT_EQ(temp->GetReservedSizeTotal(), tempReserved);
    // The workers have ended and the main thread holds no temporary block, so nothing is left in
    // use.
    EXPECT_EQ(temp->GetAllocatedMemorySize(), 0u);
}

// Two managers set up on one thread: each serves temporary memory from its
// own stack, whichever took the thread's inline entry last.
TEST_F(ManagerTest, TwoManagersOnOneThreadEachUseTheirOwnStack)
{
    MemoryManager other;
    other.ThreadInitialize(0); // takes the thread's inline entry
    // Asks a given manager for this thread's stack, where MainStack() knows only the fixture's.
    auto stackOf = [](MemoryManager& m) {
        return static_cast<TLSAllocator<StackAllocator>*>(m.GetTempAllocator())->GetCurrentAllocator();
    };
    ASSERT_NE(stackOf(other), nullptr);
    // The requests alternate, so a manager that used the thread's inline entry without checking
    // whose it is would put its block on the other's stack.
    for (int round = 0; round < 3; ++round)
    {
        void* mine = manager.Allocate(100, 16, kMemTempAlloc);
        void* theirs = other.Allocate(100, 16, kMemTempAlloc);
        EXPECT_TRUE(MainStack()->InBlock(mine));
        EXPECT_TRUE(stackOf(other)->InBlock(theirs));
        manager.Deallocate(mine, kMemTempAlloc);
        other.Deallocate(theirs, kMemTempAlloc);
        EXPECT_TRUE(MainStack()->IsEmpty());
        EXPECT_TRUE(stackOf(other)->IsEmpty());
    }
    other.ThreadCleanup();
    // The other manager's stack has gone, so the thread's inline entry must no longer lead to it;
    // this request has to reach the stack that remains.
    void* p = manager.Allocate(100, 16, kMemTempAlloc);
    EXPECT_TRUE(MainStack()->InBlock(p));
    manager.Deallocate(p, kMemTempAlloc);
}
