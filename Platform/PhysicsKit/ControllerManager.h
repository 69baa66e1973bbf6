#pragma once
// Makes and releases the capsule controllers of every scene and knows which
// actor belongs to which controller (touches between controllers are told
// apart from touches of shapes). Its own memory comes from the host's
// allocator.
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/CapsuleController.h"

namespace PhysicsKit
{
class UserAllocator;

class ControllerManager
{
public:
    explicit ControllerManager(UserAllocator* allocator) : m_Allocator(allocator) {}
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Null for a refused description or an actor the scene refused.
    CapsuleController* CreateController(Scene& scene, const CapsuleControllerDesc& desc);
    void ReleaseController(CapsuleController& controller);
    int GetControllerCount() const { return int(m_Controllers.size()); }
    CapsuleController* FindController(const Actor& actor) const;
    UserAllocator* GetAllocator() const { return m_Allocator; }

private:
    UserAllocator* m_Allocator;
    std::vector<std::unique_ptr<CapsuleController>> m_Controllers;
};

ControllerManager* CreateControllerManager(UserAllocator* allocator);
void ReleaseControllerManager(ControllerManager* manager);
} // namespace PhysicsKit
