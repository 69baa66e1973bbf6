#pragma once
// CPU skinning: each vertex goes through the blend of its bones' matrices,
// B = sum of weight x bone (weights used as given; one bone: its matrix).
// Positions through all of B, normals and tangent xyz through its 3x3,
// tangent w kept. The output layout is the source's: P (12 bytes), PN (24)
// or PNT (40). Influences per vertex: 1 bone an int32 index; 2 bones two
// float weights then two int32 indices; 4 bones four weights then four
// indices. Callers pass at least one vertex.
#include <cstdint>

using SkinVerticesFunc = void (*)(const float* boneMatrices, const void* sourceBegin, const void* sourceEnd,
                                  const void* influences, void* destination);

struct BoneInfluence2
{
    float weight[2];
    int32_t index[2];
};

struct BoneInfluence4
{
    float weight[4];
    int32_t index[4];
};

enum SkinChannels
{
    kSkinPosition = 0,
    kSkinPositionNormal = 1,
    kSkinPositionNormalTangent = 2,
};

// [bones per vertex 1, 2, 4][channels].
extern const SkinVerticesFunc SkinVertices_NEON[3][3];

// PNT with normals and tangents, P without normals, else PN; null for
// tangents without normals or a bone count other than 1, 2 or 4.
SkinVerticesFunc SelectSkinVertices_NEON(int bonesPerVertex, bool normals, bool tangents);
