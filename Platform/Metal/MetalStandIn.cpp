#include "Platform/Metal/MetalStandIn.h"

#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalCompletionQueue.h"
#include "Platform/Metal/MetalStandInProcess.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <memory>
#include <set>

// A run of the stand-in: what it records and what a test set for it live as
// long as the run does, so the next run starts afresh.
struct MetalStandInRun
{
    std::vector<MetalCall> callLog;
    int completionLag = 0;
    MetalLibraryOutcome libraryOutcome = MetalLibraryOutcome::kCompile;
    std::string libraryDescription, libraryReason;
    // Committed buffers not yet completed, oldest first; each holds a reference.
    std::deque<MTLCommandBuffer*> inFlight;
    // What draws needed that the stand-in does not rasterise, named once a run.
    std::set<std::string> unrasterizedNamed;

    // Buffers still queued are released without Complete(), so ending a run never reports them as
    // completed.
    ~MetalStandInRun()
    {
        for (MTLCommandBuffer* buffer : inFlight)
            buffer->release();
    }
};

constinit MetalStandInProcess gMetalStandIn;
// Defaulted here rather than in the header because the unique_ptr member needs the full
// MetalStandInRun to delete it.
MetalStandInProcess::~MetalStandInProcess() = default;

namespace
{
MetalStandInRun& RunningStandIn()
{
    assert(gMetalStandIn.run && "the Metal stand-in is off");
    return *gMetalStandIn.run;
}

void CompleteOldestCommandBuffer(std::deque<MTLCommandBuffer*>& inFlight)
{
    // Off the queue before Complete(), so code reached from there that drains the queue cannot
    // complete it twice. The queue's reference keeps it alive until the release.
    MTLCommandBuffer* oldest = inFlight.front();
    inFlight.pop_front();
    oldest->Complete();
    oldest->release();
}

void CompleteCommandBuffersPastLag(MetalStandInRun& run)
{
    // With a lag of 2, the third commit makes the size 3 and completes the first buffer; with 0, a
    // buffer completes within its own commit.
    while (int(run.inFlight.size()) > run.completionLag)
        CompleteOldestCommandBuffer(run.inFlight);
}
} // namespace

void EnqueueCommittedMetalCommandBuffer(MTLCommandBuffer* buffer)
{
    if (!gMetalStandIn.run)
    {
        buffer->Complete(); // committed after the run ended: nothing holds it back
        return;
    }
    MetalStandInRun& run = *gMetalStandIn.run;
    run.inFlight.push_back(MetalRetain(buffer));
    CompleteCommandBuffersPastLag(run);
}

void CompleteMetalCommandBuffersThrough(const MTLCommandBuffer* buffer)
{
    if (!gMetalStandIn.run)
        return;
    auto& inFlight = gMetalStandIn.run->inFlight;
    // A buffer that is not queued must stop here, or the loop below would empty the queue and then
    // call front() on it.
    if (std::find(inFlight.begin(), inFlight.end(), buffer) == inFlight.end())
        return;
    // Commit order holds: asking for the second of three completes the first and second and leaves
    // the third.
    while (buffer->status() != MTLCommandBufferStatusCompleted)
        CompleteOldestCommandBuffer(inFlight);
}

void SetMetalStandInEnabled(bool enabled)
{
    if (!enabled)
        gMetalStandIn.run.reset();
    else if (!gMetalStandIn.run)
        gMetalStandIn.run = std::make_unique<MetalStandInRun>();
}

bool IsMetalStandInEnabled() { return gMetalStandIn.run != nullptr; }

std::vector<MetalCall>* GetRunningMetalCallLog() { return gMetalStandIn.run ? &gMetalStandIn.run->callLog : nullptr; }

void SetMetalRasterizationEnabled(bool enabled) { gMetalStandIn.rasterizationEnabled = enabled; }
bool IsMetalRasterizationEnabled() { return gMetalStandIn.rasterizationEnabled; }

bool NoteUnrasterizedMetalDraw(const std::string& missing)
{
    return gMetalStandIn.run && gMetalStandIn.run->unrasterizedNamed.insert(missing).second;
}

void SetMetalCompletionLag(int frames)
{
    MetalStandInRun& run = RunningStandIn();
    // Negative values count as 0. Lowering the lag takes effect at once: with three in flight, a
    // lag of 1 completes the two oldest.
    run.completionLag = std::max(0, frames);
    CompleteCommandBuffersPastLag(run);
}

int GetMetalCompletionLag() { return gMetalStandIn.run ? gMetalStandIn.run->completionLag : 0; }

void CompleteAllMetalCommandBuffers()
{
    if (!gMetalStandIn.run)
        return;
    while (!gMetalStandIn.run->inFlight.empty())
        CompleteOldestCommandBuffer(gMetalStandIn.run->inFlight);
}

void SetMetalLibraryOutcome(MetalLibraryOutcome outcome, std::string description, std::string reason)
{
    MetalStandInRun& run = RunningStandIn();
    run.libraryOutcome = outcome;
    run.libraryDescription = std::move(description);
    run.libraryReason = std::move(reason);
}

MetalLibraryOutcome GetMetalLibraryOutcome()
{
    return gMetalStandIn.run ? gMetalStandIn.run->libraryOutcome : MetalLibraryOutcome::kCompile;
}

const std::string& GetMetalLibraryErrorDescription() { return RunningStandIn().libraryDescription; }
const std::string& GetMetalLibraryErrorReason() { return RunningStandIn().libraryReason; }
