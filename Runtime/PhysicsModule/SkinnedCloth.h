#pragma once
// A cloth that follows the skinned mesh of its game object (class 163): the
// renderer's skinned vertices, handed over each frame, are the positions the
// cloth's particles must stay near; the cloth steps in one of the cloth
// scenes on a job and writes its positions, normals and tangents back into
// the renderer's buffer. The root bone's motion becomes acceleration, so the
// cloth trails a moving character.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PhysicsModule/Cloth.h"

class SkinnedMeshRenderer;

// How far one particle may leave its skinned position (maxDistance, its
// centre moved maxDistanceBias along the skinned normal) and the sphere
// behind the surface that it may not enter.
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};

class SkinnedCloth : public Cloth
{
public:
    using Super = Cloth;
    static constexpr int kClassID = 163;
    static constexpr float kBlendTime = 0.1f;

    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}
    ~SkinnedCloth() override;
    static const char* GetTypeString() { return "SkinnedCloth"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create() override;
    void Cleanup() override;

    // The renderer's skinned buffer (positions relative to its root bone,
    // world orientation; normals and tangents may be null). Null vertices:
    // the buffer is gone, forget it.
    void SetSkinnedBuffers(void* vertices, void* normals, void* tangents, uint32_t stride);
    // On the job thread, right after the cloth scene stepped.
    void WriteSkinnedBuffers();
    // Sizes the coefficients to the particles and hands them to the kit,
    // max distances scaled by the blend weight while it blends in.
    void ApplyCoefficients();

    float GetBlendWeight() const { return m_BlendWeight; }
    const Vector3f& GetLastRootVelocity() const { return m_LastRootVelocity; }

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    SkinnedMeshRenderer* FindRenderer() const;
    void LinkRenderer(SkinnedMeshRenderer* renderer);
    void UnlinkRenderer();
    void ForgetSkinnedBuffers();

    float m_BlendWeight = 0.0f;
    float m_BlendTarget = 1.0f;
    float m_BlendTime = kBlendTime;
    uint8_t m_TeleportOnNextBuffers = 1;
    uint8_t* m_SkinnedVertices = nullptr;
    uint8_t* m_SkinnedNormals = nullptr;
    uint8_t* m_SkinnedTangents = nullptr;
    uint32_t m_SkinnedStride = 0;
    Matrix3x3f m_InverseRootRotation;
    Vector3f m_LastRootPosition{0, 0, 0};
    Vector3f m_LastRootVelocity{0, 0, 0};
    PPtr<SkinnedMeshRenderer> m_LinkedRenderer;
    BehaviourListNode m_LateNode{this};
};
