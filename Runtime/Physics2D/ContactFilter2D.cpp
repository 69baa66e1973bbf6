#include "Runtime/Physics2D/ContactFilter2D.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

namespace
{
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }
} // namespace

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Kinematic and static bodies pass through each other unless one side is a trigger.
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody && fixtureB->GetBody()->GetType() != b2_dynamicBody &&
        !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr)
        return true;
    if (!a->GetEnabled() || !b->GetEnabled())
        return false;
    Ruvov::GameObject* objectA = a->GetGameObjectPtr();
    Ruvov::GameObject* objectB = b->GetGameObjectPtr();
    if (Physics2DSettings* settings = TryGetPhysics2DSettings(); settings != nullptr && objectA != nullptr && objectB != nullptr &&
        settings->GetIgnoreLayerCollision(int(objectA->GetLayer()), int(objectB->GetLayer())))
        return false;
    Physics2DManager* manager = GetPhysics2DManager();
    return manager == nullptr || !manager->IsCollisionIgnored(a, b);
}
