#pragma once
// What a scene reports after each step: touching actor pairs (start, end
// and while touching, as the two actors' group pair flags ask), trigger
// overlaps of every trigger shape (enter, stay, leave) and broken joints.
// Hosts install one object of each interface in a scene; the scene calls
// them when Simulate returns, never during Bullet's own step.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Actor;
class Shape;

enum TriggerFlag : uint32_t
{
    kTriggerOnEnter = 1,
    kTriggerOnLeave = 2,
    kTriggerOnStay = 4
};

// One point of a touching pair: the two shapes in the pair's actor order,
// Bullet's point on the second shape and its normal (pointing from the
// second actor towards the first), and the separation (negative: overlap).
struct ContactPointData
{
    Shape* shapes[2] = {nullptr, nullptr};
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;
};

struct ContactPair
{
    Actor* actors[2] = {nullptr, nullptr};
    // Forces over the step: applied impulses summed along the normals and
    // the friction directions, divided by the step time (0 for a zero step).
    Vec3 sumNormalForce;
    Vec3 sumFrictionForce;
    std::vector<ContactPointData> points; // empty at the end of touch
};

class UserContactReport
{
public:
    virtual ~UserContactReport() = default;
    // events: kNotifyOnStartTouch, kNotifyOnEndTouch, kNotifyOnTouch bits.
    virtual void OnContactNotify(const ContactPair& pair, uint32_t events) = 0;
};

class UserTriggerReport
{
public:
    virtual ~UserTriggerReport() = default;
    virtual void OnTrigger(Shape& triggerShape, Shape& otherShape, uint32_t status) = 0;
};

class UserNotify
{
public:
    virtual ~UserNotify() = default;
    // jointUserData: the broken joint's user data. True lets the kit release
    // the joint itself.
    virtual bool OnJointBreak(float breakingForce, void* jointUserData) = 0;
    virtual void OnWake() {}
    virtual void OnSleep() {}
};
} // namespace PhysicsKit
