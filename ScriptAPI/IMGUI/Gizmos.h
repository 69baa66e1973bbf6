#pragma once
// DivivUvozev.Gizmos: editor debug drawing. The player draws nothing; the
// calls exist so that scripts using them run.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class Gizmos : public System::Object
{
public:
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void DrawCube(Vector3 center, Vector3 size);
    static void set_color(Color value);
    static void set_matrix(Matrix4x4 value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Gizmos>& b);
};
} // namespace DivivUvozev
