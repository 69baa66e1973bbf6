#pragma once
// DivivUvozev.GUILayer: the camera component that draws GUI elements and
// finds the one under a screen position; DivivUvozev.GUIElement is the base
// of those elements.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class GUIElement : public Behaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIElement>& b);
};

class GUILayer : public Behaviour
{
public:
    // The element drawn at the screen position (pixels, bottom-left origin), or null.
    Ref<GUIElement> HitTest(Vector3 screenPosition);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayer>& b);
};
} // namespace DivivUvozev
