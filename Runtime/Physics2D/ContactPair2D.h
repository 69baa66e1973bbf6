#pragma once
// One record per pair of touching colliders, as the contact listener keeps
// it between two reports and hands it to the collision messages.
#include <cstdint>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Scene/MessageRoutingStamp.h"

class Collider2D;
class Rigidbody2D;

enum ContactPairState : int32_t
{
    kContactPairNone = 0, // dropped at the next report without a message
    kContactPairEnter = 1,
    kContactPairExit = 2,
    kContactPairStay = 3,
    kContactPairPendingExit = 4, // fixtures being rebuilt: exits unless it touches again
};

struct ContactPair2D
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    Vector2f normal{0.0f, 0.0f}; // from A to B
    Vector2f points[2]{{0.0f, 0.0f}, {0.0f, 0.0f}};
    float separations[2]{0.0f, 0.0f};
    Vector2f relativeVelocity{0.0f, 0.0f}; // B minus A at points[0]
    int32_t state = kContactPairNone;
    uint8_t sideA = 0;
    uint8_t isTrigger = 0;
    uint8_t reported = 0;
    // No component class on any receiver's game object handles this record's
    // stay message, as found at `quietStamp` (default: not found yet).
    uint8_t quietStay = 0;
    Ruvov::MessageRoutingStamp quietStamp;
};

// A collision record as the receiving side sees it: the other party, the
// normal from the other collider towards the receiver, and the receiver's
// velocity minus the other's.
struct Collision2DView
{
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr;
    Collider2D* own = nullptr;
    Vector2f normal{0.0f, 0.0f};
    Vector2f relativeVelocity{0.0f, 0.0f};
    int pointCount = 0;
    Vector2f points[2]{{0.0f, 0.0f}, {0.0f, 0.0f}};
};

Collision2DView GetCollision2DView(const ContactPair2D& record);
