#pragma once
// The world's contact filter: two fixtures touch unless their colliders'
// layers are kept apart by the settings' matrix or the pair is ignored.
#include <box2d/box2d.h>

class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
