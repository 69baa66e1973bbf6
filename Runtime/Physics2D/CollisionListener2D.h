#pragma once
// The world's contact listener. It records what the library reports during
// a step and reports it after the step; the per-collider operations let
// colliders and rigidbodies end or carry over their contacts.
#include <box2d/box2d.h>

class Collider2D;
class Rigidbody2D;

class CollisionListener2D : public b2ContactListener
{
public:
    // 4: the fixtures are being rebuilt, contacts carry over; 0: they end
    // without exit messages.
    void SetColliderContactsState(Collider2D* collider, int state);
    void RemoveColliderContacts(Collider2D* collider);
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody);
    void ReportContacts();
};
