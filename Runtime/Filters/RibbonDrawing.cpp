/*
 * Reserves two strip vertices per point in the device's dynamic buffer, has BuildStripVertices
 * fill them through the current camera's view matrix, then commits the chunk and draws it.
 * RibbonPoints separately owns the aligned scratch memory for the points and gives it back on
 * destruction if it came from the heap.
 */
#include "Runtime/Filters/RibbonDrawing.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <cstdint>

namespace
{
constexpr std::uint32_t kRibbonChannels = 1u | 4u | 8u; // position, colour, uv0
constexpr int kStripChunk = 1;
} // namespace

RibbonPoints::RibbonPoints(int count)
{
    // Used from the first 16-byte boundary, as a stack block would be.
    const std::size_t bytes = std::size_t(count > 0 ? count : 0) * sizeof(Vector3f) + 15;
    // The 15 spare bytes leave room to round the start up to a 16-byte boundary. With 12-byte
    // points, 165 of them need 1995 bytes and stay on the stack; 166 need 2007 and go to the heap.
    unsigned char* block = m_Stack;
    if (bytes >= kStackBytes)
        block = static_cast<unsigned char*>(m_Heap = MallocInternal(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    m_Points = reinterpret_cast<Vector3f*>((reinterpret_cast<std::uintptr_t>(block) + 15) & ~std::uintptr_t(15));
}

RibbonPoints::~RibbonPoints()
{
    if (m_Heap != nullptr)
        FreeInternal(m_Heap, kMemTempAlloc);
}

bool DrawRibbon(const BaseRenderer& renderer, LineParameters& parameters, const Vector3f* points, int count,
                const ChannelAssigns& channels)
{
    GfxDevice* device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (device == nullptr || camera == nullptr || count < 2)
        return false;
    DynamicVBO& vbo = device->GetDynamicVBO();
    const std::uint32_t vertexCount = std::uint32_t(count) * 2;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.AcquireChunk(kRibbonChannels, vertexCount, 0, kStripChunk, &vertices, &indices) || vertices == nullptr)
        return false;
    parameters.vertices = static_cast<StripVertex*>(vertices);
    parameters.cameraMatrix = camera->GetWorldToCameraMatrix();
    BuildStripVertices(parameters, points, count);
    // Cleared so that the caller's parameters keep no pointer into the chunk once it is committed.
    parameters.vertices = nullptr;
    vbo.CommitChunk(vertexCount, 0);

    // The strip was built in camera space, so the camera-to-world matrix places it back in the
    // scene.
    device->SetWorldMatrix(camera->GetCameraToWorldMatrix());
    if (const MaterialPropertyBlock* block = renderer.GetCustomProperties())
        device->SetMaterialProperties(block->GetProperties().data(), block->GetProperties().size(),
                                      block->GetValues().data(), block->GetValues().size());
    vbo.DrawCommittedChunk(channels);
    return true;
}
