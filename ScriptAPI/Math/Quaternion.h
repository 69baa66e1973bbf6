#pragma once
// DivivUvozev.Quaternion: laid out as the engine's Quaternionf.
namespace DivivUvozev
{
struct Quaternion { float x = 0, y = 0, z = 0, w = 0; };
} // namespace DivivUvozev
