#pragma once
// Fixtures' placed shapes by broad-phase proxy id, kept between steps. A
// box whose shape and pose are bit for bit those it was placed with is not
// placed again, so colliders that stay still are placed once.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/ShapeOverlap2D.h"

class PlacedShapeCache2D
{
public:
    // The placed shape of `fixture`'s child behind `proxyId` at its body's pose.
    const PlacedShape2D& Of(b2Fixture* fixture, int32_t proxyId);
    void Clear() { m_Entries.clear(); }

private:
    struct Entry
    {
        b2Fixture* fixture = nullptr;
        b2Vec2 vertices[4], normals[4];
        float radius = 0.0f;
        PlacedShape2D placed;
    };
    std::vector<Entry> m_Entries;
    PlacedShape2D m_Other; // a shape that is not a box, placed on each call
};
