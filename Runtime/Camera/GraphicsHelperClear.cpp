/*
 * Clears the current target, either with the device's own clear or by drawing a quad with one pass
 * of the clear shader. Clear compares the viewport with the target and picks the way. The quad
 * path checks the device, the shader and its pass count before it sets a pass, then draws in
 * immediate mode.
 */
#include "Runtime/Camera/GraphicsHelperClear.h"

#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

namespace GraphicsHelper
{
namespace
{
// Three flag bits give 2 x 2 x 2 combinations with one pass each, so the masked flags are always a
// valid pass index.
constexpr int kClearPassCount = 8;
constexpr int kQuadTopology = 2;
} // namespace

void Clear(unsigned flags, const ColorRGBAf& color, float depth, int stencil)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    int viewport[4] = {};
    device->GetViewport(viewport);
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 && viewport[2] == device->GetCurrentTargetWidth() &&
                             viewport[3] == device->GetCurrentTargetHeight();
    if (!GetGraphicsCaps().hasPartialClear && !wholeTarget)
    {
        ClearWithShaderQuad(flags, color);
        return;
    }
    device->Clear(flags, color, depth, stencil);
}

void ClearWithShaderQuad(unsigned flags, const ColorRGBAf& color)
{
    GfxDevice* device = GetGfxDevice();
    Shader* shader = Shader::GetClearShader();
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    // Without a shader the index is -1, which the range check below turns away.
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : -1;
    if (device == nullptr || parsed == nullptr || subShader < 0 || std::size_t(subShader) >= parsed->subShaders.size() ||
        parsed->subShaders[std::size_t(subShader)]->GetPassArraySize() != kClearPassCount)
        return;
    // Flags 1 and 2 together pick pass 3; higher bits are masked off.
    if (shader->SetPass(subShader, int(flags & 7u), 0, ZudadoDor::GetGlobalPropertySheet()) == nullptr)
        return;
    const bool wireframe = device->GetWireframe();
    // In wireframe only the quad's edges would be drawn.
    device->SetWireframe(false);
    {
        // The matrices are put back when this object leaves the inner block.
        DeviceMVPMatricesState savedMatrices(*device);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, *device);
        device->ImmediateBegin(kQuadTopology);
        device->ImmediateColor(color.r, color.g, color.b, color.a);
        device->ImmediateVertex(0, 0, -100);
        device->ImmediateVertex(0, 1, -100);
        device->ImmediateVertex(1, 1, -100);
        device->ImmediateVertex(1, 0, -100);
        device->ImmediateEnd();
    }
    device->SetWireframe(wireframe);
}
} // namespace GraphicsHelper
