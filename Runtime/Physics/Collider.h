#pragma once
// The base of the 3D colliders. A collider owns at most one kit shape: on
// the actor of the nearest active rigidbody (own game object first, then
// ancestors), or else on a static actor of its own. The base places the
// shape, applies material, trigger and layer, and follows enabling,
// activation, transform, scale and parenting; subclasses fill the shape
// description and hand it to FinalizeCreate.
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Physics/PhysicMaterial.h"

namespace PhysicsKit
{
class Shape;
struct ShapeDesc;
struct CCDSkeleton;
}
class Rigidbody;
class Transform;

// A shape pose: rotation and translation, never scale (each shape bakes
// the world scale into its sizes).
struct ColliderPose
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    Quaternionf rotation = Quaternionf::identity();
};

class Collider : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 56;
    // Set by a collider itself when its own offset (center) changed.
    static constexpr uint32_t kOwnOffsetChanged = 0x80000000u;

    Collider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Collider() override;
    static const char* GetTypeString() { return "Collider"; }
    static void RegisterClass();
    // Class callback: the layer, re-create and transform handlers.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual AABB GetBounds();
    virtual void Create(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void ReCreate();
    // The shape's pose relative to the parent's frame, no scale in it.
    virtual bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out);
    virtual void TransformChanged(int mask);
    virtual void FetchPoseFromTransform();
    // The continuous-collision skeleton of this shape at `scale` of its
    // size, made by the kit; none for colliders without one.
    virtual PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float /*scale*/) { return nullptr; }

    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    PhysicsKit::Shape* GetShape() const { return m_Shape; }
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignore);
    // The rigidbody whose actor holds the shape; null when static or shapeless.
    Rigidbody* GetRigidbody() const;
    PhysicsKit::Shape* CreateShapeIfNeeded();
    void ReCreateIgnoringRigidbody(Rigidbody* rigidbody);
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    int GetMaterialIndex() const;
    void UpdateRigidbodyMass();
    void LayerChanged();
    void ForceRecreate();

protected:
    // Completes the description (trigger, layer, material, user data) and
    // creates the shape on the right actor.
    void FinalizeCreate(PhysicsKit::ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore);
    bool GetRelativeToParentPositionAndRotationUtility(Transform& transform, Transform& parent,
                                                       const Vector3f& offset, ColliderPose& out);
    void FetchPoseFromTransformUtility(const Vector3f& offset);
    // Replaces the shape's skeleton after a size change when its rigidbody
    // collides continuously.
    void UpdateCCDSkeleton();
    // The pose and mass updates every primitive runs on a transform change.
    void FollowTransform(int mask);
    bool IsActiveAndEnabledCollider();
    Transform* GetTransformPtr() const;

    PPtr<PhysicMaterial> m_Material;
    PhysicsKit::Shape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

// inverse(parent frame) * child frame; false (and the infinity/NaN error)
// when the result is not finite.
bool RelativeColliderPose(Transform& parent, const ColliderPose& child, ColliderPose& out);
