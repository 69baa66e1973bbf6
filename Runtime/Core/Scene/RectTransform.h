#pragma once
// The rect transform as the scene graph sees it: a Transform subclass with
// the hooks that re-parenting and transform merging call. Here the hooks do
// nothing; the UI canvas module supplies the real rect transform.
#include "Runtime/Core/Scene/Transform.h"

namespace UI
{
class RectTransform : public Transform
{
public:
    static constexpr int kClassID = 224;
    using Super = Transform;

    // What re-parenting records before relinking and restores afterwards.
    struct ReparentState
    {
        Vector3f worldPosition;
        float rect[4] = {0, 0, 0, 0};
    };

    RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {}
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    virtual void CaptureStateForReparent(ReparentState& state);
    virtual void RestoreStateAfterReparent(const ReparentState& state);
    virtual void SetAnchoredPosition(float x, float y);
};
} // namespace UI
