#pragma once
// An upright capsule moved by displacement: it slides along what it meets,
// climbs steps up to its step offset and slopes up to its slope limit, and
// reports every shape it touched. It is a kinematic actor of its scene, so
// bodies and queries see it. Up is +Y; positions are doubles.
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Actor;
class CapsuleController;
class ControllerManager;
class Scene;
class Shape;

enum ControllerCollisionFlag : uint32_t
{
    kControllerCollisionSides = 1,
    kControllerCollisionUp = 2,
    kControllerCollisionDown = 4,
};

struct ControllerShapeHit
{
    CapsuleController* controller = nullptr;
    Shape* shape = nullptr;
    double worldPos[3] = {0, 0, 0};
    Vec3 worldNormal;
    Vec3 dir;          // of the sweep that touched the shape, unit length
    float length = 0;  // of that sweep
};

// Called during Move. The answers are kept for compatibility; 0 means none.
class UserControllerHitReport
{
public:
    virtual ~UserControllerHitReport() = default;
    virtual int OnShapeHit(const ControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(CapsuleController& controller, CapsuleController& other) = 0;
};

struct CapsuleControllerDesc
{
    double position[3] = {0, 0, 0}; // the capsule's centre
    int upDirection = 1;            // Y; the only one supported
    float slopeLimit = 0.707f;      // cosine of the steepest walkable slope; 0: every slope
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    UserControllerHitReport* callback = nullptr;
    int interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0.5f;
    float height = 1.0f; // the cylinder between the caps
    int climbingMode = 1;

    // Positive finite radius, height not negative, skin and step offset
    // finite and not negative, slope limit in 0..1, up direction Y.
    bool IsValid() const;
};

class CapsuleController
{
public:
    CapsuleController(ControllerManager& manager, Scene& scene, Actor& actor, const CapsuleControllerDesc& desc);
    CapsuleController(const CapsuleController&) = delete;
    CapsuleController& operator=(const CapsuleController&) = delete;

    // Moves by displacement against the shapes whose group bit is set in
    // activeGroups; answers the collision flags. Parts shorter than
    // minDistance are not moved.
    uint32_t Move(const Vec3& displacement, uint32_t activeGroups, float minDistance, float sharpness = 1.0f);
    void ReportSceneChanged() {}
    void GetPosition(double out[3]) const;
    // The position after smoothing; this controller does not smooth.
    void GetFilteredPosition(double out[3]) const { GetPosition(out); }
    bool SetPosition(const double position[3]);
    Actor& GetActor() const { return m_Actor; }
    void SetCollision(bool enabled) { m_Collision = enabled; }
    bool GetCollision() const { return m_Collision; }
    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Desc.radius; }
    float GetHeight() const { return m_Desc.height; }
    float GetSlopeLimit() const { return m_Desc.slopeLimit; }
    void* GetUserData() const { return m_Desc.userData; }

private:
    struct Attempt;
    // The up, side and down passes from the current position; `lift` is the
    // step offset raised before the side pass and lowered after it.
    uint32_t MoveOnce(const Vec3& displacement, float lift, uint32_t groups, float minDistance, Attempt& attempt);
    // Up to three sweeps along motion; the side pass slides along what it
    // meets. Answers whether it touched anything.
    bool Pass(const Vec3& motion, uint32_t groups, float minDistance, bool side, Attempt& attempt);
    void PlaceActor();

    ControllerManager& m_Manager;
    Scene& m_Scene;
    Actor& m_Actor;
    CapsuleControllerDesc m_Desc;
    double m_Position[3];
    bool m_Collision = true;
};
} // namespace PhysicsKit
