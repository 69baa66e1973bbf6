/*
 * Compares the touching pairs found in Bullet's manifolds after a step with those remembered from
 * the step before, and reports the difference to the scene's listeners. Report resets the step's
 * lists, gathers the manifolds, then reports triggers and contacts, each of which ends by making
 * this step's list the remembered one. Pairs are looked up by an unordered pointer key, so Bullet
 * may swap the two bodies between manifolds or steps without a pair seeming new. The remembered
 * lists hold plain pointers, so ForgetActor and ForgetShape must run before those objects go.
 */
#include "Platform/PhysicsKit/ContactTracker.h"

#include <algorithm>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
// Gives null for a body whose user pointer was not set; GatherManifolds skips such manifolds.
Actor* TrackedActor(const btCollisionObject* object)
{
    return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
}

// A manifold point names the compound child it touched; children follow
// the actor's shape order.
Shape* TrackedShape(const Actor& actor, int childIndex)
{
    const auto& shapes = actor.GetShapes();
    // An index that names no child, such as the -1 Bullet gives for a body that is not a compound,
    // falls back to the first shape. Null comes back only for an actor without shapes.
    if (childIndex < 0 || childIndex >= int(shapes.size()))
        return shapes.empty() ? nullptr : shapes.front().get();
    return shapes[size_t(childIndex)].get();
}

// Puts the lower address first, so (a, b) and (b, a) make the same key.
std::pair<const void*, const void*> UnorderedKey(const void* a, const void* b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}
} // namespace

// The mix depends on the order of the two pointers, and so does the key comparison; keys must
// therefore come from UnorderedKey.
size_t PointerPairHash::operator()(const std::pair<const void*, const void*>& key) const
{
    const size_t a = std::hash<const void*>()(key.first), b = std::hash<const void*>()(key.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

ContactTracker::ContactTracker()
{
    // The dense hash containers need a key set aside for empty buckets before the first insert.
    // Two nulls can serve, since actors and shapes are checked for null before they are stored.
    const Key empty(nullptr, nullptr);
    m_PairIndex.set_empty_key(empty);
    m_Before.set_empty_key(empty);
    m_TriggerIndex.set_empty_key(empty);
}

// Finds or opens the pair's entry for this step, so several manifolds between the same actors add
// up in one ContactPair. The first manifold fixes the actor order, and swapped tells the caller
// that its own order is the reverse. The reference holds until the next call, which may grow
// m_Pairs.
ContactPair& ContactTracker::PairOf(Actor* a, Actor* b, bool& swapped)
{
    const Key key = UnorderedKey(a, b);
    auto it = m_PairIndex.find(key);
    if (it == m_PairIndex.end())
    {
        it = m_PairIndex.insert({key, m_PairCount}).first;
        // Slots left from earlier steps are used again before the vector grows, so their old sums
        // and points have to be cleared here.
        if (m_PairCount == m_Pairs.size())
            m_Pairs.emplace_back();
        ContactPair& pair = m_Pairs[m_PairCount++];
        pair.actors[0] = a;
        pair.actors[1] = b;
        pair.sumNormalForce = pair.sumFrictionForce = Vec3();
        pair.points.clear();
    }
    ContactPair& pair = m_Pairs[it->second];
    swapped = pair.actors[0] != a;
    return pair;
}

void ContactTracker::AddTrigger(Shape* trigger, Shape* other)
{
    // Many points of one overlap give a single entry, and the first point decides which shape is
    // listed as the trigger.
    if (m_TriggerIndex.insert(UnorderedKey(trigger, other)).second)
        m_Triggers.emplace_back(trigger, other);
}

void ContactTracker::GatherManifolds(btCollisionDispatcher& dispatcher, float elapsedTime)
{
    // Turns impulses into forces: an impulse of 0.5 over a step of 0.02 gives 25. A zero step
    // gives zero forces instead of a division by zero.
    const float perSecond = elapsedTime > 0.0f ? 1.0f / elapsedTime : 0.0f;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        Actor* actorA = TrackedActor(manifold->getBody0());
        Actor* actorB = TrackedActor(manifold->getBody1());
        if (actorA == nullptr || actorB == nullptr || manifold->getNumContacts() == 0)
            continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            Shape* shapeA = TrackedShape(*actorA, point.m_index0);
            Shape* shapeB = TrackedShape(*actorB, point.m_index1);
            if (shapeA == nullptr || shapeB == nullptr)
                continue;
            // Comes before PairOf, so actors that meet only through trigger shapes do not count as
            // a touching pair. When both shapes are triggers, shapeA is listed as the trigger.
            if (shapeA->GetFlag(kShapeTrigger) || shapeB->GetFlag(kShapeTrigger))
            {
                if (shapeA->GetFlag(kShapeTrigger))
                    AddTrigger(shapeA, shapeB);
                else
                    AddTrigger(shapeB, shapeA);
                continue;
            }
            bool swapped = false;
            ContactPair& pair = PairOf(actorA, actorB, swapped);
            // Bullet's normal points from body B to body A. If the pair was stored as (B, A), the
            // sign turns the normal and the friction round, so they still refer to the second
            // actor acting on the first.
            const float sign = swapped ? -1.0f : 1.0f;
            const btVector3 normal = point.m_normalWorldOnB * sign;
            const btVector3 normalForce = normal * (point.m_appliedImpulse * perSecond);
            const btVector3 friction = (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                        point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                       (sign * perSecond);
            pair.sumNormalForce = FromBullet(ToBullet(pair.sumNormalForce) + normalForce);
            pair.sumFrictionForce = FromBullet(ToBullet(pair.sumFrictionForce) + friction);
            ContactPointData& data = pair.points.emplace_back();
            data.shapes[0] = swapped ? shapeB : shapeA;
            data.shapes[1] = swapped ? shapeA : shapeB;
            // The point on the pair's second actor, which is Bullet's A when the order is swapped.
            data.point = FromBullet(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
            data.normal = FromBullet(normal);
            data.separation = point.getDistance();
        }
    }
}

void ContactTracker::ReportContacts(Scene& scene)
{
    UserContactReport* report = scene.GetUserContactReport();
    m_Before.clear_no_resize();
    for (const auto& [a, b] : m_Touching)
        m_Before.insert(UnorderedKey(a, b));
    auto reportPair = [&](const ContactPair& pair, uint32_t events) {
        // The groups are read even when no listener is set, so both actors must still exist; this
        // is why a released actor has to be forgotten first.
        events &= scene.GetActorGroupPairFlags(pair.actors[0]->GetGroup(), pair.actors[1]->GetGroup());
        if (report != nullptr && events != 0)
            report->OnContactNotify(pair, events);
    };
    for (size_t i = 0; i < m_PairCount; ++i)
    {
        const ContactPair& pair = m_Pairs[i];
        const bool started = m_Before.count(UnorderedKey(pair.actors[0], pair.actors[1])) == 0;
        // A new pair gets the start and touch bits in one call, a continuing pair the touch bit
        // alone, both subject to the group mask.
        reportPair(pair, (started ? kNotifyOnStartTouch : 0u) | kNotifyOnTouch);
    }
    // Shared by the ended pairs: its forces stay zero and its points empty.
    ContactPair ended;
    for (const auto& [a, b] : m_Touching)
        if (m_PairIndex.count(UnorderedKey(a, b)) == 0)
        {
            ended.actors[0] = a;
            ended.actors[1] = b;
            reportPair(ended, kNotifyOnEndTouch);
        }
    // The old list is replaced only now, after the ended pairs have been read from it.
    m_Touching.clear();
    for (size_t i = 0; i < m_PairCount; ++i)
        m_Touching.emplace_back(m_Pairs[i].actors[0], m_Pairs[i].actors[1]);
}

void ContactTracker::ReportTriggers(Scene& scene)
{
    UserTriggerReport* report = scene.GetUserTriggerReport();
    // The scratch set is shared with ReportContacts, so each of the two refills it from its own
    // list.
    m_Before.clear_no_resize();
    for (const auto& [trigger, other] : m_Overlaps)
        m_Before.insert(UnorderedKey(trigger, other));
    if (report != nullptr)
    {
        for (const auto& [trigger, other] : m_Triggers)
        {
            const bool entered = m_Before.count(UnorderedKey(trigger, other)) == 0;
            // Unlike contacts, a trigger gets one status per step: enter the first time, stay
            // afterwards.
            report->OnTrigger(*trigger, *other, entered ? kTriggerOnEnter : kTriggerOnStay);
        }
        for (const auto& [trigger, other] : m_Overlaps)
            if (m_TriggerIndex.count(UnorderedKey(trigger, other)) == 0)
                report->OnTrigger(*trigger, *other, kTriggerOnLeave);
    }
    // Done without a listener too, so one installed later gets stay, not enter, for overlaps that
    // already exist.
    m_Overlaps = m_Triggers;
}

void ContactTracker::Report(Scene& scene, btCollisionDispatcher& dispatcher, float elapsedTime)
{
    // Only the count goes back to 0; the pairs keep their point storage, and the hash tables keep
    // their buckets.
    m_PairCount = 0;
    m_PairIndex.clear_no_resize();
    m_Triggers.clear();
    m_TriggerIndex.clear_no_resize();
    GatherManifolds(dispatcher, elapsedTime);
    ReportTriggers(scene);
    ReportContacts(scene);
}

void ContactTracker::ForgetActor(const Actor& actor)
{
    // Without this, a later step would report an end of touch on a dead pointer, or take a new
    // actor at the same address for one already touching. The shapes are walked next, so the actor
    // must still own them.
    std::erase_if(m_Touching, [&](const auto& pair) { return pair.first == &actor || pair.second == &actor; });
    for (const auto& shape : actor.GetShapes())
        ForgetShape(*shape);
}

void ContactTracker::ForgetShape(const Shape& shape)
{
    std::erase_if(m_Overlaps, [&](const auto& pair) { return pair.first == &shape || pair.second == &shape; });
}
} // namespace PhysicsKit
