#pragma once
// What a cloth is made from: its cooked mesh, its parameters and flags, and
// the receive buffers the kit writes after every step.
#include <cfloat>
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class ClothMesh;

enum ClothFlag : uint32_t
{
    kClothPressure = 0x1,
    kClothStatic = 0x2,
    kClothDisableCollision = 0x4,
    kClothSelfCollision = 0x8,
    kClothGravity = 0x20,
    kClothBending = 0x40,
    kClothDamping = 0x100,
    kClothCollisionTwoWay = 0x200,
    kClothTearable = 0x1000,
};

enum ClothAttachmentFlag : uint32_t
{
    kClothAttachmentTwoWay = 0x1,
    kClothAttachmentTearable = 0x2,
};

enum MeshDataFlag : uint32_t
{
    kMeshData16BitIndices = 0x1,
};

// Receive buffers, owned by the host; null pointers are not written.
struct MeshData
{
    float* verticesPosBegin = nullptr;
    float* verticesNormalBegin = nullptr;
    uint32_t verticesPosByteStride = 0;
    uint32_t verticesNormalByteStride = 0;
    uint32_t maxVertices = 0;
    uint32_t* numVerticesPtr = nullptr;
    uint16_t* indicesBegin = nullptr;
    uint32_t indicesByteStride = 0;
    uint32_t maxIndices = 0;
    uint32_t* numIndicesPtr = nullptr;
    uint16_t* parentIndicesBegin = nullptr;
    uint32_t parentIndicesByteStride = 0;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndicesPtr = nullptr;
    uint32_t flags = 0;
};

struct Bounds3
{
    Vec3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    Vec3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

struct ClothDesc
{
    ClothMesh* clothMesh = nullptr;
    Pose globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float hardStretchLimitationFactor = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float toFluidResponseCoefficient = 1.0f;
    float fromFluidResponseCoefficient = 1.0f;
    float minAdhereVelocity = 1.0f;
    uint32_t solverIterations = 5;
    uint32_t hierarchicalSolverIterations = 2;
    Vec3 externalAcceleration;
    Vec3 windAcceleration;
    float wakeUpCounter = 0.4f;
    float sleepLinearVelocity = -1.0f; // below 0: the SDK's default
    MeshData meshData;
    uint16_t collisionGroup = 0;
    uint32_t groupsMask[4] = {0, 0, 0, 0};
    uint16_t forceFieldMaterial = 0;
    Bounds3 validBounds;
    float relativeGridSpacing = 0.25f;
    uint32_t flags = kClothGravity;
    void* userData = nullptr;

    // A mesh, finite values in range (stiffnesses in 0..1 with stretching
    // above 0, positive thickness and density, a tear factor above 1, at
    // least one solver iteration) and receive buffers the mesh fits into.
    bool IsValid() const;
};
} // namespace PhysicsKit
