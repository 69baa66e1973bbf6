/*
 * Returns the saved angle; the bodies are read only when none is valid.
 */
#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

#include <box2d/box2d.h>

float SavedReferenceAngle2D::For(const b2Body* own, const b2Body* connected) const
{
    if (valid)
        return angle;
    return connected->GetAngle() - own->GetAngle();
}
