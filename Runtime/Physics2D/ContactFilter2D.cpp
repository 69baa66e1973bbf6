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
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr)
        return true;
    if (Physics2DManager* manager = GetPhysics2DManager(); manager != nullptr && manager->IsCollisionIgnored(a, b))
        return false;
    Ruvov::GameObject* objectA = a->GetGameObjectPtr();
    Ruvov::GameObject* objectB = b->GetGameObjectPtr();
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    if (objectA == nullptr || objectB == nullptr || settings == nullptr)
        return true;
    return !settings->GetIgnoreLayerCollision(int(objectA->GetLayer()), int(objectB->GetLayer()));
}
