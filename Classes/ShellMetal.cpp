#include "Classes/ShellMetal.h"

#include "Platform/Metal/MetalBundle.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"

namespace
{
struct ShellMetalObjects
{
    NSBundle* bundle = nullptr;
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;
};

ShellMetalObjects& TheShellMetalObjects()
{
    static ShellMetalObjects objects;
    return objects;
}
} // namespace

bool ProbeMetalRenderingAPI()
{
    ShellMetalObjects& objects = TheShellMetalObjects();
    objects.bundle = NSBundle::bundleWithPath(kMetalFrameworkPath);
    if (!objects.bundle)
        return false;
    objects.bundle->load();
    MetalRelease(objects.device);
    objects.device = MTLCreateSystemDefaultDevice();
    if (objects.device)
        return true;
    objects.bundle->unload();
    return false;
}

NSBundle* RuvovGetMetalBundle() { return TheShellMetalObjects().bundle; }
MTLDevice* RuvovGetMetalDevice() { return TheShellMetalObjects().device; }

MTLCommandQueue* RuvovGetMetalCommandQueue()
{
    ShellMetalObjects& objects = TheShellMetalObjects();
    if (!objects.queue && objects.device)
        objects.queue = objects.device->newCommandQueue();
    return objects.queue;
}

void ReleaseShellMetalObjects()
{
    ShellMetalObjects& objects = TheShellMetalObjects();
    MetalRelease(objects.queue);
    MetalRelease(objects.device);
    if (objects.bundle)
        objects.bundle->unload();
    objects = ShellMetalObjects();
}
