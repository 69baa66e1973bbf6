/*
 * Passes immediate-mode drawing calls straight to the natives, keeping no state of its own. Order
 * is up to the caller: for a quad in pixels, PushMatrix, LoadPixelMatrix, Begin(7), four Vertex3
 * calls, End, then PopMatrix to bring the saved matrices back.
 */
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(float, float, float)> s_Vertex3{"DivivUvozev.GL::Vertex3(System.Single,System.Single,System.Single)"};
InternalCall<void(int32_t)> s_Begin{"DivivUvozev.GL::Begin(System.Int32)"};
InternalCall<void()> s_End{"DivivUvozev.GL::End()"};
InternalCall<void()> s_LoadPixelMatrix{"DivivUvozev.GL::LoadPixelMatrix()"};
InternalCall<void()> s_PushMatrix{"DivivUvozev.GL::PushMatrix()"};
InternalCall<void()> s_PopMatrix{"DivivUvozev.GL::PopMatrix()"};

// A slot added above must be entered here too, or GLInternalCalls won't include it.
InternalCallSlot* const kGLSlots[] = {&s_Vertex3, &s_Begin, &s_End, &s_LoadPixelMatrix, &s_PushMatrix, &s_PopMatrix};
} // namespace

InternalCallList GLInternalCalls() { return kGLSlots; }

void GL::Vertex3(float x, float y, float z) { s_Vertex3(x, y, z); }
void GL::Begin(int32_t mode) { s_Begin(mode); }
void GL::End() { s_End(); }
void GL::LoadPixelMatrix() { s_LoadPixelMatrix(); }
void GL::PushMatrix() { s_PushMatrix(); }
void GL::PopMatrix() { s_PopMatrix(); }

void GL::DescribeScriptClass(ScriptRuntime::ClassBuilder<GL>& b) { b.Name("DivivUvozev", "GL"); }
} // namespace DivivUvozev
