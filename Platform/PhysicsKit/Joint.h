#pragma once
// A joint of a scene between two actors, or one actor and the world. The
// six-degrees-of-freedom kind runs on Bullet's six-degrees-of-freedom spring
// constraint (its fixed constraint when every motion is locked and nothing
// drives it), the revolute kind on Bullet's hinge; the distance kind and the
// hinge's spring are forces the kit applies before each step. A joint whose
// force or torque over a step exceeds its break limits breaks after that
// step; a joint whose actor is released stops acting and reads as broken.
#include <memory>
#include <variant>

#include "Platform/PhysicsKit/JointDesc.h"

class btTypedConstraint;
struct btJointFeedback;

namespace PhysicsKit
{
class Scene;

class Joint
{
public:
    Joint(Scene& scene, const D6JointDesc& desc);
    Joint(Scene& scene, const RevoluteJointDesc& desc);
    Joint(Scene& scene, const DistanceJointDesc& desc);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    Scene& GetScene() const { return m_Scene; }
    JointType GetType() const { return JointType(m_Desc.index()); }
    int GetState() const { return m_State; }
    void* GetUserData() const { return Common().userData; }
    Actor* GetActor(int index) const { return Common().actors[index]; }

    // False (nothing written) for a description of another kind.
    template<class Desc> bool SaveToDesc(Desc& desc) const
    {
        const Desc* own = std::get_if<Desc>(&m_Desc);
        if (own != nullptr)
            desc = *own;
        return own != nullptr;
    }
    // Takes every setting, both actors and both frames. False (and the joint
    // unchanged) for an invalid description or one of another kind.
    bool LoadFromDesc(const D6JointDesc& desc);
    bool LoadFromDesc(const RevoluteJointDesc& desc);
    bool LoadFromDesc(const DistanceJointDesc& desc);
    // The six-degrees-of-freedom drive's target orientation.
    void SetDriveOrientation(const Quat& orientation);

    // Scene use: forces of the coming step, the break test after it, and an
    // actor going away.
    void BeforeStep(float elapsedTime);
    bool BrokeInStep(float& breakingForce);
    void ActorReleased(const Actor& actor);

    btTypedConstraint* GetBulletConstraint() const { return m_Constraint.get(); }

private:
    using AnyDesc = std::variant<D6JointDesc, RevoluteJointDesc, DistanceJointDesc>;
    const JointDesc& Common() const;
    template<class Desc> bool Load(const Desc& desc);
    void Build();
    void Detach();
    void ApplyDistanceLimits(const DistanceJointDesc& desc, float elapsedTime);
    void ApplyHingeSpring(const RevoluteJointDesc& desc, float elapsedTime);

    Scene& m_Scene;
    AnyDesc m_Desc;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    std::unique_ptr<btJointFeedback> m_Feedback;
    Pose m_BuiltCenterOfMass[2];
    float m_AppliedForce = 0.0f; // of the forces the kit applies itself
    int m_State = kJointSimulating;
};
} // namespace PhysicsKit
