#pragma once
// Class 224 for programs without the UI module: a Transform whose rect
// transform hooks do nothing. Programs that link the UI register its
// UI::RectTransform under the same class ID instead.
#include "Runtime/Core/Scene/Transform.h"

class RectTransformStandIn : public Transform
{
public:
    static constexpr int kClassID = kRectTransformClassID;
    using Super = Transform;

    RectTransformStandIn(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {}
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
};
