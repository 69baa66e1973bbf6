/*
 * Keeps what a layer's hit test needs and rebuilds all of it when a change counter or the camera
 * rectangle differs from the last fill. The entries hold raw pointers, so the removal count in the
 * key matters for lifetime as well as freshness: it forces a refill before entries of a removed
 * object are used again.
 */
#include "Runtime/Effects/GUILayerHitCache.h"

#include "Runtime/Core/Objects/InstanceIDRemovals.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"
#include "Runtime/Effects/GUIElement.h"
#include "Runtime/Effects/GUIElementManager.h"

#include <cstring>

float GUIElementLocalZ(Ruvov::GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransform();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool GUILayerHitCache::Key::operator==(const Key& other) const
{
    // The camera rectangle bit for bit: the same bits give the same rectangles.
    return removals == other.removals && registry == other.registry && components == other.components &&
           placement == other.placement &&
           std::memcmp(&cameraRect, &other.cameraRect, sizeof(Rectf)) == 0;
}

const std::vector<GUILayerHitCache::Entry>& GUILayerHitCache::Refresh(const GUIElementManager& manager,
                                                                      const Rectf& cameraRect)
{
    // Read before filling: a change while filling moves one of them on.
    Key key;
    key.removals = GetInstanceIDRemovalCount();
    key.registry = manager.GetVersion();
    key.components = GetComponentStateEpoch();
    key.placement = GetTransformPlacementEpoch();
    key.cameraRect = cameraRect;
    // The flag covers the first call, when a key of all zeros could equal the default one with
    // nothing filled yet.
    if (!m_Filled || !(key == m_Key))
    {
        Fill(manager, cameraRect);
        // Stores the key read before Fill: if filling moves the placement epoch from 7 to 8, the
        // stored 7 differs at the next call and the entries are rebuilt.
        m_Key = key;
        m_Filled = true;
    }
    return m_Entries;
}

void GUILayerHitCache::Fill(const GUIElementManager& manager, const Rectf& cameraRect)
{
    m_Entries.clear();
    for (std::int32_t instanceID : manager.GetElements())
    {
        GUIElement* element = PPtr<GUIElement>(instanceID);
        Ruvov::GameObject* gameObject = element != nullptr ? element->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr)
            continue;
        const bool kept = element->ScreenRectFollowsTransform();
        // The empty rectangle is only a filler, since the hit test reads it for kept entries
        // alone.
        const Rectf rect = kept ? element->GetScreenRect(cameraRect) : Rectf{};
        m_Entries.push_back({element, gameObject, rect, GUIElementLocalZ(*gameObject), kept});
    }
}
