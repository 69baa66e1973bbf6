#include "Runtime/Physics2D/CollisionListener2D.h"

// Contact records and messages are not kept yet: the library's callbacks
// keep their default (empty) behaviour.
void CollisionListener2D::SetColliderContactsState(Collider2D*, int) {}
void CollisionListener2D::RemoveColliderContacts(Collider2D*) {}
void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D*) {}
void CollisionListener2D::ReportContacts() {}
