/*
 * Draws the registered GUI elements over a camera and picks the one under a screen point. Both
 * paths use the camera on the layer's own game object and its culling mask. Only drawing applies
 * the registry's queued changes, so a hit test sees the set as the last draw left it, read through
 * the layer's hit cache.
 */
#include "Runtime/Effects/GUILayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/GUIElement.h"
#include "Runtime/Effects/GUIElementManager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
constexpr std::uint32_t kIgnoreRaycastLayerBit = 1u << 2;

float LocalZ(GUIElement& element)
{
    Ruvov::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr ? GUIElementLocalZ(*gameObject) : 0.0f;
}

// Layer 5 tests bit 0x20 of the mask; an element without a game object is in no mask.
bool InMask(const Ruvov::GameObject* gameObject, std::uint32_t mask)
{
    return gameObject != nullptr && (mask & (1u << gameObject->GetLayer())) != 0;
}
} // namespace

void GUILayer::RegisterClass() { RegisterObjectClass<GUILayer>("GUILayer", false); }
void GUILayer::InitializeClass() { CreateGUIElementManager(); }
void GUILayer::CleanupClass() { DestroyGUIElementManager(); }

Camera* GUILayer::GetLayerCamera()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactType(Camera::kClassID)) : nullptr;
}

void GUILayer::RenderGUILayer()
{
    GUIElementManager* manager = GetGUIElementManagerPtr();
    if (manager == nullptr)
        return;
    // Done before the camera check, so queued changes take effect even when this layer has no
    // camera to draw with.
    manager->ApplyPendingChanges();
    Camera* camera = GetLayerCamera();
    if (manager->GetElements().empty() || camera == nullptr)
        return;
    // Each element's z read once: the sort compares the same values in the
    // same order as comparing the transforms would.
    struct Entry
    {
        GUIElement* element;
        float z;
    };
    std::vector<Entry> elements;
    elements.reserve(manager->GetElements().size());
    for (std::int32_t instanceID : manager->GetElements())
        if (GUIElement* element = PPtr<GUIElement>(instanceID))
            elements.push_back({element, LocalZ(*element)});
    // Ascending z paints greater values later, on top, which agrees with HitTest picking the
    // greatest z.
    std::sort(elements.begin(), elements.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    const std::uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetCameraRect(true);
    for (const Entry& entry : elements)
        if (InMask(entry.element->GetGameObjectPtr(), mask))
            entry.element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(float x, float y)
{
    GUIElementManager* manager = GetGUIElementManagerPtr();
    Camera* camera = GetLayerCamera();
    if (manager == nullptr || camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(x, y, camera->GetNear()));
    // Written as a negated range test so that a NaN coordinate is rejected too; exactly 1 already
    // counts as outside.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf cameraRect = camera->GetCameraRect(true);
    const Rectf& window = GetRenderManager().GetWindowRect();
    // Scaled by the window size: a viewport x of 0.25 in a window 800 wide gives px = 200.
    const float px = viewport.x * window.width, py = viewport.y * window.height;
    const std::uint32_t mask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;
    GUIElement* best = nullptr;
    float bestZ = -std::numeric_limits<float>::infinity();
    for (const GUILayerHitCache::Entry& entry : m_HitCache.Refresh(*manager, cameraRect))
    {
        // The layer is read live: changing it moves none of the cache's counters.
        if (!InMask(entry.gameObject, mask))
            continue;
        // A kept entry is tested against its cached rectangle; the others compute theirs again
        // through the element on every test.
        if (!(entry.kept ? GUIRectContains(entry.rect, px, py) : entry.element->HitTest(px, py, cameraRect)))
            continue;
        // The strict comparison settles ties: entries come in ascending ID order, so with IDs 10
        // and 12 both at z 1, 10 is stored first and 12 does not replace it.
        if (entry.z > bestZ)
        {
            best = entry.element;
            bestZ = entry.z;
        }
    }
    return best;
}

void RenderCameraGUILayer(Camera& camera)
{
    Ruvov::GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<GUILayer*>(gameObject->QueryComponent(GUILayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUILayer();
}
