#pragma once
// The abstract screen-space element (GUIText, GUITexture). An enabled,
// active element queues itself for the GUI element registry; a GUI layer
// draws the registered ones over its camera and hit-tests them.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Rect.h"

class GUIElement : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 133;

    GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "GUIElement"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    // Serialized exactly as a behaviour, down to the type tree's names.

    // The camera pixel rectangle is {x, y, width, height} in pixels.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // Inside the screen rectangle, right and top edges excluded; NaN never hits.
    bool HitTest(float x, float y, const Rectf& cameraRect);

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
};
