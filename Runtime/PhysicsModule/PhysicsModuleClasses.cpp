/*
 * Lists the module's mesh-based classes for registration, passing a class initialiser for
 * MeshCollider and Cloth and none for the other three; a new class must be added to this list to
 * be returned.
 */
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"

#include "Runtime/PhysicsModule/Cloth.h"
#include "Runtime/PhysicsModule/ClothRenderer.h"
#include "Runtime/PhysicsModule/InteractiveCloth.h"
#include "Runtime/PhysicsModule/MeshCollider.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"

std::vector<ClassImplementation> GetPhysicsModuleClassImplementations()
{
    return {MakeClassImplementation<MeshCollider>(&MeshCollider::InitializeClass),
            MakeClassImplementation<Cloth>(&Cloth::InitializeClass), MakeClassImplementation<InteractiveCloth>(),
            MakeClassImplementation<ClothRenderer>(), MakeClassImplementation<SkinnedCloth>()};
}
