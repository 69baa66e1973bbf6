#pragma once
// The collider that moves its game object as an upright capsule which
// slides along, climbs and is stopped by the colliders of the scene without
// being a rigid body. It wraps one kit capsule controller; scripts move it
// by displacement (Move) or by speed with gravity (SimpleMove) and hear
// "OnControllerColliderHit" for every collider a move touched. Root motion
// reaches it through "OnAnimatorMoveBuiltin". Main thread only.
#include <cstdint>

#include "Runtime/Core/Scene/AnimatorMoveData.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace PhysicsKit
{
class CapsuleController;
class ControllerManager;
}

// One touched collider of a move, as the script's hit record gets it.
struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
    Vector3f moveDirection{0, 0, 0};
    float moveLength = 0.0f;
};

class CharacterController : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 143;
    // The collision flag the engine reads: touching something below.
    static constexpr int kGrounded = 4;

    CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~CharacterController() override;
    static const char* GetTypeString() { return "CharacterController"; }
    static void RegisterClass();
    // The root-motion handler of class 143.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    // The script hit object of "OnControllerColliderHit"; installed by the
    // script bindings. Without it no hits are recorded.
    using HitToScript = ScriptingObjectRef (*)(CharacterController& controller, const ControllerHitRecord& hit);
    static void SetHitConversion(HitToScript convert);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits radius and height to the renderer or mesh bounds when there are any.
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Refused: logs "A Character Controller cannot be a trigger." and stays solid.
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    // Moves by displacement; answers the kit's collision flags (0 without a
    // kit controller, nothing changed then).
    int Move(const Vector3f& displacement);
    // Speed in units per second with gravity; the speed is kept while
    // airborne and its y is never used. Answers whether it is grounded.
    bool SimpleMove(const Vector3f& speed);
    void OnAnimatorMoveBuiltin(AnimatorMoveData& data);
    Vector3f GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_CollisionFlags; }
    bool IsGrounded() const { return (m_CollisionFlags & kGrounded) != 0; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    PhysicsKit::CapsuleController* GetKitController() const { return m_Controller; }

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    // The kit capsule under the world scale: radius and the cylinder between the caps.
    void GetScaledRadiusAndHeight(float& radius, float& height) const;
    Vector3f GetWorldCenterPosition() const;

    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f; // degrees
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};

private:
    void ApplyScaledSize();

    PhysicsKit::CapsuleController* m_Controller = nullptr;
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    float m_LatchedSpeedX = 0.0f;
    float m_LatchedSpeedZ = 0.0f;
    int m_CollisionFlags = 0;
};

// The controller library of the process, made after the physics scenes and
// released before them (PhysicsManager::InitializeClass and CleanupClass).
void CreateControllerManager();
void DestroyControllerManager();
PhysicsKit::ControllerManager* GetControllerManager();
