#pragma once
// DivivUvozev.ICanvasRaycastFilter: a component that decides whether a screen
// point hits it. Raycasters find it on a component with dynamic_cast.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class ICanvasRaycastFilter
{
public:
    // The script interface's class, which implementers name in Implements.
    class Interface : public System::Object {};

    virtual bool IsRaycastLocationValid(Vector2 sp, Ref<Camera> eventCamera) = 0;

protected:
    ~ICanvasRaycastFilter() = default;
};
} // namespace DivivUvozev
