/*
 * Finds the Metal framework and device, makes the command queue on demand and releases them all,
 * working on the one ShellMetalObjects record held by the services.
 */
#include "Classes/ShellMetal.h"

#include "Platform/Metal/MetalBundle.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"

bool ProbeMetalRenderingAPI()
{
    ShellMetalObjects& objects = GetShellMetalObjects();
    objects.bundle = NSBundle::bundleWithPath(kMetalFrameworkPath);
    if (!objects.bundle)
        return false;
    objects.bundle->load();
    // Drops the device of an earlier probe before its pointer is overwritten.
    MetalRelease(objects.device);
    objects.device = MTLCreateSystemDefaultDevice();
    if (objects.device)
        return true;
    objects.bundle->unload();
    return false;
}

NSBundle* RuvovGetMetalBundle() { return GetShellMetalObjects().bundle; }
MTLDevice* RuvovGetMetalDevice() { return GetShellMetalObjects().device; }

MTLCommandQueue* RuvovGetMetalCommandQueue()
{
    ShellMetalObjects& objects = GetShellMetalObjects();
    // Without a device the queue stays null, and a later call tries again.
    if (!objects.queue && objects.device)
        objects.queue = objects.device->newCommandQueue();
    return objects.queue;
}

void ReleaseShellMetalObjects()
{
    ShellMetalObjects& objects = GetShellMetalObjects();
    MetalRelease(objects.queue);
    MetalRelease(objects.device);
    if (objects.bundle)
        objects.bundle->unload();
    // Also starts a new frame counter; completion handlers sharing the old one keep it alive.
    objects = ShellMetalObjects();
}
