/*
 * Draws a camera's visible renderers: they become one item per material slot, are split by queue
 * into an opaque and a transparent list, and each list goes to the vertex-lit, forward or pre-pass
 * loop. The skybox and image filters run between the two lists. The lists, the queue range and the
 * visible set pointer are members that Execute sets up, so methods reading them belong inside that
 * call. Temporary textures outlast it and go back to the pool through a separate camera hook. One
 * loop object is kept per camera, and the install function at the end connects everything to the
 * engine's hooks.
 */
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/CameraDepthTextures.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"
#include "Runtime/Camera/RenderLoops/PrePassLighting.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/ZudadoDor/ParsedShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
bool IsFiniteScale(float value)
{
    // Exponent bits all ones: infinite or NaN, a renderer scaled to zero.
    return (std::bit_cast<std::uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
}

// NaN depths sort as the farthest so the comparisons stay a strict order.
float OrderedDepth(float depth) { return std::isnan(depth) ? -std::numeric_limits<float>::infinity() : depth; }

// A negative subshader index asks for the queue of the shader as a whole; a missing or unparsed
// shader falls back to the default queue.
int ShaderQueue(const Shader* shader, int subShader)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    if (parsed == nullptr)
        return ZudadoDor::kDefaultRenderQueue;
    return subShader >= 0 ? parsed->GetSubShaderQueue(subShader) : parsed->queue;
}

// Any path other than 0 ends in the forward loop. That includes path 2, whose transparent items
// come through here after the pre-pass has drawn the opaque ones.
void RunLoopForPath(RenderLoop& loop, int path, std::vector<RenderItem>& items, bool opaque, bool linear, bool clear)
{
    if (path == 0)
        VertexLitLoop::Run(loop, items, opaque, linear, clear);
    else
        RunForwardLoop(loop, items, opaque, false, linear, clear);
}

void ExecuteForCamera(Camera& camera, VisibleSet& visible)
{
    RenderLoop::For(camera).Execute(visible.cullInput.renderingPath, visible);
}

void ReleaseForCamera(Camera& camera) { RenderLoop::For(camera).ReleaseTemporaryTextures(); }
} // namespace

// Makes the loop on first use and leaves ownership with the camera. The cast is unchecked, so
// nothing but a RenderLoop may be stored in that slot.
RenderLoop& RenderLoop::For(Camera& camera)
{
    if (camera.GetRenderLoopData() == nullptr)
        camera.SetRenderLoopData(std::make_shared<RenderLoop>(camera));
    return *static_cast<RenderLoop*>(camera.GetRenderLoopData().get());
}

// Takes a snapshot of the camera for the whole run, so later camera changes don't affect sorting
// or the view matrix. Setting the temporary count to 0 forgets the textures without returning
// them, so ReleaseTemporaryTextures has to run between two executions.
void RenderLoop::Prepare()
{
    m_ViewMatrix = m_Camera.GetWorldToCameraMatrix();
    m_RenderRect = m_Camera.GetTargetRect();
    m_CameraPosition = m_Camera.GetPosition();
    m_SortByViewDepth = m_Camera.GetOrthographic();
    m_Opaque.clear();
    m_Transparent.clear();
    m_InvokedCallbacks.clear();
    m_TemporaryCount = 0;
}

void RenderLoop::CollectItems()
{
    const Shader* replacement = m_Visible->replacementShader;
    const int tag = m_Visible->replacementTag;
    const bool tagSet = m_Visible->replacementTagSet;
    for (VisibleRendererRecord& node : m_Visible->visibleRenderers)
    {
        const TransformInfo& info = node.transformInfo;
        if (!IsFiniteScale(info.invScale))
            continue;
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& center = info.worldAABB.m_Center;
        const Matrix4x4f& v = m_ViewMatrix;
        // The third row of the view matrix applied to the centre of the bounds. View space looks
        // down negative z, so a centre 10 units ahead gives -10 and a viewDistance of 10.
        const float viewZ = v[2] * center.x + v[6] * center.y + v[10] * center.z + v[14];
        const Vector3f offset = center - m_CameraPosition;
        // Both forms grow towards the camera, as sortDepth requires. In perspective, centres 3 and
        // 5 units away give -9 and -25, so the first counts as nearer. A positive fudge is
        // subtracted and pushes the item farther away.
        float depth = m_SortByViewDepth ? viewZ : -Dot(offset, offset);
        depth = OrderedDepth(depth - renderer.GetSortingFudge());

        const int materialCount = renderer.GetMaterialCount();
        for (int slot = 0; slot < materialCount; ++slot)
        {
            Ruvov::Material* material = renderer.GetMaterial(slot);
            // An empty slot is still drawn, with the default material; the slot is dropped only
            // when that is null too.
            if (material == nullptr)
                material = Ruvov::Material::GetDefaultMaterial();
            if (material == nullptr)
                continue;
            Shader* shader = material->GetShader();
            int subShader = -1;
            // Without a tag, the replacement's first subshader serves for everything. With one,
            // the material's own shader supplies the tag value and the replacement must have a
            // subshader with the same value; if either is lacking, the slot isn't drawn.
            if (replacement != nullptr)
            {
                subShader = 0;
                if (tagSet)
                {
                    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
                    const int value = parsed != nullptr ? parsed->GetTag(tag, true) : -1;
                    subShader = value >= 0 ? replacement->GetSubShaderWithTagValue(tag, value) : -1;
                    if (subShader < 0)
                        continue;
                }
            }
            // A custom queue on the material wins even under a replacement shader; negative means
            // none is set. Queue 2500 still goes to the opaque list, 2501 is the first transparent
            // one.
            int queue = material->GetCustomRenderQueue();
            if (queue < 0)
                queue = replacement != nullptr ? ShaderQueue(replacement, subShader) : material->GetActualRenderQueue();

            RenderItem item;
            item.material = material;
            item.queue = std::int16_t(queue);
            item.subsetIndex = std::int16_t(renderer.GetSubsetIndex(slot));
            item.subShaderIndex = std::int16_t(subShader);
            item.materialIndex = std::uint16_t(slot);
            item.lightmapIndex = std::uint16_t(renderer.HasLightmapIndex() ? renderer.GetLightmapIndex() : 255);
            item.distanceSortingOrder = std::uint16_t(renderer.GetDistanceSortingOrder());
            item.staticBatchKey = renderer.GetStaticBatchKey();
            item.sortDepth = depth;
            item.viewDistance = -viewZ;
            // Points into the visible set's own list, so its records must stay in place until the
            // items have been drawn.
            item.node = &node;
            item.shader = replacement != nullptr ? const_cast<Shader*>(replacement) : shader;
            item.sortingKey = renderer.GetSortingKey();
            (queue > 2500 ? m_Transparent : m_Opaque).push_back(item);
        }
    }
}

void RenderLoop::Execute(int renderingPath, VisibleSet& visible)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // Must be set before CollectItems, which reads the renderers and replacement shader through
    // it. It is cleared again at the end, so queue callbacks can't run outside this call.
    m_Visible = &visible;
    const bool wireframe = device->GetWireframe();
    Prepare();
    CollectItems();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;

    // The range is half-open: the start belongs to it, the end doesn't. It moves on before the
    // transparent items, so a callback queued exactly at kOpaqueQueueEnd belongs to the second
    // half.
    m_QueueStart = 0;
    m_QueueEnd = kOpaqueQueueEnd;
    PrePassOutputs prePass;
    if (renderingPath == 2)
    {
        // What the pre-pass cannot draw is drawn forward over its result.
        PrePassLoop::Run(*this, m_Opaque, prePass, visible.activeLights, linear);
        if (!prePass.leftover.empty())
        {
            RunForwardLoop(*this, prePass.leftover, true, true, linear, false);
            AddItemsToDepthTextures(prePass.depthTexture, prePass.depthNormalsTexture, prePass.leftover,
                                    prePass.hasOwnDepth, true, true);
        }
    }
    else
        RunLoopForPath(*this, renderingPath, m_Opaque, true, linear, true);

    // The skybox is drawn after the opaque items and before the transparent ones, which need it
    // behind them to blend over. sRGB writing is on only around it.
    device->SetSRGBWrite(linear);
    m_Camera.RenderSkybox();
    device->SetSRGBWrite(false);
    m_Camera.RunImageFilters(true);

    m_QueueStart = kOpaqueQueueEnd;
    m_QueueEnd = kTransparentQueueEnd;
    // The last argument is false so that the opaque picture and the skybox aren't cleared away.
    RunLoopForPath(*this, renderingPath, m_Transparent, false, linear, false);
    // Outside the pre-pass path both textures are null.
    AddItemsToDepthTextures(prePass.depthTexture, prePass.depthNormalsTexture, m_Transparent, prePass.hasOwnDepth,
                            false, false);

    m_Visible = nullptr;
    device->SetWireframe(wireframe);
}

void RenderLoop::BeginDrawing(GfxDevice& device, bool linear, bool clearFirst)
{
    device.SetViewMatrix(m_ViewMatrix);
    RenderTexture* target = m_Camera.GetCurrentTargetTexture();
    // Linear output is converted on write only if the target can take it: the screen, where the
    // texture is null, or an sRGB texture.
    device.SetSRGBWrite(linear && (target == nullptr || target->GetSRGBReadWrite()));
    if (clearFirst)
        m_Camera.Clear();
}

// Runs the custom renderables up to and including the given queue. Callers can repeat this with
// rising queues, because an object is remembered until the next Prepare and runs once per
// execution, even if registered under several queues.
void RenderLoop::InvokeQueueCallbacks(int upToQueue, bool inRangeOnly)
{
    for (const auto& [queue, object] : GetRenderManager().GetCustomRenderables())
    {
        if (queue > upToQueue || (inRangeOnly && (queue < m_QueueStart || queue >= m_QueueEnd)))
            continue;
        if (std::find(m_InvokedCallbacks.begin(), m_InvokedCallbacks.end(), object) != m_InvokedCallbacks.end())
            continue;
        // Recorded before the call, so a nested invocation from inside the callback doesn't run
        // the same object again.
        m_InvokedCallbacks.push_back(object);
        object->RenderRenderable(*m_Visible);
    }
}

// On true the loop takes over returning the texture to the pool. On false it was not recorded, and
// releasing it stays with the caller.
bool RenderLoop::AddTemporaryTexture(RenderTexture* texture)
{
    if (m_TemporaryCount >= kMaxTemporaryTextures)
    {
        ErrorString("A render loop holds at most eight temporary textures");
        return false;
    }
    m_TemporaryTextures[m_TemporaryCount++] = texture;
    return true;
}

void RenderLoop::ReleaseTemporaryTextures()
{
    for (int k = 0; k < m_TemporaryCount; ++k)
        GetRenderBufferManager().ReleaseTempBuffer(m_TemporaryTextures[k]);
    // With the count at 0 a second release does nothing, so no texture is returned twice.
    m_TemporaryCount = 0;
}

void InstallRenderLoops()
{
    // Every draw goes to the renderer one by one; a module with batched
    // drawing for a renderer kind installs its own set in place of this.
    BatchRendererCallbacks batching;
    // Every renderer reports the same kind, 0, and a subset is drawn by the renderer's own Render.
    batching.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(0); };
    batching.renderSubset = [](BaseRenderer& renderer, int subset, const ChannelAssigns& channels) {
        renderer.Render(subset, channels);
    };
    GetEngineHooks().batchRenderer = batching;
    GetEngineHooks().renderLoop = &ExecuteForCamera;
    CameraRenderLoopHooks hooks;
    hooks.releaseTemporaries = &ReleaseForCamera;
    hooks.renderDepthTextures = &RenderCameraDepthTextures;
    GetEngineHooks().cameraRenderLoop = hooks;
    InitializePrePassLoop();
}

// What the loops made or found for the run goes with it: a later run hands
// out the same instance IDs to objects of its own.
void UninstallRenderLoops()
{
    // Drops only cached resources; the hooks set by InstallRenderLoops stay in place.
    ForgetPrePassLightingResources();
    ForgetPrePassLoopResources();
    DestroyLightVolumeMeshes();
}
