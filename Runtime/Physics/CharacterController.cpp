/*
 * Moves game objects as kit capsule controllers and turns the contacts of a move into script
 * messages. One controller library serves the process; it must exist before Create can make a
 * controller. SimpleMove and the root-motion handler both add gravity to a vertical speed and end
 * in Move, which runs the kit, sends the recorded hits, stores flags and velocity and finally
 * writes the position to the transform. A position change from elsewhere comes back through
 * TransformChanged and teleports the capsule.
 */
#include "Runtime/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/ControllerManager.h"
#include "Platform/PhysicsKit/PhysicsKitUser.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// Floor for the scaled radius and cylinder height, so that a zero size or scale does not reach the
// kit as zero.
constexpr float kMinControllerSize = 0.00001f;
constexpr int kUseCollisionFilter = 2;

// The controller library's own memory, straight from the C heap.
class ControllerManagerAllocator : public PhysicsKit::UserAllocator
{
public:
    void* Allocate(std::size_t size) override { return std::malloc(size); }
    void* Reallocate(void* memory, std::size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
};

// The one hit report every kit controller calls during its move: it only
// records, Move sends the messages afterwards.
class ControllerHitReport : public PhysicsKit::UserControllerHitReport
{
public:
    int OnShapeHit(const PhysicsKit::ControllerShapeHit& hit) override;
    // Contact between two controllers is not recorded, so it sends no message from here.
    int OnControllerHit(PhysicsKit::CapsuleController&, PhysicsKit::CapsuleController&) override { return 0; }
    std::vector<ControllerHitRecord> TakeHits()
    {
        // The swap leaves m_Hits empty and gives the caller its own list. A message handler that
        // calls Move again then fills a fresh list and does not disturb the one being walked.
        std::vector<ControllerHitRecord> taken;
        taken.swap(m_Hits);
        return taken;
    }

private:
    std::vector<ControllerHitRecord> m_Hits;
};

// State shared by all controllers of the process. The hit list is common too, so each Move empties
// it right after its kit call.
struct ControllerLibrary
{
    std::unique_ptr<ControllerManagerAllocator> allocator;
    PhysicsKit::ControllerManager* manager = nullptr;
    ControllerHitReport hits;
    CharacterController::HitToScript toScript = nullptr;
};

ControllerLibrary gControllers;

Vector3f ToVector(const PhysicsKit::Vec3& v) { return Vector3f(v.x, v.y, v.z); }

// The kit keeps the capsule centre in doubles; it is narrowed to the engine's floats here.
Vector3f ControllerPosition(const PhysicsKit::CapsuleController& controller)
{
    double p[3];
    controller.GetPosition(p);
    return Vector3f(float(p[0]), float(p[1]), float(p[2]));
}

int ControllerLayerMask(Ruvov::GameObject* gameObject)
{
    const PhysicsManager* manager = GetPhysicsManagerIfExists();
    const int layer = gameObject ? gameObject->GetLayer() : 0;
    // An answer of -1 has all bits set, so without a manager or a matrix row no layer is masked
    // out. The cast to size_t also sends a negative layer down this path, because it becomes a
    // huge index.
    if (manager == nullptr || size_t(layer) >= manager->m_LayerCollisionMatrix.size())
        return -1;
    return int(manager->m_LayerCollisionMatrix[size_t(layer)]);
}

float GravityY()
{
    const PhysicsManager* manager = GetPhysicsManagerIfExists();
    return manager ? manager->GetGravity().y : -9.81f;
}

int ControllerHitReport::OnShapeHit(const PhysicsKit::ControllerShapeHit& hit)
{
    auto* controller = static_cast<CharacterController*>(hit.controller->GetUserData());
    Ruvov::GameObject* gameObject = controller ? controller->GetGameObjectPtr() : nullptr;
    // Records are made only when someone will receive them: the conversion must be installed and
    // the game object must handle the message. Otherwise the list stays empty and Move has nothing
    // to send.
    if (gameObject == nullptr || gControllers.toScript == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
        return 0;
    ControllerHitRecord record;
    // A hit without a shape is still recorded, with a null collider, so the conversion function
    // has to expect null.
    record.collider = hit.shape ? static_cast<Collider*>(hit.shape->GetUserData()) : nullptr;
    record.point = Vector3f(float(hit.worldPos[0]), float(hit.worldPos[1]), float(hit.worldPos[2]));
    record.normal = ToVector(hit.worldNormal);
    record.moveDirection = ToVector(hit.dir);
    record.moveLength = hit.length;
    m_Hits.push_back(record);
    return 0;
}
} // namespace

void CreateControllerManager()
{
    // A repeated call keeps the existing manager, and with it the controllers made from it.
    if (gControllers.manager != nullptr)
        return;
    gControllers.allocator = std::make_unique<ControllerManagerAllocator>();
    gControllers.manager = PhysicsKit::CreateControllerManager(gControllers.allocator.get());
}

void DestroyControllerManager()
{
    // The manager goes first because its memory comes from the allocator, which must outlive it.
    PhysicsKit::ReleaseControllerManager(gControllers.manager);
    gControllers.manager = nullptr;
    gControllers.allocator.reset();
}

PhysicsKit::ControllerManager* GetControllerManager() { return gControllers.manager; }

void CharacterController::SetHitConversion(HitToScript convert) { gControllers.toScript = convert; }

// Inside a destructor the virtual call resolves to this class, so the kit controller is released
// here, before the base part is destroyed.
CharacterController::~CharacterController() { Cleanup(); }

void CharacterController::RegisterClass()
{
    RegisterObjectClass<CharacterController>("CharacterController", false);
}

void CharacterController::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnAnimatorMoveBuiltin,
        [](Object* receiver, int, MessageData& data) {
            // Message data without a pointer is ignored.
            if (auto* move = data.GetPointer<AnimatorMoveData>())
                static_cast<CharacterController*>(receiver)->OnAnimatorMoveBuiltin(*move);
        },
        kRootMotionParameter);
}

template<class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    // The collider base's material, trigger and enabled flag are not stored.
    Ruvov::Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", TransferMetaFlags(0x800));
    transfer.Transfer(m_Radius, "m_Radius", TransferMetaFlags(0x800));
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", TransferMetaFlags(0x800));
    transfer.Transfer(m_StepOffset, "m_StepOffset", TransferMetaFlags(0x800));
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", TransferMetaFlags(0x800));
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

void CharacterController::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterController::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterController::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterController::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::ResetToDefaultSetup()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetColliderSizingBounds(*GetGameObjectPtr(), bounds))
    {
        // m_Center is not changed here, so the sizes are measured from the local origin to the far
        // side of the bounds. Centre (0, 1, 0) with extent (0.4, 1, 0.3) gives radius 0.4 and
        // height (1 + 1) * 2 = 4.
        SetRadius(std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z));
        SetHeight((bounds.m_Center.y + bounds.m_Extent.y) * 2.0f);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Only an active object gets a controller on load. Create replaces an existing one, so freshly
    // loaded slope, step and skin values reach the kit this way.
    if (GetGameObjectPtr() != nullptr && GetGameObjectPtr()->IsActive())
        Create(nullptr);
    Super::AwakeFromLoad(mode);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ErrorString("A Character Controller cannot be a trigger.", GetInstanceID());
    m_IsTrigger = false;
}

// Takes both caps off the full height. The defaults, height 2 and radius 0.3 at scale 1, give a
// cylinder of 2 - 0.6 = 1.4. A height of 0.5 with the same radius would give -0.1 and is raised to
// the minimum, which leaves nearly a sphere.
void CharacterController::GetScaledRadiusAndHeight(float& radius, float& height) const
{
    Transform* transform = GetTransformPtr();
    const Vector3f s = transform ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float full = std::max(kMinControllerSize, std::fabs(m_Height * s.y));
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(kMinControllerSize, r);
    height = std::max(kMinControllerSize, full - 2.0f * r);
}

Vector3f CharacterController::GetWorldCenterPosition() const
{
    Transform* transform = GetTransformPtr();
    return transform ? transform->TransformPoint(m_Center) : m_Center;
}

// Without a scene or a manager it returns before touching anything, so an existing controller
// survives. The rigid body argument is unused.
void CharacterController::Create(Rigidbody*)
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    if (scene == nullptr || gControllers.manager == nullptr)
        return;
    PhysicsKit::CapsuleControllerDesc desc;
    const Vector3f center = GetWorldCenterPosition();
    desc.position[0] = center.x, desc.position[1] = center.y, desc.position[2] = center.z;
    desc.upDirection = 1;
    // The kit takes the slope limit as a cosine: 45 degrees becomes about 0.707. Limits above 90
    // degrees have a negative cosine and are clamped to 0.
    desc.slopeLimit = std::max(0.0f, std::cos(m_SlopeLimit / 360.0f * 2.0f * 3.1415927f));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &gControllers.hits;
    desc.interactionFlag = kUseCollisionFilter;
    // OnShapeHit reads this pointer back to find the component that moved.
    desc.userData = this;
    GetScaledRadiusAndHeight(desc.radius, desc.height);
    if (m_Controller != nullptr)
        Cleanup();
    m_Controller = gControllers.manager->CreateController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    // The shape belongs to the controller's actor and is only borrowed here, so it is valid just
    // as long as the controller.
    m_Shape = m_Controller->GetActor().GetShapes().front().get();
    m_Shape->SetUserData(this);
    m_Shape->SetGroup(uint16_t(GetGameObjectPtr() ? GetGameObjectPtr()->GetLayer() : 0));
    m_Controller->SetCollision(m_DetectCollisions);
}

// Once the manager is gone there is nothing to hand the controller back to, and only the pointers
// are cleared. m_Shape is dropped without a release of its own, because it goes with the
// controller. Calling this twice does no harm, as the second call finds null.
void CharacterController::Cleanup()
{
    if (m_Controller != nullptr && gControllers.manager != nullptr)
        gControllers.manager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::ApplyScaledSize()
{
    if (m_Controller == nullptr)
        return;
    float radius, height;
    GetScaledRadiusAndHeight(radius, height);
    m_Controller->SetRadius(radius);
    m_Controller->SetHeight(height);
}

void CharacterController::ScaleChanged() { ApplyScaledSize(); }

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyScaledSize();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyScaledSize();
}

void CharacterController::TransformChanged(int mask)
{
    if (m_Controller == nullptr)
        return;
    // A position change from outside is a teleport: the capsule is placed without a sweep and any
    // fall speed built up before is dropped. Move silences this message for its own write, since
    // otherwise each move would reset the vertical speed and gravity could not build up.
    if (uint32_t(mask) & TransformChangeMask::ScaleChanged)
        ApplyScaledSize();
    if (uint32_t(mask) & TransformChangeMask::PositionChanged)
    {
        const Vector3f center = GetWorldCenterPosition();
        const double position[3] = {center.x, center.y, center.z};
        m_Controller->SetPosition(position);
        m_VerticalSpeed = 0.0f;
    }
}

AABB CharacterController::GetBounds()
{
    if (m_Shape == nullptr)
        return Super::GetBounds();
    float r, h;
    GetScaledRadiusAndHeight(r, h);
    // The y extent is half the cylinder plus one cap: with the default sizes 0.7 + 0.3 = 1, half
    // of the full height of 2. Rotation plays no part, as the capsule stays upright.
    return AABB{GetWorldCenterPosition(), Vector3f(r, h * 0.5f + r, r)};
}

// Messages go out only after the kit has finished its move, so handlers are free to move or
// destroy things. Flags and velocity are stored after the messages, so a handler still reads the
// values from before this move.
int CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const Vector3f old = ControllerPosition(*m_Controller);
    m_Controller->ReportSceneChanged();
    const int flags = int(m_Controller->Move({displacement.x, displacement.y, displacement.z},
                                             uint32_t(ControllerLayerMask(GetGameObjectPtr())), m_MinMoveDistance, 1.0f));
    // Scripts that destroy objects from the hit messages only defer it.
    const bool deferred = GetDisableImmediateDestruction();
    // The former setting is restored on both ways out, so a Move called from inside another one
    // does not end the outer deferral early.
    SetDisableImmediateDestruction(true);
    for (const ControllerHitRecord& hit : gControllers.hits.TakeHits())
    {
        if (gControllers.toScript == nullptr)
            break;
        ScriptingObjectRef object = gControllers.toScript(*this, hit);
        MessageData data = MessageData::ScriptObject(object.Get());
        SendMessageAny(kOnControllerColliderHit, data);
        // A handler may have led to Cleanup, which clears m_Controller. The position can then no
        // longer be read, so the remaining hits and the state updates are skipped.
        if (m_Controller == nullptr)
        {
            SetDisableImmediateDestruction(deferred);
            return flags;
        }
    }
    SetDisableImmediateDestruction(deferred);
    m_CollisionFlags = flags;
    // Landing ends the fall, while an upward speed is kept. Without this the speed would go on
    // growing while standing on the ground.
    if ((flags & kGrounded) && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const Vector3f now = ControllerPosition(*m_Controller);
    // Velocity is the distance really covered, not the one asked for, so a capsule stopped by a
    // wall reports almost none. The position is read after the messages, so a change made by a
    // handler counts as well.
    m_Velocity = (now - old) * GetTimeManager().GetInvDeltaTime();
    // Moved without feedback: the controller does not hear its own move.
    if (Transform* transform = GetTransformPtr())
    {
        MessageHandler& handler = Ruvov::GameObject::GetMessageHandler();
        // The switch applies to the class ID and not to this one object, so it is turned back on
        // straight after the write.
        handler.SetMessageSupported(kClassID, kOnTransformChanged.messageID, false);
        // The kit position is the capsule centre, so m_Center is passed along to place the
        // transform itself.
        transform->SetPositionWithLocalOffset(now, m_Center);
        handler.SetMessageSupported(kClassID, kOnTransformChanged.messageID, true);
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    const float dt = GetTimeManager().GetDeltaTime();
    // With a delta time of 0.02 and gravity of -9.81, a standing controller gets a speed of
    // -0.1962 and moves about -0.0039 in y. This small push down is repeated on each call, because
    // landing sets the speed back to 0.
    m_VerticalSpeed += GravityY() * dt;
    // This asks about the last finished move. Before the first ground contact the latched speeds
    // are still 0, so a new controller drops straight down whatever speed is passed.
    if (IsGrounded())
    {
        m_LatchedSpeedX = speed.x;
        m_LatchedSpeedZ = speed.z;
    }
    Move(Vector3f(m_LatchedSpeedX * dt, m_VerticalSpeed * dt, m_LatchedSpeedZ * dt));
    return IsGrounded();
}

void CharacterController::OnAnimatorMoveBuiltin(AnimatorMoveData& data)
{
    // A disabled controller leaves data.consumed as it came, so the motion is not reported as
    // handled.
    if (!m_Enabled)
        return;
    const float dt = GetTimeManager().GetDeltaTime();
    m_VerticalSpeed += GravityY() * dt;
    const float w = std::clamp(data.gravityWeight, 0.0f, 1.0f);
    Vector3f displacement = data.deltaPosition;
    // The weight blends the gravity step with the animation's own y. With dt 0.02, vertical speed
    // -2, weight 0.25 and a delta of 0.1, the result is -0.01 + 0.075 = 0.065. Weight 1 ignores
    // the animated y, and weight 0 ignores gravity.
    displacement.y = dt * m_VerticalSpeed * w + data.deltaPosition.y * (1.0f - w);
    Move(displacement);
    // The rotation goes straight to the transform and has no part in the kit's move.
    if (Transform* transform = GetTransformPtr())
        transform->SetRotation(data.rotation);
    data.consumed = true;
}
