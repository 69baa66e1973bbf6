#pragma once
// Per-bone boxes of the vertices each bone weighs, in bone space, grown by
// the blend-shape extremes of every vertex.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Meshes/MeshTypes.h"
#include "Runtime/Meshes/VertexData.h"

void ComputeBoneBounds(const Matrix4x4f* bindPoses, uint32_t boneCount, StrideIterator<Vector3f> positions,
                       const BoneInfluence* skin, uint32_t vertexCount, const BlendShapeData& shapes,
                       MinMaxAABB* outBounds);
