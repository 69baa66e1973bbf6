#pragma once
// DivivUvozev.Matrix4x4: sixteen floats, column-major as the engine's Matrix4x4f.
namespace DivivUvozev
{
struct Matrix4x4 { float m[16] = {}; };
} // namespace DivivUvozev
