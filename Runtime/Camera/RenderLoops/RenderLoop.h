#pragma once
// A camera's render loop: the dispatch that turns the visible set into
// opaque and transparent render items, runs the loop of the camera's path
// over each, and the temporary textures loops hand over for the camera's
// end. One per camera, kept with it; the item lists keep their storage.
#include <cstdint>
#include <vector>

#include "Runtime/Camera/RenderLoops/RenderItem.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;
class GfxDevice;
class RenderTexture;
class Renderable;
class VisibleSet;

constexpr int kOpaqueQueueEnd = 2501;
constexpr int kTransparentQueueEnd = 5000;

class RenderLoop
{
public:
    static constexpr int kMaxTemporaryTextures = 8;

    explicit RenderLoop(Camera& camera) : m_Camera(camera) {}
    void Execute(int renderingPath, VisibleSet& visible);
    // False with an error when eight are held already.
    bool AddTemporaryTexture(RenderTexture* texture);
    void ReleaseTemporaryTextures();
    int GetTemporaryTextureCount() const { return m_TemporaryCount; }

    // Filled by the dispatch; read by the loops.
    Camera& GetCamera() { return m_Camera; }
    VisibleSet* GetVisibleSet() { return m_Visible; }
    const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    const Rectf& GetRenderRect() const { return m_RenderRect; }
    int GetQueueStart() const { return m_QueueStart; }
    int GetQueueEnd() const { return m_QueueEnd; }
    std::vector<RenderItem>& GetOpaqueItems() { return m_Opaque; }
    std::vector<RenderItem>& GetTransparentItems() { return m_Transparent; }
    // Custom renderables at queue positions run at most once per camera.
    void InvokeQueueCallbacks(int upToQueue, bool inRangeOnly);
    // A loop's first device steps: the view matrix, sRGB writes for a linear
    // loop into a target that takes them, and the camera's clear when asked.
    void BeginDrawing(GfxDevice& device, bool linear, bool clearFirst);
    // Adds items the pre-pass did not draw (forward-drawn or transparent)
    // to its depth and depth-normals textures, as the camera's depth mode asks.
    void AddItemsToDepthTextures(RenderTexture* depth, RenderTexture* depthNormals,
                                 const std::vector<RenderItem>& items, bool depthHasOwnDepth, bool skipDepth,
                                 bool keepViewport);

    // The camera's loop (made on first use, kept with the camera).
    static RenderLoop& For(Camera& camera);

private:
    void Prepare();
    void CollectItems();

    Camera& m_Camera;
    VisibleSet* m_Visible = nullptr;
    Matrix4x4f m_ViewMatrix;
    Rectf m_RenderRect;
    Vector3f m_CameraPosition;
    bool m_SortByViewDepth = false;
    int m_QueueStart = 0;
    int m_QueueEnd = kOpaqueQueueEnd;
    std::vector<RenderItem> m_Opaque;
    std::vector<RenderItem> m_Transparent;
    std::vector<const Renderable*> m_InvokedCallbacks;
    RenderTexture* m_TemporaryTextures[kMaxTemporaryTextures] = {};
    int m_TemporaryCount = 0;
};

// Installs the dispatch, the temporaries' release and the built-in keywords.
void InstallRenderLoops();
// Forgets the resources the loops kept for the engine's run.
void UninstallRenderLoops();
