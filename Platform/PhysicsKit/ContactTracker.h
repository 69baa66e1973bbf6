#pragma once
// The scene's memory of last step's touching actor pairs and trigger
// overlaps. After each step it walks Bullet's persistent manifolds, sorts
// each point into a trigger overlap (either shape a trigger) or a contact of
// its actor pair, and reports what started, stays and ended.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <sparsehash/dense_hash_map>
#include <sparsehash/dense_hash_set>

#include "Platform/PhysicsKit/ContactReport.h"

class btCollisionDispatcher;

namespace PhysicsKit
{
class Scene;

struct PointerPairHash
{
    size_t operator()(const std::pair<const void*, const void*>& key) const;
};

class ContactTracker
{
public:
    ContactTracker();

    // Builds this step's pairs from the manifolds and calls the reports.
    void Report(Scene& scene, btCollisionDispatcher& dispatcher, float elapsedTime);
    // A released actor or shape leaves without reports.
    void ForgetActor(const Actor& actor);
    void ForgetShape(const Shape& shape);

private:
    using Key = std::pair<const void*, const void*>;
    void GatherManifolds(btCollisionDispatcher& dispatcher, float elapsedTime);
    void AddTrigger(Shape* trigger, Shape* other);
    ContactPair& PairOf(Actor* a, Actor* b, bool& swapped);
    void ReportContacts(Scene& scene);
    void ReportTriggers(Scene& scene);

    // This step's pairs are the first m_PairCount, in manifold order; the
    // rest keep their point storage for the next steps.
    std::vector<ContactPair> m_Pairs;
    size_t m_PairCount = 0;
    google::dense_hash_map<Key, size_t, PointerPairHash> m_PairIndex;
    std::vector<std::pair<Actor*, Actor*>> m_Touching; // last step's touching pairs
    google::dense_hash_set<Key, PointerPairHash> m_Before; // scratch: last step's keys
    std::vector<std::pair<Shape*, Shape*>> m_Triggers; // this step
    google::dense_hash_set<Key, PointerPairHash> m_TriggerIndex;
    std::vector<std::pair<Shape*, Shape*>> m_Overlaps; // last step's overlaps
};
} // namespace PhysicsKit
