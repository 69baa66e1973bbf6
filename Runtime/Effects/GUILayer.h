#pragma once
// A camera's GUI layer: draws the registered GUI elements over the camera's
// image, lowest local z first, and answers which element is under a screen
// point (greatest z; the lower instance ID on a tie; layer 2 never hit).
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Effects/GUILayerHitCache.h"

class Camera;
class GUIElement;

class GUILayer : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 92;

    GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "GUILayer"; }
    static void RegisterClass();
    // The registry lives from the class start-up to its cleanup.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }
    // Serialized exactly as a behaviour, down to the type tree's names.

    void RenderGUILayer();
    // (x, y) in screen pixels; null when no element is there.
    GUIElement* HitTest(float x, float y);

protected:
    // A layer is found through its game object, never through a registry.
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    Camera* GetLayerCamera();

    GUILayerHitCache m_HitCache;
};

// The camera render step's call: the enabled GUI layer of the camera's game object draws.
void RenderCameraGUILayer(Camera& camera);
