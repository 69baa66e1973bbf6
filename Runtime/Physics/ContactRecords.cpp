/*
 * Turns a shared contact record into the view of the side being told, swapping roles and flipping
 * signs as needed.
 */
#include "Runtime/Physics/ContactRecords.h"

CollisionView GetCollisionView(const ContactRecord& record)
{
    // Side 1 hears about side 0 and the other way round.
    const bool side1 = record.receiverSide == 1;
    // The record stores side 0 minus side 1. With speeds 3 and 1 it holds 2: side 1 sees 2, side 0
    // sees -2.
    const float sign = side1 ? 1.0f : -1.0f;
    CollisionView view;
    view.rigidbody = record.body[side1 ? 0 : 1];
    view.collider = record.collider[side1 ? 0 : 1];
    view.relativeVelocity = record.relativeVelocity * sign;
    view.contacts.reserve(record.points.size());
    for (const ContactPointRecord& point : record.points)
    {
        CollisionPointView& contact = view.contacts.emplace_back();
        contact.point = point.point;
        contact.normal = side1 ? -point.normal : point.normal;
        contact.thisCollider = side1 ? point.colliderB : point.colliderA;
        contact.otherCollider = side1 ? point.colliderA : point.colliderB;
    }
    return view;
}
