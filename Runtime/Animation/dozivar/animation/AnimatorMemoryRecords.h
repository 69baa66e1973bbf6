#pragma once
// Creation and release of an animator's persistent records. The create
// functions answer null when the allocator runs out, after giving back
// what they took; destroying null does nothing.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerMemory.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

namespace dozivar
{
// Identity transforms, pivot weight 0.5, first evaluation pending, no
// controller memory.
AvatarMemory* CreateAvatarMemory(const AvatarConstant& avatar, memory::Allocator& alloc);
// Frees the block only: the controller memory is released on its own.
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& alloc);

// One state-machine memory per machine, parameters at the controller's
// defaults, layer weights at the layers' defaults. Each layer's blending
// state holds values and a mask of bindingValues, a root-motion record for
// a humanoid or an avatar with a root-motion bone, and a human pose for a
// humanoid only.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant* bindingValues, memory::Allocator& alloc);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& alloc);
} // namespace dozivar
