#pragma once
// Merges vertices with identical positions, in place, for collision meshes
// with 16-bit triangle indices. The first of equal vertices keeps its place
// (compacted to the front); remap[i] is the index vertex i became. A
// coordinate that is not a number never matches.
//
// Answers true when at least two vertices merged (positions shrunk, indices
// rewritten); false leaves positions and indices unchanged. More vertices
// than 16-bit indices address, or an index not below the vertex count, is
// refused with false and touches nothing, remap included.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<std::uint16_t>& indices,
                  DynamicArray<std::uint16_t>& remap);
