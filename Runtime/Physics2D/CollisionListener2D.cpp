#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
Collider2D* ColliderOfFixture(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// The lower instance ID first; the first fixture's collider on a tie.
ContactPairKey MakeContactPairKey(Collider2D* a, Collider2D* b)
{
    return b->GetInstanceID() < a->GetInstanceID() ? ContactPairKey(b, a) : ContactPairKey(a, b);
}

bool IsColliderLive(Collider2D* collider)
{
    Ruvov::GameObject* gameObject = collider->GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive() && collider->GetEnabled();
}

Vector2f PointVelocity(b2Body* body, const b2Vec2& p)
{
    if (body == nullptr)
        return {};
    const b2Vec2 v = body->GetLinearVelocity();
    const float w = body->GetAngularVelocity();
    const b2Vec2 c = body->GetWorldCenter();
    return {v.x - w * (p.y - c.y), v.y + w * (p.x - c.x)};
}

b2Body* BodyOf(Rigidbody2D* rigidbody) { return rigidbody != nullptr ? rigidbody->GetBody() : GetGroundBody(); }

bool NamesCollider(const ContactPair2D& record, Collider2D* collider)
{
    return record.colliderA == collider || record.colliderB == collider;
}

void Send(Ruvov::Component* receiver, const MessageIdentifier& message, MessageData data)
{
    if (receiver != nullptr)
        receiver->SendMessageAny(message, data);
}

const MessageIdentifier& StayMessageOf(const ContactPair2D& record)
{
    return record.isTrigger ? kOnTriggerStay2D : kOnCollisionStay2D;
}

bool ReceiverHandles(Ruvov::Component* receiver, const MessageIdentifier& message)
{
    Ruvov::GameObject* gameObject = receiver != nullptr ? receiver->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && gameObject->AnyComponentClassHandles(message);
}

// Whether the record's stay message would reach no handler: kept in the
// record while the routing stamp holds, so that a quiet pair's stay costs no
// visit to its game objects.
bool IsQuietStay(ContactPair2D& record, const Ruvov::MessageRoutingStamp& stamp)
{
    if (record.quietStamp != stamp)
    {
        const MessageIdentifier& message = StayMessageOf(record);
        record.quietStay = !ReceiverHandles(record.rigidbodyA, message) && !ReceiverHandles(record.colliderA, message) &&
                           !ReceiverHandles(record.rigidbodyB, message) && !ReceiverHandles(record.colliderB, message);
        record.quietStamp = stamp;
    }
    return record.quietStay;
}
} // namespace

size_t ContactPairKeyHash::operator()(const ContactPairKey& key) const
{
    const uint32_t i = key.first != nullptr ? uint32_t(key.first->GetInstanceID()) : 0u;
    const uint32_t j = key.second != nullptr ? uint32_t(key.second->GetInstanceID()) : 0u;
    const uint32_t a = i + (i << 12) + 0x7ED55D16u;
    const uint32_t b = (a ^ j) ^ (a >> 19) ^ 0xC761C23Cu;
    const uint32_t c = b + (b << 5);
    return size_t((c + 0xE9F8CC1Du) ^ ((c + 0x165667B1u) << 9));
}

CollisionListener2D::CollisionListener2D()
{
    m_ContactPairs.set_empty_key(ContactPairKey(nullptr, nullptr));
    auto* allOnes = reinterpret_cast<Collider2D*>(~uintptr_t(0));
    m_ContactPairs.set_deleted_key(ContactPairKey(allOnes, allOnes));
    m_RecordsNaming.set_empty_key(nullptr);
    m_RecordsNaming.set_deleted_key(allOnes);
}

ContactPair2D& CollisionListener2D::RecordOf(const ContactPairKey& key)
{
    const size_t before = m_ContactPairs.size();
    ContactPair2D& record = m_ContactPairs[key];
    if (m_ContactPairs.size() != before)
        CountRecord(key, 1);
    return record;
}

void CollisionListener2D::EraseRecord(ContactPairs::iterator it)
{
    CountRecord(it->first, -1);
    m_ContactPairs.erase(it);
}

void CollisionListener2D::CountRecord(const ContactPairKey& key, int delta)
{
    for (Collider2D* collider : {key.first, key.second})
    {
        auto it = m_RecordsNaming.find(collider);
        if (it == m_RecordsNaming.end())
            it = m_RecordsNaming.insert({collider, ColliderRecords2D()}).first;
        if (delta > 0)
            it->second.Add(key);
        else
            it->second.Remove(key);
        if (it->second.count == 0)
            m_RecordsNaming.erase(it);
        if (key.first == key.second)
            break;
    }
}

int CollisionListener2D::RecordsNaming(Collider2D* collider, ContactPairKey (&keys)[ColliderRecords2D::kKeptKeys]) const
{
    auto it = m_RecordsNaming.find(collider);
    if (it == m_RecordsNaming.end())
        return 0;
    const ColliderRecords2D& records = it->second;
    // A collider being destroyed has lost its instance ID, which its pairs'
    // hashes read.
    if (!records.keysKept || collider->GetInstanceID() == 0)
        return -1;
    for (int i = 0; i < records.count; ++i)
        keys[i] = records.keys[i];
    return records.count;
}

void CollisionListener2D::BeginContact(b2Contact* contact) { Begin(contact->GetFixtureA(), contact->GetFixtureB()); }
void CollisionListener2D::EndContact(b2Contact* contact) { End(contact->GetFixtureA(), contact->GetFixtureB()); }

void CollisionListener2D::Begin(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* colliderA = ColliderOfFixture(fixtureA);
    Collider2D* colliderB = ColliderOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    ContactPair2D& record = RecordOf(MakeContactPairKey(colliderA, colliderB));
    if (record.state == kContactPairEnter || record.state == kContactPairStay)
    {
        ++record.touchCount;
        return;
    }
    if (record.state == kContactPairPendingExit)
        record.state = kContactPairStay; // touching again after a rebuild
    else
    {
        record.state = kContactPairEnter;
        record.reported = 0;
    }
    record.touchCount = 1;
    record.rigidbodyA = colliderA->GetAttachedRigidbody();
    record.rigidbodyB = colliderB->GetAttachedRigidbody();
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    record.sideA = 0;
    record.isTrigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    record.quietStamp = {}; // new receivers
    record.pointCount = 0;
    record.relativeVelocity = {};
}

void CollisionListener2D::End(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* colliderA = ColliderOfFixture(fixtureA);
    Collider2D* colliderB = ColliderOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    auto it = m_ContactPairs.find(MakeContactPairKey(colliderA, colliderB));
    if (it == m_ContactPairs.end())
        return;
    ContactPair2D& record = it->second;
    if (--record.touchCount > 0)
        return;
    if (!IsColliderLive(colliderA) || !IsColliderLive(colliderB))
        record.state = kContactPairNone;
    else if (record.state == kContactPairNone || record.state == kContactPairPendingExit)
        return;
    else if (record.reported)
        record.state = kContactPairExit;
    else
        EraseRecord(it); // began and ended between two reports
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* colliderA = ColliderOfFixture(fixtureA);
    Collider2D* colliderB = ColliderOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    auto it = m_ContactPairs.find(MakeContactPairKey(colliderA, colliderB));
    if (it == m_ContactPairs.end())
        return;
    ContactPair2D& record = it->second;
    if (record.state != kContactPairEnter && record.state != kContactPairStay &&
        record.state != kContactPairPendingExit)
        return;
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold world;
    world.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                     fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    // The record keeps its first contact's order; a later contact between
    // the same colliders may come the other way round.
    const float sign = colliderA == record.colliderA ? 1.0f : -1.0f;
    record.pointCount = manifold->pointCount;
    record.normal = {sign * world.normal.x, sign * world.normal.y};
    for (int i = 0; i < 2; ++i)
    {
        record.points[i] = {world.points[i].x, world.points[i].y};
        record.separations[i] = world.separations[i];
    }
    const Vector2f va = PointVelocity(BodyOf(record.rigidbodyA), world.points[0]);
    const Vector2f vb = PointVelocity(BodyOf(record.rigidbodyB), world.points[0]);
    record.relativeVelocity = {vb.x - va.x, vb.y - va.y};
}

// Report copies of the collider's pairs still waiting for dispatch are dropped.
void CollisionListener2D::EndReportsOf(Collider2D* collider)
{
    for (size_t i = 0; i < m_Reports.size(); ++i)
        if (NamesCollider(m_Reports[i], collider))
            m_Reports[i].state = kContactPairNone;
}

void CollisionListener2D::SetColliderContactsState(Collider2D* collider, int state)
{
    auto mark = [state](ContactPair2D& record) {
        if (record.state != kContactPairNone)
            record.state = state;
    };
    ContactPairKey keys[ColliderRecords2D::kKeptKeys];
    const int count = RecordsNaming(collider, keys);
    for (int i = 0; i < count; ++i)
    {
        auto it = m_ContactPairs.find(keys[i]);
        RUVOV_ASSERT(it != m_ContactPairs.end());
        mark(it->second);
    }
    if (count < 0)
        for (auto& [key, record] : m_ContactPairs)
            if (key.first == collider || key.second == collider)
                mark(record);
    EndReportsOf(collider);
}

void CollisionListener2D::RemoveColliderContacts(Collider2D* collider)
{
    ContactPairKey keys[ColliderRecords2D::kKeptKeys];
    const int count = RecordsNaming(collider, keys);
    for (int i = 0; i < count; ++i)
    {
        auto it = m_ContactPairs.find(keys[i]);
        RUVOV_ASSERT(it != m_ContactPairs.end());
        EraseRecord(it);
    }
    if (count < 0)
        for (auto it = m_ContactPairs.begin(); it != m_ContactPairs.end(); ++it)
            if (it->first.first == collider || it->first.second == collider)
                EraseRecord(it);
    EndReportsOf(collider);
}

void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D* rigidbody)
{
    for (auto it = m_ContactPairs.begin(); it != m_ContactPairs.end(); ++it)
        if (it->second.rigidbodyA == rigidbody || it->second.rigidbodyB == rigidbody)
            EraseRecord(it);
    for (size_t i = 0; i < m_Reports.size(); ++i)
        if (m_Reports[i].rigidbodyA == rigidbody || m_Reports[i].rigidbodyB == rigidbody)
            m_Reports[i].state = kContactPairNone;
}

void CollisionListener2D::ReportContacts()
{
    const Ruvov::MessageRoutingStamp stamp = Ruvov::CurrentMessageRoutingStamp();
    for (auto it = m_ContactPairs.begin(); it != m_ContactPairs.end(); ++it)
    {
        ContactPair2D& record = it->second;
        switch (record.state)
        {
        case kContactPairNone:
            EraseRecord(it);
            break;
        case kContactPairPendingExit:
            record.state = kContactPairExit;
            [[fallthrough]];
        case kContactPairExit:
            m_Reports.push_back(record);
            EraseRecord(it);
            break;
        default:
        {
            record.reported = 1;
            const bool bothAsleep = record.rigidbodyA != nullptr && record.rigidbodyB != nullptr &&
                                    record.rigidbodyA->IsSleeping() && record.rigidbodyB->IsSleeping();
            if (record.state != kContactPairStay || !bothAsleep)
            {
                if (record.state == kContactPairStay)
                    IsQuietStay(record, stamp); // found here, where the record is at hand
                m_Reports.push_back(record);
            }
            record.state = kContactPairStay;
        }
        }
    }
    // Handlers may change colliders, which marks copies here; nothing is
    // appended while dispatching, so the references stay valid. A stay whose
    // receivers handle nothing is passed over while no handler has changed
    // what they handle.
    for (size_t i = 0; i < m_Reports.size(); ++i)
    {
        ContactPair2D& report = m_Reports[i];
        if (report.state == kContactPairStay && report.quietStay && Ruvov::CurrentMessageRoutingStamp() == stamp)
            continue;
        Dispatch(report);
    }
    m_Reports.clear(); // the storage serves the next step's reports
}

void CollisionListener2D::Dispatch(ContactPair2D& record)
{
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    const bool changeStops = settings != nullptr && settings->m_ChangeStopsCallbacks;
    auto stopped = [&] {
        return changeStops && (record.state == kContactPairNone || record.state == kContactPairPendingExit);
    };
    // Chosen once, from the state the record has when its turn comes: a
    // handler that ends it must not turn the rest of its receivers' message
    // into another one.
    const bool trigger = record.isTrigger;
    const MessageIdentifier& message = [&]() -> const MessageIdentifier& {
        if (trigger)
            return record.state == kContactPairEnter  ? kOnTriggerEnter2D
                   : record.state == kContactPairExit ? kOnTriggerExit2D
                                                      : kOnTriggerStay2D;
        return record.state == kContactPairEnter  ? kOnCollisionEnter2D
               : record.state == kContactPairExit ? kOnCollisionExit2D
                                                  : kOnCollisionStay2D;
    }();
    auto parameter = [&](Collider2D* other) {
        return trigger ? MessageData::Pointer(Collider2D::kClassID, other)
                       : MessageData::Pointer(kCollision2DParameter, &record);
    };
    auto sameObject = [](Collider2D* collider, Rigidbody2D* rigidbody) {
        return rigidbody != nullptr && collider->GetGameObjectPtr() == rigidbody->GetGameObjectPtr();
    };

    // The stop test follows receivers (1), (2) and (3), sent or skipped: a
    // record an earlier handler ended still reaches receiver (1).
    record.sideA = 1;
    Send(record.rigidbodyA, message, parameter(record.colliderB));
    if (stopped())
        return;
    if (!sameObject(record.colliderA, record.rigidbodyA))
        Send(record.colliderA, message, parameter(record.colliderB));
    if (stopped())
        return;
    record.sideA = 0;
    Send(record.rigidbodyB, message, parameter(record.colliderA));
    if (stopped())
        return;
    if (!sameObject(record.colliderB, record.rigidbodyB))
        Send(record.colliderB, message, parameter(record.colliderA));
}

const ContactPair2D* CollisionListener2D::FindContactPair(Collider2D* a, Collider2D* b) const
{
    auto it = m_ContactPairs.find(MakeContactPairKey(a, b));
    return it != m_ContactPairs.end() ? &it->second : nullptr;
}

Collision2DView GetCollision2DView(const ContactPair2D& record)
{
    Collision2DView view;
    const float sign = record.sideA ? -1.0f : 1.0f;
    view.rigidbody = record.sideA ? record.rigidbodyB : record.rigidbodyA;
    view.collider = record.sideA ? record.colliderB : record.colliderA;
    view.own = record.sideA ? record.colliderA : record.colliderB;
    view.normal = {sign * record.normal.x, sign * record.normal.y};
    view.relativeVelocity = {sign * record.relativeVelocity.x, sign * record.relativeVelocity.y};
    view.pointCount = record.pointCount;
    view.points[0] = record.points[0];
    view.points[1] = record.points[1];
    return view;
}
