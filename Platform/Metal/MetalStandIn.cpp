#include "Platform/Metal/MetalStandIn.h"

#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalCompletionQueue.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace
{
// A run of the stand-in: what it records lives as long as the run does.
struct MetalStandInRun
{
    std::vector<MetalCall> callLog;
};
std::unique_ptr<MetalStandInRun> gMetalStandInRun;
bool gMetalRasterizationEnabled = true;
int gMetalCompletionLag = 0;
MetalLibraryOutcome gMetalLibraryOutcome = MetalLibraryOutcome::kCompile;
std::string gMetalLibraryDescription, gMetalLibraryReason;

// Committed buffers not yet completed, oldest first; each holds a reference.
std::deque<MTLCommandBuffer*>& InFlightCommandBuffers()
{
    static std::deque<MTLCommandBuffer*> inFlight;
    return inFlight;
}

void CompleteOldestCommandBuffer()
{
    MTLCommandBuffer* oldest = InFlightCommandBuffers().front();
    InFlightCommandBuffers().pop_front();
    oldest->Complete();
    oldest->release();
}

void CompleteCommandBuffersPastLag()
{
    while (int(InFlightCommandBuffers().size()) > gMetalCompletionLag)
        CompleteOldestCommandBuffer();
}
} // namespace

void EnqueueCommittedMetalCommandBuffer(MTLCommandBuffer* buffer)
{
    InFlightCommandBuffers().push_back(MetalRetain(buffer));
    CompleteCommandBuffersPastLag();
}

void CompleteMetalCommandBuffersThrough(const MTLCommandBuffer* buffer)
{
    auto& inFlight = InFlightCommandBuffers();
    if (std::find(inFlight.begin(), inFlight.end(), buffer) == inFlight.end())
        return;
    while (buffer->status() != MTLCommandBufferStatusCompleted)
        CompleteOldestCommandBuffer();
}

void SetMetalStandInEnabled(bool enabled)
{
    if (!enabled)
        gMetalStandInRun.reset();
    else if (!gMetalStandInRun)
        gMetalStandInRun = std::make_unique<MetalStandInRun>();
}

bool IsMetalStandInEnabled() { return gMetalStandInRun != nullptr; }

std::vector<MetalCall>* GetRunningMetalCallLog() { return gMetalStandInRun ? &gMetalStandInRun->callLog : nullptr; }

void SetMetalRasterizationEnabled(bool enabled) { gMetalRasterizationEnabled = enabled; }
bool IsMetalRasterizationEnabled() { return gMetalRasterizationEnabled; }

void SetMetalCompletionLag(int frames)
{
    gMetalCompletionLag = std::max(0, frames);
    CompleteCommandBuffersPastLag();
}

int GetMetalCompletionLag() { return gMetalCompletionLag; }

void CompleteAllMetalCommandBuffers()
{
    while (!InFlightCommandBuffers().empty())
        CompleteOldestCommandBuffer();
}

void SetMetalLibraryOutcome(MetalLibraryOutcome outcome, std::string description, std::string reason)
{
    gMetalLibraryOutcome = outcome;
    gMetalLibraryDescription = std::move(description);
    gMetalLibraryReason = std::move(reason);
}

MetalLibraryOutcome GetMetalLibraryOutcome() { return gMetalLibraryOutcome; }
const std::string& GetMetalLibraryErrorDescription() { return gMetalLibraryDescription; }
const std::string& GetMetalLibraryErrorReason() { return gMetalLibraryReason; }
