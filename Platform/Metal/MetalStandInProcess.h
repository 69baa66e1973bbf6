#pragma once
// What the stand-in keeps for the whole process: the current run (made and
// ended by SetMetalStandInEnabled), the switches benchmarks and tests set
// across runs, the object IDs and live count (objects outlive a run, and IDs
// stay unique), the autorelease pool, and the framework bundle. It is
// constant-initialised, so a reader reaches a field at a fixed address.
#include "Platform/Metal/MetalBundle.h"

#include <cstdint>
#include <memory>
#include <vector>

class MTLObject;
struct MetalStandInRun;

struct MetalStandInProcess
{
    bool callLogEnabled = true;
    bool rasterizationEnabled = true;
    std::uint32_t nextObjectID = 1;
    int liveObjects = 0;
    std::vector<MTLObject*> autoreleasePool;
    NSBundle metalFramework;
    // Last, so it ends first at exit: ending a run releases its objects.
    std::unique_ptr<MetalStandInRun> run;

    ~MetalStandInProcess();
};

extern constinit MetalStandInProcess gMetalStandIn;
