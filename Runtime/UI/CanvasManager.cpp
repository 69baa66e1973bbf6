/*
 * Keeps the list of separately drawn canvases and runs the frame's UI passes over it. The player
 * loop and the explicit camera render get plain function pointers, which look up the single
 * manager on each call. Between passes, a map from canvas to changed renderers collects pending
 * work, and SyncDirtyRenderers moves one canvas's share into its batch. The passes do nothing
 * until InitializeCanvasManager has run, and again after CleanupCanvasManager.
 */
#include "Runtime/UI/CanvasManager.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace
{
// Owned here: created by InitializeCanvasManager and deleted by CleanupCanvasManager.
CanvasManager* g_CanvasManager = nullptr;

// The depth test the UI shaders take: less-or-equal under cameras, always for overlays.
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

void SetGUIZTestMode(float mode)
{
    if (ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet())
        sheet->SetFloat(EnginePropertyNames::kGUIZTestMode, mode);
}

// Turns a member function into a plain function pointer, since the hook slots carry no object. The
// null check makes a pass harmless before initialization and after cleanup.
template <void (CanvasManager::*Pass)()> void RunPass()
{
    if (CanvasManager* manager = GetCanvasManager())
        (manager->*Pass)();
}

// The initializers are matched by position to the fields of CanvasLoopPasses. All the fields have
// the same type, so two swapped entries would still compile and run in the wrong slot.
const CanvasLoopPasses kPasses = {
    &RunPass<&CanvasManager::UpdateCanvasRectTransforms>, &RunPass<&CanvasManager::PlaceCameraCanvases>,
    &RunPass<&CanvasManager::SendWillRenderCanvases>,     &RunPass<&CanvasManager::AddWorldCanvases>,
    &RunPass<&CanvasManager::AddCameraCanvases>,          &RunPass<&CanvasManager::RenderOverlays>,
    &RunPass<&CanvasManager::UpdateOverlayDrawOrders>,
};

// Overlay canvases by ascending sorting order, camera canvases farthest first.
bool CanvasSortLess(Canvas* a, Canvas* b)
{
    const int modeA = a->GetEffectiveRenderMode(), modeB = b->GetEffectiveRenderMode();
    // Comparing modes first groups the list by mode; the rules below only order canvases within
    // one group.
    if (modeA != modeB)
        return modeA < modeB;
    if (modeA == Canvas::kScreenSpaceOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    // A plane distance of 100 sorts before one of 10, so the nearer canvas comes later in the
    // list.
    if (modeA == Canvas::kScreenSpaceCamera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    // World canvases compare as equal. std::sort is not stable, so their relative order, like that
    // of other ties, may change when the list is sorted.
    return false;
}

// A copy: a pass may change the list through messages.
std::vector<Canvas*> CanvasesOfMode(const std::vector<Canvas*>& canvases, int mode)
{
    std::vector<Canvas*> result;
    for (Canvas* canvas : canvases)
        if (canvas->GetEffectiveRenderMode() == mode)
            result.push_back(canvas);
    return result;
}
} // namespace

CanvasManager* GetCanvasManager() { return g_CanvasManager; }

void InitializeCanvasManager()
{
    // A second call keeps the existing manager and its list, and only installs the hooks again.
    if (g_CanvasManager == nullptr)
        g_CanvasManager = new CanvasManager();
    // The player loop sits above this module: it takes the passes through EngineHooks.
    if (auto install = GetEngineHooks().installCanvasPasses)
        install(kPasses);
    // A camera rendered on its own, outside the frame's camera pass, places
    // the camera canvases, lets scripts rebuild, then queues its canvases.
    CameraExplicitRenderHooks hooks;
    hooks.first = [](int) { kPasses.uiCameraCanvasesPrepare(); };
    hooks.second = [](int, int) { kPasses.uiSendWillRender(); };
    hooks.prepareForCamera = [](Camera& camera) {
        if (CanvasManager* manager = GetCanvasManager())
            manager->AddCanvasesForCamera(camera);
    };
    GetEngineHooks().cameraExplicitRender = hooks;
}

void CleanupCanvasManager()
{
    // The camera hooks are reset before the manager goes away. The pointer is nulled after the
    // delete because the installed loop passes stay callable and test it.
    GetEngineHooks().cameraExplicitRender = CameraExplicitRenderHooks();
    delete g_CanvasManager;
    g_CanvasManager = nullptr;
}

const CanvasLoopPasses& GetCanvasLoopPasses() { return kPasses; }

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() != Canvas::kScreenSpaceOverlay)
    {
        m_Canvases.push_back(canvas);
        return;
    }
    // The search stops at the first strictly greater order, so equal ones keep their insertion
    // order: adding 5 to 0, 5, 9 gives 0, 5, 5, 9 with the new canvas third.
    auto after = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                              [&](Canvas* listed) { return listed->GetSortingOrder() > canvas->GetSortingOrder(); });
    m_Canvases.insert(after, canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    auto found = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (found != m_Canvases.end())
        m_Canvases.erase(found);
    // The map is keyed by raw pointer, so the entry must go with the canvas; otherwise a later
    // canvas at the same address would inherit its renderers.
    m_DirtyRenderers.erase(canvas);
}

void CanvasManager::SortCanvases() { std::sort(m_Canvases.begin(), m_Canvases.end(), &CanvasSortLess); }

int CanvasManager::GetCanvasIndex(const Canvas* canvas) const
{
    auto found = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return int(found - m_Canvases.begin());
}

void CanvasManager::AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    // A renderer without an owner canvas passes null here and is not recorded. The set makes
    // repeated marking harmless.
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(renderer);
}

void CanvasManager::RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].erase(renderer);
}

void CanvasManager::SyncDirtyRenderers(Canvas* canvas)
{
    auto found = m_DirtyRenderers.find(canvas);
    if (found == m_DirtyRenderers.end() || found->second.empty())
        return;
    std::set<CanvasRenderer*> renderers;
    // Swapping empties the stored set before any renderer runs. A renderer that marks itself again
    // during the loop goes into the stored set for the next sync and does not disturb the
    // iteration.
    renderers.swap(found->second);
    for (CanvasRenderer* renderer : renderers)
        renderer->SyncToBatch();
}

size_t CanvasManager::GetDirtyRendererCount(Canvas* canvas) const
{
    auto found = m_DirtyRenderers.find(canvas);
    return found == m_DirtyRenderers.end() ? 0 : found->second.size();
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    for (Canvas* canvas : std::vector<Canvas*>(m_Canvases))
        canvas->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases()
{
    for (Canvas* canvas : CanvasesOfMode(m_Canvases, Canvas::kScreenSpaceCamera))
        canvas->UpdateCameraCanvasTransform();
}

void CanvasManager::SendWillRenderCanvases()
{
    if (GetMonoManagerIfExists() == nullptr)
        return;
    const ScriptingMethod& method = m_WillRenderCanvases.Get();
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.InvokeChecked();  // an exception is logged; the frame goes on
}

void CanvasManager::AddWorldCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
    // The counter starts at 0 in each pass and is handed to the pass's canvases in list order, so
    // the list order decides how they are numbered.
    uint16_t counter = 0;
    for (Canvas* canvas : CanvasesOfMode(m_Canvases, Canvas::kWorldSpace))
        canvas->AddToCamera(nullptr, counter);
}

void CanvasManager::AddCameraCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (Canvas* canvas : CanvasesOfMode(m_Canvases, Canvas::kScreenSpaceCamera))
        canvas->AddToCamera(canvas->GetRootCamera(), counter);
}

void CanvasManager::AddCanvasesForCamera(Camera& camera)
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (Canvas* canvas : std::vector<Canvas*>(m_Canvases))
    {
        const int mode = canvas->GetEffectiveRenderMode();
        // A world canvas is added to whichever camera is rendering, a camera canvas only to its
        // own root camera, and overlays to neither. Both kinds share one counter, unlike in the
        // separate frame passes.
        if (mode == Canvas::kWorldSpace)
            canvas->AddToCamera(&camera, counter);
        else if (mode == Canvas::kScreenSpaceCamera && canvas->GetRootCamera() == &camera)
            canvas->AddToCamera(&camera, counter);
    }
}

void CanvasManager::RenderOverlays()
{
    if (GfxDevice* device = GetGfxDevice())
    {
        // Overlays belong to no camera, so the viewport is set to the window rectangle here,
        // flipped when the device needs it, rather than left as the last camera had it.
        RectInt viewport = RectfToRectInt(GetRenderManager().GetWindowRect());
        FlipScreenRectIfNeeded(*device, viewport);
        device->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }
    SetGUIZTestMode(kZTestAlways);
    for (Canvas* canvas : CanvasesOfMode(m_Canvases, Canvas::kScreenSpaceOverlay))
        canvas->RenderOverlay();
}

void CanvasManager::UpdateOverlayDrawOrders()
{
    // World and camera canvases are prepared by their passes in every frame.
    for (Canvas* canvas : CanvasesOfMode(m_Canvases, Canvas::kScreenSpaceOverlay))
        canvas->UpdateDrawOrderInHierarchy();
}
} // namespace UI
