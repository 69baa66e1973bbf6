#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"

#include "Runtime/PhysicsModule/MeshCollider.h"

std::vector<ClassImplementation> GetPhysicsModuleClassImplementations()
{
    return {MakeClassImplementation<MeshCollider>(&MeshCollider::InitializeClass)};
}
