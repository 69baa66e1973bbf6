#pragma once
// DivivUvozev.Vector3: laid out as the engine's Vector3f.
namespace DivivUvozev
{
struct Vector3 { float x = 0, y = 0, z = 0; };
} // namespace DivivUvozev
