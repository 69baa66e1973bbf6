/*
 * Starts the runtime, fills it, stops it and starts it again, checking that the second state sees
 * nothing of the first. The first run leaves something of each kind behind: a registered image, a
 * cycle, a held reference, a GC handle and a queued work item. StopLink counts its instances and
 * finished work in statics that last through both runs, so the checks depend on their order. All
 * of it runs in a child process whose exit code is the result.
 */
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ObjectCount.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "Platform/ScriptRuntime/Tests/ExitChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A registered reference field makes its instances enrolled, so cycles of
// them are the collector's to free.
class StopLink : public System::Object
{
public:
    StopLink() { ++alive; }
    ~StopLink() override { --alive; }
    // Atomic, because pool workers and the main thread both change or read these counts.
    static inline std::atomic<int> alive{0};
    static inline std::atomic<int> worked{0};

    Ref<StopLink> next;
    void Work(Ref<System::Object>)
    {
        // Keeps the item unfinished for a while, so a stop that did not wait for the workers would
        // be likely to find worked still at 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++worked;
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StopLink>& b)
    {
        b.Name("Stop", "Link").Field("next", &StopLink::next).Method<&StopLink::Work>("Work");
    }
};

// Called once in each run, because images and registrations belong to the state and go with it.
void RegisterStopImage() { ScriptRuntime::RegisterClass<StopLink>(ScriptRuntime::CreateImage("Stop.dll")); }

void MakeCycle()
{
    Ref<StopLink> a = MakeRef<StopLink>();
    a->next = MakeRef<StopLink>();
    // When a goes out of scope, each link still has one reference from the other, so counting
    // alone can never free the pair.
    a->next->next = a;
}

std::vector<std::string> ImageNames()
{
    // Copies the names, since the list from the first run is compared after its images are gone.
    std::vector<std::string> names;
    for (const ScriptRuntime::Image* image : ScriptRuntime::Images())
        names.push_back(image->name);
    return names;
}

[[noreturn]] void StartStopAndStartAgain()
{
    ExitChecks check;
    ScriptRuntime::Initialize("first run");
    // These baselines are taken before anything is registered or made, so they describe a bare
    // start that the second run can be held to.
    const std::vector<std::string> startImages = ImageNames();
    const std::size_t startObjects = ScriptRuntime::ScriptObjectsMade();
    const std::size_t startEnrolled = ScriptRuntime::EnrolledObjectCount();
    RegisterStopImage();
    MakeCycle();
    Ref<StopLink> held = MakeRef<StopLink>();
    held->next = MakeRef<StopLink>();
    // The temporary reference ends with this statement, so the handle alone keeps this link alive.
    const uint32_t handle = ScriptRuntime::NewGCHandle(MakeRef<StopLink>().Get(), false);
    check(ScriptRuntime::GetGCHandleTarget(handle) != nullptr, "the handle holds its target");
    System::Threading::ThreadPool::QueueUserWorkItem(System::Threading::WaitCallback::New<&StopLink::Work>(held));
    // Two in the cycle, held and its child, and the handle's target.
    check(StopLink::alive == 5, "five links made in the first run");

    // Must finish the queued item, free the cycle and drop the handle; the two links reachable
    // from the local are all that may remain.
    const std::size_t stillHeld = ScriptRuntime::Cleanup();
    check(stillHeld == 2, "the held link and its child are reported as still held");
    check(StopLink::worked == 1, "the queued item ran before the workers were joined");
    check(StopLink::alive == 2, "the cycle and the handle's target are freed");
    check(ScriptRuntime::g_RuntimeState.load() == nullptr, "the state is gone");
    check(ScriptRuntime::CurrentThread() == nullptr, "the main thread's record went with it");
    // Frees two links with no runtime state present, so the free path must cope with that and not
    // bring a state into being.
    held = nullptr;
    check(StopLink::alive == 0, "the held link frees when its holder lets go");
    check(ScriptRuntime::g_RuntimeState.load() == nullptr, "freeing a withdrawn object makes no state");

    ScriptRuntime::Initialize("second run");
    check(std::string(ScriptRuntime::GetDomainName()) == "second run", "the second run has its own domain");
    check(ScriptRuntime::IsMainScriptThread(), "the calling thread is the main thread again");
    check(ImageNames() == startImages, "only the images the runtime's start registers are there");
    check(ScriptRuntime::OpenAssembly("Stop") == nullptr, "the first run's image is gone");
    check(!ScriptRuntime::ClassOf<StopLink>()->registered, "the class handle rebinds to a new, empty shell");
    check(ScriptRuntime::ScriptObjectsMade() == startObjects, "the object count starts fresh");
    // The old number must not happen to reach an entry in the new state's handles.
    check(ScriptRuntime::GetGCHandleTarget(handle) == nullptr, "the first run's handle reaches nothing");
    RegisterStopImage();
    check(ScriptRuntime::OpenAssembly("Stop") != nullptr, "registration runs again for the new state");
    check(ScriptRuntime::ClassOf<StopLink>()->registered, "the new shell is filled");
    MakeCycle();
    check(ScriptRuntime::EnrolledObjectCount() == startEnrolled + 2, "the new state enrols the new run's objects");
    // The operands run left to right, so alive is read after the collection.
    check(ScriptRuntime::CollectCycles() == 2 && StopLink::alive == 0, "the new state's collector frees its cycle");
    // Nothing here keeps the link after queuing, so the callback owns it and it goes once the item
    // is done.
    System::Threading::ThreadPool::QueueUserWorkItem(
        System::Threading::WaitCallback::New<&StopLink::Work>(MakeRef<StopLink>()));
    System::Threading::ThreadPool::WaitUntilIdle();
    // worked carries on from the first run, so one more item makes it 2.
    check(StopLink::worked == 2 && StopLink::alive == 0, "the new state starts its own workers");
    check(ScriptRuntime::Cleanup() == 0, "the second stop finds nothing held");
    check.Exit();
}

// In a process of its own: the other tests share the state this one stops.
TEST(RuntimeStopTest, ASecondRuntimeStartsFreshAndReachesNothingOfTheFirst)
{
    // This style runs the test binary afresh for the child, so it does not inherit a fork of a
    // process with running threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartStopAndStartAgain(), ::testing::ExitedWithCode(0), "");
}
} // namespace
