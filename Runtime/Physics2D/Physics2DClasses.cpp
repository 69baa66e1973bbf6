/*
 * Gathers the 2D physics classes into one list and registers them from it.
 * GetPhysics2DClassImplementations builds the list afresh on each call, so a caller can take it
 * without registering anything, as the fuzzer's startup does. A new class of this module has to be
 * added to that list to be covered by both routes.
 */
#include "Runtime/Physics2D/Physics2DClasses.h"

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

std::vector<ClassImplementation> GetPhysics2DClassImplementations()
{
    // Collider2D, PolygonColliderBase2D, Joint2D and AnchoredJoint2D stand ahead of the classes
    // built on them; keep that order when adding entries. Only Physics2DSettings passes a cleanup
    // function, after a null for the argument between.
    return {
        MakeClassImplementation<Physics2DSettings>(&Physics2DSettings::InitializeClass, nullptr,
                                                   &Physics2DSettings::CleanupClass),
        MakeClassImplementation<Rigidbody2D>(&Rigidbody2D::InitializeClass),
        MakeClassImplementation<Collider2D>(&Collider2D::InitializeClass),
        MakeClassImplementation<CircleCollider2D>(),
        MakeClassImplementation<BoxCollider2D>(),
        MakeClassImplementation<EdgeCollider2D>(),
        MakeClassImplementation<PolygonColliderBase2D>(),
        MakeClassImplementation<PolygonCollider2D>(),
        MakeClassImplementation<Joint2D>(),
        MakeClassImplementation<AnchoredJoint2D>(),
        MakeClassImplementation<SpringJoint2D>(),
        MakeClassImplementation<DistanceJoint2D>(),
        MakeClassImplementation<HingeJoint2D>(),
        MakeClassImplementation<SliderJoint2D>(),
        MakeClassImplementation<WheelJoint2D>(),
        MakeClassImplementation<PhysicsMaterial2D>(),
    };
}

void RegisterPhysics2DClasses()
{
    // Registration follows list order.
    for (const ClassImplementation& implementation : GetPhysics2DClassImplementations())
        RegisterClassImplementation(implementation);
}
