#pragma once
// A cloth: one Bullet soft body made from a cooked cloth mesh, in the soft-rigid
// world of its scene. Its parameters map onto the soft body's configuration
// (README, "Cloth"); tearing, skinned constraints, attachment tearing and sleep
// are the kit's own code around Bullet's step. After every step the positions,
// normals, triangle indices, parents and counts go to the receive buffers.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/ClothDesc.h"

class btSoftBody;
struct btSoftBodyWorldInfo;

namespace PhysicsKit
{
class Scene;
class Shape;
class Actor;

// One record per particle: how far it may leave its constrain position (the
// sphere's centre lies maxDistanceBias along the constrain normal) and the
// collision sphere behind it that it may not enter.
struct ConstrainCoefficients
{
    float maxDistance = 0.0f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.0f;
    float collisionSphereDistance = 0.0f;
};

class Cloth
{
public:
    Cloth(Scene& scene, const ClothDesc& desc);
    ~Cloth();
    Cloth(const Cloth&) = delete;
    Cloth& operator=(const Cloth&) = delete;

    Scene& GetScene() const { return m_Scene; }
    ClothMesh* GetClothMesh() const { return m_Desc.clothMesh; }
    void* GetUserData() const { return m_Desc.userData; }
    void SetUserData(void* data) { m_Desc.userData = data; }
    uint32_t GetNumberOfParticles() const;

    uint32_t GetFlags() const { return m_Desc.flags; }
    void SetFlags(uint32_t flags);
    void SetBendingStiffness(float value);
    float GetBendingStiffness() const { return m_Desc.bendingStiffness; }
    void SetStretchingStiffness(float value);
    float GetStretchingStiffness() const { return m_Desc.stretchingStiffness; }
    void SetDampingCoefficient(float value);
    float GetDampingCoefficient() const { return m_Desc.dampingCoefficient; }
    void SetThickness(float value);
    float GetThickness() const { return m_Desc.thickness; }
    void SetSelfCollisionThickness(float value) { m_Desc.selfCollisionThickness = value; }
    float GetSelfCollisionThickness() const { return m_Desc.selfCollisionThickness; }
    void SetFriction(float value);
    float GetFriction() const { return m_Desc.friction; }
    void SetPressure(float value);
    float GetPressure() const { return m_Desc.pressure; }
    void SetCollisionResponseCoefficient(float value);
    float GetCollisionResponseCoefficient() const { return m_Desc.collisionResponseCoefficient; }
    void SetTearFactor(float value) { m_Desc.tearFactor = value; }
    float GetTearFactor() const { return m_Desc.tearFactor; }
    void SetAttachmentTearFactor(float value) { m_Desc.attachmentTearFactor = value; }
    float GetAttachmentTearFactor() const { return m_Desc.attachmentTearFactor; }
    void SetAttachmentResponseCoefficient(float value);
    float GetAttachmentResponseCoefficient() const { return m_Desc.attachmentResponseCoefficient; }
    float GetDensity() const { return m_Desc.density; }
    void SetExternalAcceleration(const Vec3& acceleration);
    Vec3 GetExternalAcceleration() const { return m_Desc.externalAcceleration; }

    // Sleep: a sleeping or static cloth is not stepped. A cloth whose
    // particles all stay slower than its sleep velocity for its wake-up
    // counter falls asleep by itself.
    void WakeUp(float wakeCounter);
    void PutToSleep();
    bool IsSleeping() const { return m_Sleeping; }

    // Fixes the particles inside the shape: to the shape's body when it
    // moves (two-way: the cloth pulls the body back with the attachment
    // response), in place when it is static. Tearable attachments let go
    // when stretched past the attachment tear factor. False without a shape.
    bool AttachToShape(const Shape* shape, uint32_t attachmentFlags);
    // Forgets attachments to the actor (it is going).
    void ActorReleased(const Actor& actor);

    // Per-particle data of `count` records at the byte stride; particles past
    // the data keep theirs.
    void SetPositions(const void* positions, uint32_t stride);
    void SetConstrainPositions(const void* positions, uint32_t stride);
    void SetConstrainNormals(const void* normals, uint32_t stride);
    void SetConstrainCoefficients(const ConstrainCoefficients* coefficients, uint32_t stride);
    const std::vector<ConstrainCoefficients>& GetConstrainCoefficients() const { return m_Coefficients; }

    // The scene's step (Scene::Simulate).
    void BeforeStep();
    void AfterStep(float elapsedTime);
    void SceneGravityChanged();
    bool IsInWorld() const { return m_InWorld; }
    btSoftBody& GetSoftBody() const { return *m_Body; }

private:
    void BuildSoftBody();
    void ApplyConfiguration();
    void UpdateWorldMembership();
    void ApplySkinnedConstraints(float elapsedTime);
    void TearOverstretchedLinks();
    void TearAttachments();
    void UpdateSleep(float elapsedTime);
    void WriteReceiveBuffers() const;
    float SleepVelocity() const;

    Scene& m_Scene;
    ClothDesc m_Desc;
    std::unique_ptr<btSoftBodyWorldInfo> m_Info;
    std::unique_ptr<btSoftBody> m_Body;
    uint32_t m_MeshVertexCount = 0;
    std::vector<uint16_t> m_Parents;
    std::vector<Vec3> m_ConstrainPositions;
    std::vector<Vec3> m_ConstrainNormals;
    std::vector<ConstrainCoefficients> m_Coefficients;
    struct Attachment
    {
        const Shape* shape;
        int node;
        uint32_t flags;
    };
    std::vector<Attachment> m_Attachments;
    float m_WakeCounter;
    bool m_Sleeping = false;
    bool m_InWorld = false;
};
} // namespace PhysicsKit
