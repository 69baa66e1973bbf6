/*
 * Saves and restores the current device's matrices, looking the device up on each call, so a push
 * and its pop must run with the same device set.
 */
#include "Runtime/Graphics/Screen/MatrixStack.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

void GLPushMatrix()
{
    GfxDevice& device = *GetGfxDevice();
    device.GetMatrixStack(kViewMatrixStack).Push(device.GetViewMatrix());
    device.GetMatrixStack(kWorldMatrixStack).Push(device.GetWorldMatrix());
    device.GetMatrixStack(kProjectionMatrixStack).Push(device.GetProjectionMatrix());
}

void GLPopMatrix()
{
    GfxDevice& device = *GetGfxDevice();
    MatrixStack& world = device.GetMatrixStack(kWorldMatrixStack);
    MatrixStack& view = device.GetMatrixStack(kViewMatrixStack);
    MatrixStack& projection = device.GetMatrixStack(kProjectionMatrixStack);
    // Pop comes before the read: GetMatrix then yields the entry just popped, the one the matching
    // push saved.
    world.Pop();
    view.Pop();
    projection.Pop();
    device.SetViewMatrix(view.GetMatrix());
    device.SetWorldMatrix(world.GetMatrix());
    device.SetProjectionMatrix(projection.GetMatrix());
}
