#pragma once
// The meshes lights of the pre-pass are drawn with: an icosahedron and a
// once-subdivided icosphere around the unit sphere for point lights, and a
// pyramid from the apex at the origin to the square (+-1, +-1, 1) for spot
// lights. Made in code on first use, hidden, and made again when destroyed;
// faces wind counter-clockwise seen from outside.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector3.h"

class Mesh;

enum class LightVolumeMesh
{
    kIcosahedron,
    kIcosphere,
    kPyramid,
};

// "icosahedron.fbx", "icosphere.fbx", "pyramid.fbx".
const char* LightVolumeMeshName(LightVolumeMesh kind);
void BuildLightVolumeGeometry(LightVolumeMesh kind, std::vector<Vector3f>& vertices, std::vector<std::uint32_t>& triangles);
// Null when the mesh cannot be made: the light then draws nothing.
Mesh* GetLightVolumeMesh(LightVolumeMesh kind);
// Destroys the meshes (and their device buffers) before their device goes;
// the render loops' stop.
void DestroyLightVolumeMeshes();
