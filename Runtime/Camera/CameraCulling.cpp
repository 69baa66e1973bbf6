#include "Platform/Occlusion/OcclusionTome.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <vector>

namespace
{

void SendCullMessage(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageAny(message, data);
}

bool CameraActiveAndEnabled(Camera& camera)
{
    Ruvov::GameObject* gameObject = camera.GetGameObjectPtr();
    return camera.GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

// Transform information may have changed in scripts run since the cull.
void UpdateVisibleRendererRecords(VisibleSet& out)
{
    for (VisibleRendererRecord& record : out.visibleRenderers)
        record.transformInfo = record.renderer->GetTransformInfo();
}

// With shadows on in the quality level, the lights on screen within the
// shadow range that have a shadow type join the shadow-light list; the render
// loops shadow a light by its entry alone.
void ListShadowLights(VisibleSet& out)
{
    const QualitySettings* quality = TryGetQualitySettings();
    const bool shadowsOn = quality != nullptr && quality->GetCurrent().shadows != 0;
    std::vector<ActiveLight>& records = out.activeLights.lights;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        ActiveLight& record = records[i];
        record.shadowEntry = -1;
        if (!shadowsOn || !record.visible || !record.inShadowRange || record.shadowType == 0)
            continue;
        record.shadowEntry = std::int32_t(out.shadowLights.size());
        out.shadowLights.push_back(int(i));
    }
}

// The records' transform information is brought up to date first, since
// the per-renderer lists read the world and local bounds.
void CullLightsForVisibleSet(VisibleSet& out)
{
    out.activeLights.Clear();
    out.lightIndices.clear();
    out.lightOffsets.clear();
    out.shadowLights.clear();
    UpdateVisibleRendererRecords(out);
    auto cullLights = GetEngineHooks().cullLights;
    if (cullLights != nullptr && out.cullInput.camera != nullptr)
        cullLights(*out.cullInput.camera, out);
    else if (out.cullInput.needsLightLists)
        out.lightOffsets.assign(out.visibleRenderers.size() + 1, 0);
    ListShadowLights(out);
}

void CullRenderersAndLights(CullInput& input, VisibleSet& out)
{
    if (input.useOcclusion)
        CullNodeListsWithOcclusion(input, out);
    else
        CullNodeListsByPlanes(input, out.visible);

    // Node arrays do not change while the scene is locked (additions are
    // refused, removals wait), so node pointers stay valid until unlocked.
    std::vector<const SceneNode*> willRender;
    std::vector<const SceneNode*> recordNodes;
    out.visibleRenderers.clear();
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = input.nodeLists[k];
        const VisibleIndices& visible = out.visible[k];
        for (int v = 0; v < visible.count; ++v)
        {
            const SceneNode& node = list.nodes[visible.indices[std::size_t(v)]];
            if (k <= kDynamicRenderers && node.wantsOnWillRenderObject)
                willRender.push_back(&node);
            VisibleRendererRecord record;
            record.renderer = node.renderer;
            out.visibleRenderers.push_back(record);
            recordNodes.push_back(&node);
        }
    }
    if (input.cullLightsAndShadows)
        CullLightsForVisibleSet(out);

    RendererScene& scene = GetRendererScene();
    scene.MarkVisible(out.visible[kStaticRenderers].indices.data(), out.visible[kStaticRenderers].count,
                      out.visible[kDynamicRenderers].indices.data(), out.visible[kDynamicRenderers].count,
                      input.nodeLists[kStaticRenderers].count);

    // Scripts may destroy renderers here: the scene defers their removal and
    // marks the node, and a marked node's renderer may be gone.
    scene.SetLocked(true);
    for (const SceneNode* node : willRender)
    {
        if (node->removalPending)
            continue;
        MessageData data;
        static_cast<Renderer*>(node->renderer)->SendMessageAny(kOnWillRenderObject, data);
    }
    std::size_t kept = 0;
    for (std::size_t r = 0; r < recordNodes.size(); ++r)
        if (!recordNodes[r]->removalPending)
            out.visibleRenderers[kept++] = out.visibleRenderers[r];
    const bool dropped = kept != out.visibleRenderers.size();
    out.visibleRenderers.resize(kept);
    scene.SetLocked(false);
    if (dropped && input.cullLightsAndShadows)
        CullLightsForVisibleSet(out);
    UpdateVisibleRendererRecords(out);
}
} // namespace

void CalculateCullingPlanes(Camera& camera, const Matrix4x4f& worldToClip, bool implicitView, float farDistance,
                            Plane planes[6], float& base)
{
    ExtractProjectionPlanes(worldToClip, planes);
    Transform* transform = camera.GetGameObjectPtr() != nullptr ? camera.GetGameObjectPtr()->GetTransform() : nullptr;
    if (implicitView && transform != nullptr)
    {
        const Vector3f f = transform->TransformDirection(Vector3f(0, 0, 1));
        const Vector3f p = transform->GetPosition();
        planes[4] = {f, -Dot(f, p) - camera.GetNear()};
        planes[5] = {-f, Dot(f, p) + farDistance};
        base = Dot(f, p);
    }
    else
        base = planes[5].distance - farDistance;
}

void Camera::FillCullInput(CullInput& input)
{
    input.worldToClip = GetWorldToClipMatrix();
    input.lodPosition = GetPosition();
    Plane planes[6];
    float base = 0;
    CalculateCullingPlanes(*this, input.worldToClip, m_ImplicitWorldToCamera, m_FarClip, planes, base);

    input.position = GetPosition();
    input.fieldOfView = m_FieldOfView;
    input.orthographicSize = m_OrthographicSize;
    input.pixelHeight = GetCameraRect(false).height;
    for (int p = 0; p < 6; ++p)
        input.planes[p] = planes[p];
    input.planeCount = 6;
    input.layerMode = 0;
    input.orthographic = m_Orthographic;
    input.cullingMask = GetCullingMask();
    input.camera = this;

    if (m_LayerCullSpherical)
    {
        for (int layer = 0; layer < 32; ++layer)
            input.layerDistances[layer] = m_LayerCullDistances[layer];
        input.layerMode = 2;
        return;
    }
    for (int layer = 0; layer < 32; ++layer)
    {
        const float d = m_LayerCullDistances[layer];
        input.layerDistances[layer] = base + (d == 0.0f ? m_FarClip : d);
    }
    input.layerMode = 1;
}

void Camera::PrepareCullInput(const CullRequest& request, int renderingPath, VisibleSet& out)
{
    RendererScene& scene = GetRendererScene();
    CullInput& input = out.cullInput;
    const Occlusion::Tome* tome = (request.flags & kCullUseOcclusion) ? scene.GetOcclusionTome() : nullptr;
    const std::uint32_t tomeWord = tome != nullptr ? scene.GetOcclusionTomeWord() : 0;
    // Without a tome for this cull every scene node is in list 1, baked
    // statics included.
    const SceneNodeList statics = scene.GetStaticNodes();
    const SceneNodeList dynamics = scene.GetDynamicNodes();
    if (tome != nullptr)
    {
        input.nodeLists[kStaticRenderers] = statics;
        input.nodeLists[kDynamicRenderers] = dynamics;
    }
    else
    {
        input.nodeLists[kStaticRenderers] = {};
        input.nodeLists[kDynamicRenderers] = {statics.bounds, statics.nodes, statics.count + dynamics.count};
    }
    input.nodeLists[kGlobalIntermediate] = scene.GetIntermediateRenderers().GetNodeList();
    input.nodeLists[kCameraIntermediate] = m_IntermediateRenderers.GetNodeList();
    // Mesh trees collected from the terrains before this; their renderers
    // belong to the terrains' tree renderers, not to this list.
    input.nodeLists[kTreeRenderers] = {out.treeBounds.data(), out.treeNodes.data(), int(out.treeNodes.size())};

    out.SetupOcclusionVisibility(tome);
    FillCullInput(input);

    input.useOcclusion = tome != nullptr;
    input.result = &out;
    input.gateStates = request.gateStates;
    input.queryFlags = request.queryFlags;
    input.query = scene.GetOcclusionQuery();
    input.tome = tome;
    input.tomeWord = tomeWord;
    input.useOcclusionTome[0] = input.useOcclusionTome[1] = input.useOcclusion && tome != nullptr;
    input.cullLightsAndShadows = (request.flags & kCullLightsAndShadows) != 0;

    // Per-renderer light lists: the forward and vertex-lit loops want them.
    // Light pre-pass renderers would need them only for forward-only
    // materials; that loop comes later and draws nothing yet.
    input.needsLightLists = renderingPath == 0 || renderingPath == 1;
    input.dualLightmapsOff = renderingPath == 1;
    input.renderingPath = renderingPath;

    out.lodMasks.clear();
    out.lodFades.clear();
    auto lodMasks = GetEngineHooks().lodMasks;
    if (lodMasks != nullptr)
    {
        LODParameters lod;
        lod.isOrthographic = m_Orthographic;
        lod.cameraPosition = input.lodPosition;
        lod.fieldOfView = m_FieldOfView;
        lod.orthoSize = m_OrthographicSize;
        lod.cameraPixelHeight = int(input.pixelHeight);
        lodMasks(lod, out.lodMasks, out.lodFades);
    }
    input.lodMasks = out.lodMasks.empty() ? nullptr : out.lodMasks.data();
    input.lodGroupCount = int(out.lodMasks.size());
}

namespace
{
// Terrains queue their patches and billboards on the render manager's
// current camera as intermediate renderers and hand over their mesh trees,
// which the cull then reads; this camera is made current for that, also
// when it is culled outside its own turn.
void CullTerrains(Camera& camera, ITerrainManager& terrains, VisibleSet& out)
{
    RenderManager& manager = GetRenderManager();
    Camera* current = manager.GetCurrentCamera();
    manager.SetCurrentCamera(&camera);
    terrains.CullAllTerrains(camera.GetCullingMask());
    terrains.CollectTreeRenderers(out.treeNodes, out.treeBounds);
    manager.SetCurrentCamera(current);
}
} // namespace



void Camera::Cull(const CullRequest& request, VisibleSet& out)
{
    if (m_IsCulling)
    {
        ErrorString("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    // Undefined matrices would cull by NaN planes and draw with stale ones.
    if (!IsValidToRender() || !HasFiniteMatrices())
        return;
    SendCullMessage(*this, kOnPreCull);
    if (!CameraActiveAndEnabled(*this) && (request.flags & kCullEvenWhenDisabled) == 0)
        return;
    m_IsCulling = true;
    out.treeNodes.clear();
    out.treeBounds.clear();
    if (ITerrainManager* terrains = GetITerrainManager(); terrains != nullptr && GetCullingMask() != 0)
        CullTerrains(*this, *terrains, out);
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    PrepareCullInput(request, GetRenderingPath(), out);

    out.replacementShader = request.replacementShader;
    out.replacementTag = request.replacementTag;
    out.replacementTagSet = request.replacementTagSet;
    if (request.replacementShader == nullptr)
    {
        Shader* own = m_ReplacementShader;
        out.replacementShader = own;
        out.replacementTag = own != nullptr ? ZudadoDor::GetShaderTagID(m_ReplacementTag) : 0;
        out.replacementTagSet = own != nullptr && !m_ReplacementTag.empty();
    }
    out.hasShadowInfo = out.cullInput.cullLightsAndShadows;
    if (out.hasShadowInfo)
        SetupCameraShadowInfo(*this, GetPosition(), out.replacementShader, out.replacementTag, out.replacementTagSet,
                              out.cullInput, out.shadowInfo);
    CullRenderersAndLights(out.cullInput, out);
    out.valid = true;
    m_IsCulling = false;
}

void Camera::CullDefault(VisibleSet& out)
{
    CullRequest request;
    request.camera = this;
    request.flags = kCullLightsAndShadows | (m_OcclusionCulling ? kCullUseOcclusion : 0u);
    Cull(request, out);
}

void Camera::CullWithReplacement(Shader* shader, const std::string& tagName, VisibleSet& out)
{
    CullRequest request;
    request.camera = this;
    request.replacementShader = shader;
    if (shader != nullptr)
    {
        request.replacementTag = ZudadoDor::GetShaderTagID(tagName);
        request.replacementTagSet = !tagName.empty();
    }
    request.flags = kCullEvenWhenDisabled | kCullLightsAndShadows | (m_OcclusionCulling ? kCullUseOcclusion : 0u);
    Cull(request, out);
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    m_ReplacementShader = shader;
    m_ReplacementTag = tag;
}
