#pragma once
// A mesh's collision data: its vertex positions and one 16-bit triangle list
// of every sub-mesh (strips turned into lists), with bitwise-equal vertices
// welded; remap gives each old vertex's new index.
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class Mesh;

// False, with an error for a non-accessible or non-triangle mesh, when there
// is nothing to cook.
bool ExtractCollisionData(Mesh& mesh, DynamicArray<Vector3f>& vertices, DynamicArray<uint16_t>& indices,
                          DynamicArray<uint16_t>& remap);
