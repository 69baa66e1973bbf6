#pragma once
// The abstract screen-space element (GUIText, GUITexture). An enabled,
// active element queues itself for the GUI element registry; a GUI layer
// draws the registered ones over its camera and hit-tests them.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Rect.h"

#include <cstdint>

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
    // True when the screen rectangle follows only from the transforms, the
    // camera rectangle and fields whose setters move the transform placement
    // epoch, so a layer may keep it while none of those moved.
    virtual bool ScreenRectFollowsTransform() const { return false; }
    // Inside the screen rectangle, right and top edges excluded; NaN never hits.
    bool HitTest(float x, float y, const Rectf& cameraRect);

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
};

// Inside the rectangle, right and top edges excluded; written so that a NaN
// fails every comparison.
inline bool GUIRectContains(const Rectf& r, float x, float y)
{
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

