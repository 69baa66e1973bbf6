#pragma once
// One CPU skinning job: a mesh's stream-0 vertices deformed by its blend
// shapes, then by its bone matrices, into a destination of the same layout.
// A new info is all zero.
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

class GPUSkinningInfo;
struct BlendShapeData;
struct MeshBlendShape;

struct SkinMeshInfo
{
    int bonesPerVertex = 0;             // 1, 2 or 4: the form of compactSkin's records
    const void* compactSkin = nullptr;  // one influence record per vertex
    int boneCount = 0;
    const uint8_t* inVertices = nullptr;
    uint8_t* outVertices = nullptr;     // the device points it at a mapped destination
    int inStride = 0;
    int outStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* allocatedBuffer = nullptr;    // owned: the bone matrices, then the blend-shape weights
    Matrix4x4f* cachedPose = nullptr;
    float* blendshapeWeights = nullptr;
    int blendshapeCount = 0;
    const BlendShapeData* blendshapes = nullptr;
    bool memExport = false;
    GPUSkinningInfo* gpuSkinningInfo = nullptr;

    // One 64-byte aligned block of boneCount matrices and blendshapeCount
    // floats; nothing when both are 0. False when it cannot be had.
    bool AllocateBuffer();
    void Release();

};

// The whole deformation of one job: a plain copy without bones or blend
// shapes; blend shapes go into a scratch block that is then skinned.
void DeformSkinnedMesh(SkinMeshInfo& info);
// The job function the device schedules: DeformSkinnedMesh; answers null.
void* DeformSkinnedMeshJob(void* info);

// The source vertices plus every channel's weighted frames, into a
// destination of inStride x vertexCount bytes.
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination);
// Adds one shape, weight limited to 1, to vertices already in the destination.
void ApplyBlendShape(const MeshBlendShape& shape, const BlendShapeData& data, float weight, const SkinMeshInfo& info,
                     uint8_t* destination);

// The portable skinning kernels: any stride, nothing renormalized.
void SkinMeshGeneric(const SkinMeshInfo& info);
// The vector kernels for packed position, normal, tangent; false when they
// cannot take the info, so that the caller runs SkinMeshGeneric.
bool SkinMeshVectorized(const SkinMeshInfo& info);
