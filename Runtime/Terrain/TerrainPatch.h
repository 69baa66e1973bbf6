#pragma once
// One patch of a terrain's quadtree for one camera: its level-of-detail
// state this frame and last, its bounds and error, and its vertex buffer
// while it is drawn.
#include "Runtime/Core/Math/AABB.h"

#include <cstdint>

class VBO;

enum TerrainPatchState
{
    kPatchHidden = 0, // under a drawn coarser patch, or outside the selection
    kPatchSplit = 1,
    kPatchDrawn = 2,
};

enum TerrainPatchFlags : uint8_t
{
    kPatchNear = 1,            // within the base-map distance: drawn with the splat passes
    kPatchVerticesStale = 2,
    kPatchIndicesStale = 4,
};

struct TerrainPatch
{
    VBO* buffer = nullptr;
    int firstIndexByte = 0;
    int indexCount = 0;
    int primitive = 0; // 1, a triangle strip, once indices are set
    int firstVertex = 0;
    int vertexCount = 0;
    AABB localBounds;
    int edgeMask = -1;
    float error = 1.0f;
    int state = kPatchHidden;
    int previousState = kPatchHidden;
    int x = 0, z = 0, level = 0;
    AABB worldBounds;
    uint8_t flags = 0;
};
