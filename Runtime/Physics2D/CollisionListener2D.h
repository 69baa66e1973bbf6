#pragma once
// The world's contact listener. During a step it keeps one record per pair
// of colliders from the library's begin, end and pre-solve reports; after
// the step ReportContacts sends the 2D trigger and collision messages.
//
// The installed library never pairs two non-dynamic bodies, so at the start
// of each step the trigger supplement finds the sensor pairs of kinematic
// and static bodies itself and feeds their changes to the same begin and end.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Physics2D/ColliderRecords2D.h"
#include "Runtime/Physics2D/ContactPair2D.h"
#include "Runtime/Physics2D/PlacedShapeCache2D.h"
#include "Runtime/Physics2D/SensorNeighbourhoods2D.h"

class Collider2D;
class Rigidbody2D;

// The records' hash of the two colliders' instance IDs (32-bit arithmetic).
struct ContactPairKeyHash
{
    size_t operator()(const ContactPairKey& key) const;
};

// A collider's address, as a key of its own (never dereferenced).
struct ColliderAddressHash
{
    size_t operator()(const Collider2D* collider) const { return std::hash<uintptr_t>()(uintptr_t(collider) >> 4); }
};

class CollisionListener2D : public b2ContactListener
{
public:
    CollisionListener2D();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // 4: the fixtures are being rebuilt, contacts carry over; 0: they end
    // without exit messages.
    void SetColliderContactsState(Collider2D* collider, int state);
    void RemoveColliderContacts(Collider2D* collider);
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody);
    void ReportContacts();

    // The trigger supplement: before each step, on the poses the library's
    // own contacts test in it, and when a fixture goes.
    void UpdateTriggerSupplement(b2World& world);
    void FixtureDestroyed(b2Fixture* fixture);
    void ClearTriggerSupplement()
    {
        m_SupplementPairs.clear();
        m_SensorNeighbourhoods.Clear();
        m_SupplementScratch.placed.Clear();
    }

    // For tests: the record of two colliders, or null; the sensor pairs the
    // supplement counts as touching, in the order their changes are handed on.
    const ContactPair2D* FindContactPair(Collider2D* a, Collider2D* b) const;
    const std::vector<std::pair<b2Fixture*, b2Fixture*>>& GetTriggerSupplementPairs() const { return m_SupplementPairs; }

private:
    void Begin(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void End(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void Dispatch(ContactPair2D& record);
    void EndReportsOf(Collider2D* collider);
    using ContactPairs = google::dense_hash_map<ContactPairKey, ContactPair2D, ContactPairKeyHash>;
    // Every record is made and erased through these, which keep the index
    // of the records naming each collider.
    ContactPair2D& RecordOf(const ContactPairKey& key);
    void EraseRecord(ContactPairs::iterator it);
    void CountRecord(const ContactPairKey& key, int delta);
    // Up to kKeptKeys keys of the records naming `collider` into `keys`: their
    // count, 0 for none, or -1 when there are more or the collider is being
    // destroyed (then only a walk finds them).
    int RecordsNaming(Collider2D* collider, ContactPairKey (&keys)[ColliderRecords2D::kKeptKeys]) const;

    ContactPairs m_ContactPairs;
    // The records naming each collider, by its address: a rebuild's cleanup
    // reaches them directly, or skips them all when there are none.
    google::dense_hash_map<Collider2D*, ColliderRecords2D, ColliderAddressHash> m_RecordsNaming;
    DynamicArray<ContactPair2D> m_Reports{kMemDynamicArray};
    // Sensor pairs the supplement counts as touching, in fixture order.
    std::vector<std::pair<b2Fixture*, b2Fixture*>> m_SupplementPairs;
    // The supplement's working lists, kept for their capacity.
    struct SupplementScratch
    {
        std::vector<b2Fixture*> sensors, previousSensors;
        std::vector<std::pair<b2Fixture*, int>> order;
        std::vector<std::pair<b2Fixture*, b2Fixture*>> touching, previousSorted, nowSorted;
        PlacedShapeCache2D placed;
    };
    SupplementScratch m_SupplementScratch;
    SensorNeighbourhoods2D m_SensorNeighbourhoods;
};
