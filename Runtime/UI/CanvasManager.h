#pragma once
// The one list of canvases drawn on their own (enabled roots and nested
// canvases that override sorting), each canvas's set of changed renderers,
// and the per-frame passes the player loop calls.
#include <cstddef>
#include <map>
#include <set>
#include <vector>
#include "Runtime/UI/CachedScriptingMethod.h"

class Camera;

namespace UI
{
class Canvas;
class CanvasRenderer;

class CanvasManager
{
public:
    // Overlay canvases go before the first with a greater sorting order; others go last.
    void AddCanvas(Canvas* canvas);
    // Erases the first occurrence and the canvas's dirty set.
    void RemoveCanvas(Canvas* canvas);
    void SortCanvases();
    // The position in the list; the list's length when not listed.
    int GetCanvasIndex(const Canvas* canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    void AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void SyncDirtyRenderers(Canvas* canvas);
    size_t GetDirtyRendererCount(Canvas* canvas) const;

    // The passes, in frame order.
    void UpdateCanvasRectTransforms();
    void PlaceCameraCanvases();
    void SendWillRenderCanvases();
    void AddWorldCanvases();
    void AddCameraCanvases();
    void AddCanvasesForCamera(Camera& camera);
    void RenderOverlays();
    // In a frame that is not drawn, in place of RenderOverlays: the overlay
    // canvases' draw order alone, so that their graphics have the depths the
    // raycaster reads, as a drawn frame leaves them. No batch is built.
    void UpdateOverlayDrawOrders();

    // The canvases' default materials of this engine run, by instance ID,
    // made on first use (Canvas::GetDefaultCanvasMaterial).
    struct DefaultMaterialIDs
    {
        int ui = 0;
        int text = 0;
    };
    DefaultMaterialIDs& GetDefaultMaterialIDs() { return m_DefaultMaterials; }

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
    CachedScriptingMethod m_WillRenderCanvases{"DivivUvozev.dll", "DivivUvozev", "Canvas", "SendWillRenderCanvases"};
    DefaultMaterialIDs m_DefaultMaterials;
};

// Null before InitializeCanvasManager and after CleanupCanvasManager.
CanvasManager* GetCanvasManager();
void InitializeCanvasManager();
void CleanupCanvasManager();

// The passes as the player loop's hook slots take them; each does nothing
// without a manager.
struct CanvasLoopPasses
{
    void (*uiEarlyFrame)();
    void (*uiCameraCanvasesPrepare)();
    void (*uiSendWillRender)();
    void (*uiWorldCanvasesBeforeRender)();
    void (*uiCameraCanvasesBeforeRender)();
    void (*uiRenderOverlay)();
    void (*uiUnrenderedFrame)();
};
const CanvasLoopPasses& GetCanvasLoopPasses();

} // namespace UI
