/*
 * Creates capsule controllers, each paired with a kinematic capsule actor in a scene, and takes
 * both down together. The manager owns the controllers while the scene owns their actors, so the
 * scenes must still exist when a controller or the manager is released.
 */
#include "Platform/PhysicsKit/ControllerManager.h"

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/PhysicsKitUser.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
ControllerManager::~ControllerManager()
{
    // Each call removes the last entry, which ends the loop.
    while (!m_Controllers.empty())
        ReleaseController(*m_Controllers.back());
}

CapsuleController* ControllerManager::CreateController(Scene& scene, const CapsuleControllerDesc& desc)
{
    if (!desc.IsValid())
    {
        scene.GetSDK().ReportError(kErrorInvalidParameter, "ControllerManager::createController: descriptor is invalid",
                                   __FILE__, __LINE__);
        return nullptr;
    }
    BodyDesc body;
    // Kinematic, so the simulation does not move the capsule by itself.
    body.flags = kBodyKinematic;
    ActorDesc actorDesc;
    ShapeDesc shape;
    shape.type = kShapeCapsule;
    shape.radius = desc.radius;
    shape.height = desc.height;
    actorDesc.shapes.push_back(shape);
    actorDesc.body = &body;
    actorDesc.globalPose.position = {float(desc.position[0]), float(desc.position[1]), float(desc.position[2])};
    Actor* actor = scene.CreateActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    // Held by unique_ptr, so the returned address stays valid as the list grows. It is added only
    // once the actor exists, so a failed creation leaves nothing behind.
    m_Controllers.push_back(std::make_unique<CapsuleController>(*this, scene, *actor, desc));
    return m_Controllers.back().get();
}

void ControllerManager::ReleaseController(CapsuleController& controller)
{
    for (auto it = m_Controllers.begin(); it != m_Controllers.end(); ++it)
        if (it->get() == &controller)
        {
            Actor& actor = controller.GetActor();
            // Taken off the list first, so FindController no longer finds it while the actor is
            // released; the controller itself lives until the return. The erase ends the use of
            // the iterator, hence the return inside the loop. A controller that is not on the list
            // is left alone.
            std::unique_ptr<CapsuleController> owned = std::move(*it);
            m_Controllers.erase(it);
            actor.GetScene().ReleaseActor(actor);
            return;
        }
}

CapsuleController* ControllerManager::FindController(const Actor& actor) const
{
    for (const auto& controller : m_Controllers)
        if (&controller->GetActor() == &actor)
            return controller.get();
    return nullptr;
}

ControllerManager* CreateControllerManager(UserAllocator* allocator) { return new ControllerManager(allocator); }

void ReleaseControllerManager(ControllerManager* manager) { delete manager; }
} // namespace PhysicsKit
