#pragma once
// The base of the 3D joints: ties the Rigidbody of its own game object to a
// connected body, or to a fixed point of the world, through one kit joint in
// the main scene. It turns anchors and axes into the kit's local frames and
// creates the kit joint on wake-up (or reloads a live one in place, saving
// its settings first so unset fields keep their values). Each kind fills
// the settings of its own kit description.
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/JointDesc.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Physics/JointTypes.h"
#include "Runtime/Physics/Rigidbody.h"

namespace PhysicsKit
{
class Joint;
}
class Transform;

class Joint : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 57;
    // Bits of the frame mask.
    static constexpr int kFrameAxes = 1;
    static constexpr int kFrameAnchors = 2;
    static constexpr int kFrameAll = 3;

    Joint(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Joint() override;
    static const char* GetTypeString() { return "Joint"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    void SetAxis(const Vector3f& axis);
    void SetAnchor(const Vector3f& anchor);
    void SetConnectedAnchor(const Vector3f& anchor);
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    virtual void SetEnableCollision(bool enable) = 0;
    // The joint frame in world space.
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    virtual void Create() = 0;
    // Recomputes the frames of an existing kit joint (mask of kFrame bits).
    virtual void ApplyJointFrames(int mask) = 0;

    void ReleaseJoint();
    // The kit broke the joint and releases it itself.
    void ForgetBrokenKitJoint() { m_Joint = nullptr; }
    PhysicsKit::Joint* GetKitJoint() const { return m_Joint; }
    Vector3f CalculateConnectedAnchor(bool autoConfigure);

    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor{0, 0, 0};
    Vector3f m_ConnectedAnchor{0, 0, 0};
    Vector3f m_Axis{1, 0, 0};
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;

protected:
    // Break limits, user data, collision flag and actors (the own body as
    // actor ownActor); frames when the kit joint is new or its actors changed.
    // False (and no kit joint) when the game object has no Rigidbody.
    bool SetupCommonDesc(PhysicsKit::JointDesc& desc, int ownActor);
    void SetupLocalFrames(PhysicsKit::JointDesc& desc, int mask);
    // Saves a simulating kit joint into desc; false when there is none.
    template<class Desc> bool SaveLiveJoint(Desc& desc) const;
    // Loads desc into the kit joint, or creates one from it.
    template<class Desc> void LoadOrCreate(const Desc& desc);
    // Saves the kit joint, lets adjust change the saved description and loads
    // it back; only for an active game object with a kit joint.
    template<class Desc, class Adjust> void ReloadKitJoint(Adjust adjust);
    template<class Desc> void ReloadFrames(int mask);
    template<class Desc> void ReloadCollisionFlag(bool enable);

    template<class TransferFunction> void TransferConnectedBody(TransferFunction& transfer);
    template<class TransferFunction> void TransferAnchors(TransferFunction& transfer, bool withAxis);
    template<class TransferFunction> void TransferBreakLimits(TransferFunction& transfer);

    Transform* OwnTransform() const;
    Transform* ConnectedTransform() const;
    bool IsActiveJoint();

    PhysicsKit::Joint* m_Joint = nullptr;
    bool m_FramesSet = false;
};

// Degrees to the kit's radians.
inline float JointRadians(float degrees) { return degrees / 360.0f * 2.0f * 3.1415927f; }
