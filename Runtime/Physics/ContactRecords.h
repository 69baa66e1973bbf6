#pragma once
// What one physics step leaves for the message dispatch: trigger overlaps,
// touching pairs with their points, broken joints. Records point at live
// engine objects; nothing is destroyed immediately until they are sent.
#include <cstdint>
#include <vector>

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Vector3.h"

class Collider;
class Rigidbody;

enum TriggerStatus : int
{
    kTriggerEnter = 1,
    kTriggerLeave = 2,
    kTriggerStay = 4,
};

enum ContactEvent : uint32_t
{
    kContactStart = 2,
    kContactEnd = 4,
    kContactTouch = 8,
};

struct TriggerRecord
{
    int status = kTriggerStay;
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

struct ContactPointRecord
{
    Collider* colliderA = nullptr; // the shape of side 0
    Collider* colliderB = nullptr; // the shape of side 1
    Vector3f point{0.0f, 0.0f, 0.0f};
    Vector3f normal{0.0f, 0.0f, 0.0f}; // from side 1 towards side 0
};

struct ContactRecord
{
    uint32_t events = 0;
    uint8_t receiverSide = 0; // written during dispatch
    Rigidbody* body[2] = {nullptr, nullptr};
    Collider* collider[2] = {nullptr, nullptr};
    Vector3f normalForce{0.0f, 0.0f, 0.0f};
    Vector3f frictionForce{0.0f, 0.0f, 0.0f};
    Vector3f relativeVelocity{0.0f, 0.0f, 0.0f}; // side 0 minus side 1
    std::vector<ContactPointRecord> points;
};

// The touching pairs of a step. Emptying keeps the records and their point
// storage, so a steady stream of contacts does not allocate every step.
class ContactRecordList
{
public:
    ContactRecord& Append()
    {
        if (m_Count == m_Records.size())
            m_Records.emplace_back();
        ContactRecord& record = m_Records[m_Count++];
        record.receiverSide = 0;
        record.points.clear();
        return record;
    }
    void Clear() { m_Count = 0; }
    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    ContactRecord& operator[](size_t index)
    {
        RUVOV_ASSERT(index < m_Count); // records past the count are stale
        return m_Records[index];
    }

private:
    std::vector<ContactRecord> m_Records;
    size_t m_Count = 0;
};

struct JointBreakRecord
{
    float breakingForce = 0.0f;
    int jointInstanceID = 0;
};

// One contact point as its receiver sees it.
struct CollisionPointView
{
    Vector3f point{0.0f, 0.0f, 0.0f};
    Vector3f normal{0.0f, 0.0f, 0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// The collision a receiver hears: the other side's body and collider, the
// other side's velocity minus its own, and the points turned to face it.
struct CollisionView
{
    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;
    Vector3f relativeVelocity{0.0f, 0.0f, 0.0f};
    std::vector<CollisionPointView> contacts;
};

// For the record's current receiver side.
CollisionView GetCollisionView(const ContactRecord& record);
