#pragma once
// What a GUI layer's hit test reads of each registered element, kept between
// tests: the element and its game object, its local z and, for elements
// whose rectangle follows their transform, the screen rectangle. Filled again
// whenever an element may have changed: the registry applied changes, an
// object left the instance-ID table, a component changed state, a transform
// or a GUI texture's pixel inset moved (the placement epoch) or the camera
// rectangle differs.
#include "Runtime/Core/Math/Rect.h"

#include <cstdint>
#include <vector>

class GUIElement;
class GUIElementManager;
namespace Ruvov
{
class GameObject;
}

// The local z by which a layer orders and picks elements; 0 without a transform.
float GUIElementLocalZ(Ruvov::GameObject& gameObject);

class GUILayerHitCache
{
public:
    struct Entry
    {
        GUIElement* element;
        Ruvov::GameObject* gameObject;
        Rectf rect;     // valid when `kept`
        float z;
        bool kept;      // else the element answers the hit test itself
    };

    // The live elements in ascending instance-ID order, those without a game
    // object left out.
    const std::vector<Entry>& Refresh(const GUIElementManager& manager, const Rectf& cameraRect);

private:
    struct Key
    {
        std::uint64_t removals = 0;
        std::uint32_t registry = 0;
        std::uint32_t components = 0;
        std::uint32_t placement = 0;
        Rectf cameraRect{};
        bool operator==(const Key&) const;
    };
    void Fill(const GUIElementManager& manager, const Rectf& cameraRect);

    std::vector<Entry> m_Entries;
    Key m_Key;
    bool m_Filled = false;
};
