/*
 * Cameras enter through AddCamera and leave through RemoveCamera, and both work on depth-sorted
 * lists of instance IDs. RenderOffscreenCameras and RenderCameras walk those lists through
 * RenderOne, which sets the current camera, renders it and releases its grab textures. While
 * either loop runs, m_InsideRender diverts list changes into pending lists, and
 * ApplyPendingChanges replays them once the flag is cleared. Script behaviours reach the manager
 * through a hook table, which forwards image filters to the camera on the behaviour's own game
 * object and queues behaviours for InvokeOnRenderObject. One global instance backs the accessors,
 * created on first use or by the settings callbacks.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Settings/SettingsServices.h"
#include "Runtime/ZudadoDor/Pass.h"

namespace
{
Camera* Resolve(int instanceID) { return PPtr<Camera>(instanceID); }

// The cast is unchecked, so with this default call each listed node's owner must be a
// MonoBehaviour.
void CallScriptOnRenderObject(Behaviour& behaviour) { static_cast<MonoBehaviour&>(behaviour).CallOnRenderObject(); }

class RenderManagerBehaviourHooks : public BehaviourRenderHooks
{
public:
    void AddToRenderObjectList(BehaviourListNode& node) const override { GetRenderManager().AddOnRenderObject(node); }
    void AddImageFilter(MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque) const override
    {
        // An image filter on a game object without a camera is ignored, both here and on removal.
        if (Camera* camera = CameraOf(behaviour))
            camera->AddImageFilter(behaviour, transformsToLDR, afterOpaque);
    }
    void RemoveImageFilter(MonoBehaviour& behaviour) const override
    {
        if (Camera* camera = CameraOf(behaviour))
            camera->RemoveImageFilter(behaviour);
    }

private:
    static Camera* CameraOf(MonoBehaviour& behaviour)
    {
        Ruvov::GameObject* gameObject = behaviour.GetGameObjectPtr();
        // The query matches the exact class, which is what makes the static_cast valid.
        return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactType(Camera::kClassID)) : nullptr;
    }
};

// It has static storage, so the address stored in the engine hooks stays valid for the whole run.
constexpr RenderManagerBehaviourHooks kRenderManagerBehaviourHooks{};
} // namespace

void InstallRenderManagerBehaviourHooks()
{
    GetEngineHooks().behaviourRender = &kRenderManagerBehaviourHooks;
}

RenderManager::RenderManager() : m_RenderObjectCall(&CallScriptOnRenderObject) {}

void RenderManager::InvokeOnRenderObject()
{
    // Each node goes back to the list just before its call, so a behaviour
    // that unlinks itself or another one leaves the walk intact.
    BehaviourList walk;
    // Moving all nodes into a local list bounds the walk: a behaviour that is newly added during a
    // call lands in the member list and waits for the next invocation.
    walk.Splice(m_OnRenderObjectList);
    while (!walk.Empty())
    {
        BehaviourListNode* node = walk.Front();
        // Pushing the node back also takes it out of the walk, which is how the loop reaches its
        // end.
        m_OnRenderObjectList.PushBack(*node);
        m_RenderObjectCall(*node->owner);
    }
}

namespace
{
RenderManager* gRenderManager = nullptr;
}

RenderManager* GetRenderManagerPtr() { return gRenderManager; }

RenderManager& GetRenderManager()
{
    // Creation on demand means the reference is valid even before the settings callbacks have run.
    if (gRenderManager == nullptr)
        CreateRenderManager();
    return *gRenderManager;
}

void CreateRenderManager()
{
    if (gRenderManager == nullptr)
        gRenderManager = new RenderManager();
}

void DestroyRenderManager()
{
    delete gRenderManager;
    // Clearing the pointer lets a later GetRenderManager build a new manager instead of returning
    // the deleted one.
    gRenderManager = nullptr;
}

void InstallRenderManagerLifetime()
{
    SettingsServices& services = GetSettingsServices();
    services.createRenderManager = &CreateRenderManager;
    services.destroyRenderManager = &DestroyRenderManager;
}

// The scan stops at the first camera with a strictly greater depth, so equal depths keep their
// order of addition. Adding depth 1 to depths 0, 1, 1, 2 places it just before the 2. IDs that no
// longer resolve are stepped over.
void RenderManager::InsertByDepth(CameraList& list, Camera& camera)
{
    const float depth = camera.GetDepth();
    auto position = list.begin();
    for (; position != list.end(); ++position)
    {
        Camera* listed = Resolve(*position);
        if (listed != nullptr && listed->GetDepth() > depth)
            break;
    }
    list.insert(position, camera.GetInstanceID());
}

void RenderManager::AddCamera(Camera* camera)
{
    const int id = camera->GetInstanceID();
    if (m_InsideRender)
    {
        // An addition cancels an earlier removal from the same render. The camera may still be
        // listed; the replayed AddCamera takes it out and inserts it afresh.
        m_PendingRemovals.remove(id);
        m_PendingAdditions.push_back(id);
        return;
    }
    // Taking the ID out of every list first keeps it listed once, and makes a repeated call
    // re-sort a camera whose depth or target texture has changed.
    m_PendingRemovals.remove(id);
    m_PendingAdditions.remove(id);
    m_Cameras.remove(id);
    m_OffscreenCameras.remove(id);
    InsertByDepth(camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras, *camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    const int id = camera->GetInstanceID();
    m_PendingRemovals.remove(id);
    m_PendingAdditions.remove(id);
    if (m_InsideRender)
        m_PendingRemovals.push_back(id);
    else
    {
        m_Cameras.remove(id);
        m_OffscreenCameras.remove(id);
    }
    // During a render the list still holds the removed camera, so the front may be that same one.
    // ApplyPendingChanges repeats this choice after the real removal.
    if (m_CurrentCameraID == id)
        m_CurrentCameraID = m_Cameras.empty() ? 0 : m_Cameras.front();
}

// Call this only after m_InsideRender is cleared, otherwise AddCamera would queue the additions
// again instead of inserting them.
void RenderManager::ApplyPendingChanges()
{
    CameraList removals;
    removals.swap(m_PendingRemovals);
    for (int id : removals)
    {
        m_Cameras.remove(id);
        m_OffscreenCameras.remove(id);
        if (m_CurrentCameraID == id)
            m_CurrentCameraID = m_Cameras.empty() ? 0 : m_Cameras.front();
    }
    CameraList additions;
    // AddCamera edits m_PendingAdditions, so the loop iterates over a swapped-out copy.
    additions.swap(m_PendingAdditions);
    for (int id : additions)
        if (Camera* camera = Resolve(id))
            AddCamera(camera);
}

void RenderManager::RenderOne(int cameraID, bool onScreen)
{
    Camera* camera = Resolve(cameraID);
    // The current camera is set before rendering, so code called during the render sees it through
    // GetCurrentCamera. It remains set after the loop ends.
    m_CurrentCameraID = camera != nullptr ? cameraID : 0;
    if (camera == nullptr)
        return;
    RenderCamera(*camera, onScreen);
    // What this camera grabbed goes back to the pool: the next camera grabs its own image.
    ZudadoDor::ReleaseGrabTextures();
}

void RenderManager::RenderCamera(Camera& camera, bool onScreen)
{
    if (m_CameraPass != nullptr)
    {
        if (camera.GetEnabled())
            m_CameraPass(camera);
        return;
    }
    // Only on-screen cameras take the stereo path, and it skips the culling below.
    if (onScreen && camera.GetEnabled() && camera.UsesStereo())
    {
        camera.RenderStereo(Camera::kRenderActivateTarget);
        return;
    }
    VisibleSet visible;
    if (camera.GetEnabled())
        camera.CullDefault(visible);
    // "OnPreCull" may have disabled it.
    if (camera.GetEnabled())
        camera.Render(visible, Camera::kRenderActivateTarget);
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRender = true;
    // Off-screen cameras may change the current viewport, so the earlier one is put back before
    // anything on-screen uses it.
    const RectInt keptViewPort = m_CurrentViewPort;
    // The lists do not change while inside render: every change is pending.
    for (int id : m_OffscreenCameras)
        RenderOne(id, false);
    m_CurrentViewPort = keptViewPort;
    m_InsideRender = false;
    ApplyPendingChanges();
}

void RenderManager::RenderCameras()
{
    m_InsideRender = true;
    RendererScene& scene = GetRendererScene();
    for (int id : m_Cameras)
    {
        scene.ApplyOcclusionDataIfChanged();
        RenderOne(id, true);
        // Pending scene removals are applied between cameras, once the finished camera's
        // VisibleSet and its node indices are gone.
        scene.ApplyPendingRemovals();
    }
    m_InsideRender = false;
    ApplyPendingChanges();
}

void RenderManager::UpdateAllRenderers()
{
    if (auto rendererJobsWait = GetEngineHooks().rendererJobsWait)
        rendererJobsWait();
    Renderer::UpdateAllRenderers();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (int id : m_Cameras)
        if (Camera* camera = Resolve(id); camera != nullptr && camera->IsImplicitAspect())
            camera->ResetAspect();
}

Camera* RenderManager::GetCurrentCamera() const { return Resolve(m_CurrentCameraID); }

void RenderManager::SetCurrentCamera(Camera* camera) { m_CurrentCameraID = camera ? camera->GetInstanceID() : 0; }

void RenderManager::AddCustomRenderable(Renderable* object, int queue)
{
    // An equal key goes after the existing entries (multimap insert).
    m_CustomRenderables.insert({queue, object});
}

void RenderManager::RemoveCustomRenderable(Renderable* object)
{
    // This drops every entry of the object, whatever queues it was added under.
    std::erase_if(m_CustomRenderables, [object](const auto& entry) { return entry.second == object; });
}

// The result can be shorter than GetCameraCount, because IDs that no longer resolve are left out.
std::vector<Camera*> RenderManager::GetAllCameras() const
{
    std::vector<Camera*> cameras;
    for (const CameraList* list : {&m_Cameras, &m_OffscreenCameras})
        for (int id : *list)
            if (Camera* camera = Resolve(id))
                cameras.push_back(camera);
    return cameras;
}
