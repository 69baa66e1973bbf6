#pragma once
// The world's contact filter: two non-dynamic bodies touch only through a
// trigger; a disabled collider touches nothing; then the settings' layer
// matrix and the ignored pairs decide.
#include <box2d/box2d.h>

class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
