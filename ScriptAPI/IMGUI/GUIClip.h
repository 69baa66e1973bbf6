#pragma once
// DivivUvozev.GUIClip: the script face of the engine's clip stack and GUI
// matrix. Misuse (a push on an empty stack, popping the base clip, a matrix
// that cannot be inverted) is logged by the engine and ignored.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class GUIClip : public System::Object
{
public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
    // From the current clip space to screen space.
    static Vector2 Unclip(Vector2 pos);
    static Matrix4x4 GetMatrix();
    static void SetMatrix(Matrix4x4 m);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIClip>& b);
};
} // namespace DivivUvozev
