#include "Runtime/GfxDevice/Drawing/GraphicsClear.h"

#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Materials/Shader.h"
#include "Runtime/Shaders/ZudadoDor/ParsedShader.h"
#include "Runtime/Shaders/ZudadoDor/SubShader.h"

namespace
{
constexpr size_t kClearPassCount = 8;
}

namespace GraphicsHelper
{
void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    int viewport[4];
    device->GetViewport(viewport);
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 && viewport[2] == device->GetCurrentTargetWidth() &&
                             viewport[3] == device->GetCurrentTargetHeight();
    if (!GetGraphicsCaps().hasPartialClear && !wholeTarget)
    {
        ClearWithShaderQuad(clearFlags, color);
        return;
    }
    device->Clear(clearFlags, color, depth, stencil);
}

void ClearWithShaderQuad(unsigned clearFlags, const ColorRGBAf& color)
{
    GfxDevice* device = GetGfxDevice();
    Shader* shader = Shader::GetClearShader();
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : -1;
    if (device == nullptr || parsed == nullptr || subShader < 0 || size_t(subShader) >= parsed->subShaders.size() ||
        parsed->subShaders[size_t(subShader)]->GetPassArraySize() != kClearPassCount)
        return;
    shader->SetPass(subShader, int(clearFlags & 7), 0, nullptr);
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);
    {
        DeviceMVPMatricesState savedMatrices(*device);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, *device);
        device->ImmediateBegin(2);
        device->ImmediateColor(color.r, color.g, color.b, color.a);
        device->ImmediateVertex(0, 0, -100);
        device->ImmediateVertex(0, 1, -100);
        device->ImmediateVertex(1, 1, -100);
        device->ImmediateVertex(1, 0, -100);
        device->ImmediateEnd();
        device->SetWireframe(wireframe);
    }
}
} // namespace GraphicsHelper
