#include "Runtime/Physics/PhysicsClasses.h"

#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

std::vector<ClassImplementation> GetPhysicsClassImplementations()
{
    return {
        MakeClassImplementation<PhysicsManager>(&PhysicsManager::InitializeClass, nullptr,
                                                &PhysicsManager::CleanupClass),
        MakeClassImplementation<Rigidbody>(&Rigidbody::InitializeClass),
        MakeClassImplementation<PhysicMaterial>(&PhysicMaterial::InitializeClass),
    };
}
