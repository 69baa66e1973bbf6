#pragma once
// The library shape of a box's four corners in its body's frame, kept with
// the corners it was made from. A box on a body of its own has the same
// corners after every move, and the move still rebuilds its fixture; the
// kept shape spares that rebuild the corners' check and hull.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/Box2DAdapter.h"

class KeptBoxShape2D
{
public:
    // The shape of these corners (the skin left as the library sets it), or
    // null when they make no valid polygon. Corners bit for bit those of the
    // last call answer the last result.
    const b2PolygonShape* ShapeOf(const Vector2f (&corners)[4]);

private:
    Vector2f m_Corners[4];
    b2PolygonShape m_Shape;
    bool m_Filled = false;
    bool m_Valid = false;
};
