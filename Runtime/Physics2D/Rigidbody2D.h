#pragma once
// The component that makes a game object a moving body of the 2D world. It
// owns one library body (created when its game object is active), keeps
// body and transform consistent when scripts move the transform, carries
// the fixtures of its colliders and serves the velocity and force calls.
// Angular velocities are degrees per second here, radians in the library.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Scene/AnimatorMoveData.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Utilities/OwnerList.h"

class b2Body;
class Collider2D;
class Transform;

enum ForceMode2D : int
{
    kForceMode2DForce = 0,
    kForceMode2DImpulse = 1,
};

class Rigidbody2D : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 50;

    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;
    static const char* GetTypeString() { return "Rigidbody2D"; }
    static void RegisterClass();
    // Class callback: the transform and root-motion handlers.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    uint32_t CalculateSupportedMessages() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The body, made first when there is none.
    b2Body* Create();
    b2Body* GetBody() const { return m_Body; }
    void RecreateColliders();
    // Rebuilds the joints attached to the body, keeping their saved state.
    void RecreateJoints();

    void SetGravityScale(float scale);
    void SetIsKinematic(bool kinematic);
    void SetSleepingMode(int mode);
    void SetMass(float mass);

    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vector2f& force, ForceMode2D mode);

    void TransformChanged(int mask);
    void AnimatorMove(AnimatorMoveData& data);
    void DriveToAngle(float radians);

    // Used by the world's step.
    bool IsBodyActive() const;
    bool IsSleeping() const;
    void StorePreviousPose();
    void RestoreSavedAngularVelocity();
    void ResetBodyToOrigin();

    // Serialized.
    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    uint8_t m_SleepingMode = 1;
    uint8_t m_CollisionDetection = 0;

    // Run-time state.
    b2Body* m_Body = nullptr;
    OwnerListNode<Rigidbody2D> m_DepthNode{this};
    OwnerListNode<Rigidbody2D> m_InterpolationNode{this};
    Vector3f m_PreviousPosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_PreviousRotation = Quaternionf::identity();
    Vector3f m_TransformPosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_TransformRotation = Quaternionf::identity();
    Vector3f m_CurrentPosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_CurrentRotation = Quaternionf::identity();
    float m_SavedAngularVelocity = 0.0f;
    bool m_AngularVelocitySaved = false;
    bool m_WritingTransform = false;
    bool m_HasPreviousPose = false;

private:
    Transform* GetTransformPtr() const;
    std::vector<Collider2D*> CollidersOnBody() const;
};

// The game object's own active rigidbody, else the nearest active
// ancestor's, skipping `ignore`; null when there is none.
Rigidbody2D* FindAttachedRigidbody2D(Ruvov::GameObject* gameObject, Rigidbody2D* ignore);
