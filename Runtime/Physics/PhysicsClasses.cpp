/*
 * Builds the table of 3D physics classes, one entry per class, together with the class callbacks
 * the registry is to run for them.
 */
#include "Runtime/Physics/PhysicsClasses.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/WheelCollider.h"

std::vector<ClassImplementation> GetPhysicsClassImplementations()
{
    // An entry without arguments has no class callbacks. PhysicsManager is the only one to pass a
    // cleanup callback as well, because its InitializeClass creates the SDK and the scenes that
    // CleanupClass has to release; the nullptr leaves the callback between them unset. A new
    // physics class needs its own entry, and its InitializeClass must be passed explicitly, since
    // a function missing from the arguments is not reached through this table.
    return {
        MakeClassImplementation<PhysicsManager>(&PhysicsManager::InitializeClass, nullptr,
                                                &PhysicsManager::CleanupClass),
        MakeClassImplementation<Rigidbody>(&Rigidbody::InitializeClass),
        MakeClassImplementation<PhysicMaterial>(&PhysicMaterial::InitializeClass),
        MakeClassImplementation<Collider>(&Collider::InitializeClass),
        MakeClassImplementation<BoxCollider>(),
        MakeClassImplementation<SphereCollider>(),
        MakeClassImplementation<CapsuleCollider>(),
        MakeClassImplementation<RaycastCollider>(),
        MakeClassImplementation<CharacterController>(&CharacterController::InitializeClass),
        MakeClassImplementation<ConstantForce>(),
        MakeClassImplementation<Joint>(),
        MakeClassImplementation<FixedJoint>(),
        MakeClassImplementation<HingeJoint>(),
        MakeClassImplementation<SpringJoint>(),
        MakeClassImplementation<CharacterJoint>(),
        MakeClassImplementation<ConfigurableJoint>(),
        MakeClassImplementation<WheelCollider>(),
    };
}
