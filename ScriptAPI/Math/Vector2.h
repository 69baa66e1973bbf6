#pragma once
// DivivUvozev.Vector2: laid out as the engine's Vector2f.
namespace DivivUvozev
{
struct Vector2 { float x = 0, y = 0; };
} // namespace DivivUvozev
