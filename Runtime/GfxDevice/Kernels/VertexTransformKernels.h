#pragma once
// Vertex transforms of dynamic batching. Positions go through the whole
// matrix, normals and tangents through its upper 3x3 as it is (no inverse
// transpose, no renormalisation). Each kernel runs over the source from
// begin while the read pointer is below end; callers pass at least one vertex.
#include <cstdint>

// Mesh vertices: the position at the source pointer, the normal right after
// it, the tangent from the tangent source and N other bytes from the extra
// source, all at the source stride. Output per vertex, packed: position (12),
// normal (12), the N copied bytes, tangent xyz and the source w (16).
using TransformVertexStreamFunc = void (*)(const void* sourceBegin, const void* sourceEnd, const void* extraSource,
                                           const float* matrix, void* destination, int sourceStride,
                                           const void* tangentSource);

// 0-5 position, 6-11 position and normal, 12-17 position, normal and
// tangent; within each six, N = 0, 4, 8, 12, 16, 20 copied bytes.
constexpr int kTransformVertexStreamMembers = 18;
extern const TransformVertexStreamFunc TransformVertexStream_NEON[kTransformVertexStreamMembers];

// The member for these channels and copied bytes (0-20 in steps of 4);
// -1 for other byte counts or a tangent without a normal.
int GetTransformVertexStreamMember(bool normals, bool tangents, int copiedBytes);

// Sprite vertices of 20 bytes (position, uv) with one packed colour. Output:
// position, [normal], colour, uv, [tangent] (24, 36 or 52 bytes). The normal
// is minus the matrix's third column, the tangent its first column with w -1.
using TransformSpriteVerticesFunc = void (*)(const void* sourceBegin, const void* sourceEnd, const float* matrix,
                                             void* destination, uint32_t color);

enum SpriteTransformMember
{
    kSpriteTransformPosition = 0,
    kSpriteTransformNormal = 1,
    kSpriteTransformNormalTangent = 2,
};
extern const TransformSpriteVerticesFunc TransformSpriteVertices_NEON[3];

// Normal and tangent when both are wanted, normal alone when only it is.
SpriteTransformMember GetTransformSpriteVerticesMember(bool normals, bool tangents);
