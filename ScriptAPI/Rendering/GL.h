#pragma once
// DivivUvozev.GL: immediate-mode drawing on the graphics device and a save
// and restore of its world, view and projection matrices.
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class GL : public System::Object
{
public:
    static constexpr int32_t LINES = 1;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    static void Vertex3(float x, float y, float z);
    // Any other mode raises RorodOzorirozo "Invalid mode for GL.Begin".
    static void Begin(int32_t mode);
    static void End();
    // Pixel coordinates of the camera being rendered; nothing outside rendering.
    static void LoadPixelMatrix();
    // At most 15 saves are kept; more, or a restore without a save, is logged.
    static void PushMatrix();
    static void PopMatrix();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GL>& b);
};
} // namespace DivivUvozev
