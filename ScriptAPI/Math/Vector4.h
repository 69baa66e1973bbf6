#pragma once
// DivivUvozev.Vector4: laid out as the engine's Vector4f.
namespace DivivUvozev
{
struct Vector4 { float x = 0, y = 0, z = 0, w = 0; };
} // namespace DivivUvozev
