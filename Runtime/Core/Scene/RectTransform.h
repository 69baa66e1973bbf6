#pragma once
// Stand-in for the rect transform until the UI canvas module supplies it:
// class 224, a Transform whose re-parenting hooks and anchored position do
// nothing. The UI module replaces this class (and its entry in
// GetSceneClassImplementations) with the real one, overriding the hooks.
#include "Runtime/Core/Scene/Transform.h"

namespace UI
{
class RectTransform : public Transform
{
public:
    static constexpr int kClassID = kRectTransformClassID;
    using Super = Transform;

    RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {}
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
};
} // namespace UI
