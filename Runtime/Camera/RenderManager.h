#pragma once
// The one list of active cameras: on-screen cameras and off-screen cameras
// (those with a target texture), each in ascending depth, equal depths in
// order of addition. It drives them each frame, off-screen first, and defers
// list changes made while a camera loop runs (removals, then additions).
// The lists hold instance IDs: a destroyed camera resolves to null and is
// skipped.
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Core/Math/Rect.h"

#include <list>
#include <map>
#include <vector>

class Behaviour;
class Camera;
class VisibleSet;

// An object the render loops draw at its render-queue position.
class Renderable
{
public:
    virtual ~Renderable() = default;
    // The culling results of the camera being rendered.
    virtual void RenderRenderable(const VisibleSet& visible) = 0;
};

class RenderManager
{
public:
    RenderManager();
    using CameraList = std::list<int>;
    // Replaces each enabled camera's cull and render (for tests).
    using CameraPass = void (*)(Camera& camera);
    using CustomRenderables = std::multimap<int, Renderable*>;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    void RenderOffscreenCameras();
    void RenderCameras();
    // Brings every renderer on the update list into the scene, after the
    // wait for jobs that still write what renderers read.
    static void UpdateAllRenderers();
    void SetCameraPass(CameraPass pass) { m_CameraPass = pass; }

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // Stores the window and recomputes the implicit aspects of the on-screen cameras.
    void SetWindowRect(const Rectf& rect);

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    const RectInt& GetCurrentViewPort() const { return m_CurrentViewPort; }
    void SetCurrentViewPort(const RectInt& rect) { m_CurrentViewPort = rect; }

    void AddCustomRenderable(Renderable* object, int queue);
    void RemoveCustomRenderable(Renderable* object);
    const CustomRenderables& GetCustomRenderables() const { return m_CustomRenderables; }

    // Script behaviours whose script has "OnRenderObject"; a node unlinks
    // itself when its behaviour leaves its managers.
    void AddOnRenderObject(BehaviourListNode& node) { m_OnRenderObjectList.PushBack(node); }
    BehaviourList& GetOnRenderObjectList() { return m_OnRenderObjectList; }
    // Calls each listed behaviour once; behaviours removed during a call are
    // not called afterwards.
    void InvokeOnRenderObject();
    // The call made per listed behaviour (the script behaviour's by default).
    using RenderObjectCall = void (*)(Behaviour& behaviour);
    void SetRenderObjectCall(RenderObjectCall call) { m_RenderObjectCall = call; }

    bool IsInsideRender() const { return m_InsideRender; }
    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }
    // On-screen cameras first, then off-screen ones, in list order.
    int GetCameraCount() const { return int(m_Cameras.size() + m_OffscreenCameras.size()); }
    std::vector<Camera*> GetAllCameras() const;

private:
    void InsertByDepth(CameraList& list, Camera& camera);
    void ApplyPendingChanges();
    // Renders the camera, then returns its grab textures to the pool.
    void RenderOne(int cameraID, bool onScreen);
    void RenderCamera(Camera& camera, bool onScreen);

    int m_CurrentCameraID = 0;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    CameraList m_PendingAdditions;
    CameraList m_PendingRemovals;
    bool m_InsideRender = false;
    Rectf m_WindowRect{0, 0, 128, 128};
    RectInt m_CurrentViewPort{0, 0, 128, 128};
    CustomRenderables m_CustomRenderables;
    CameraPass m_CameraPass = nullptr;
    BehaviourList m_OnRenderObjectList;
    RenderObjectCall m_RenderObjectCall;
};

// Puts script behaviours with "OnRenderObject" into the render manager's list.
void InstallRenderManagerBehaviourHooks();

// The process-wide render manager: made and destroyed by the graphics
// settings' class callbacks (InstallRenderManagerLifetime connects them);
// GetRenderManager makes one when none exists yet.
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
void CreateRenderManager();
void DestroyRenderManager();
void InstallRenderManagerLifetime();
