/*
 * Holds one global pointer to the implementation, which it doesn't own.
 */
#include "Runtime/Physics/IPhysics.h"

namespace
{
IPhysics* gPhysics = nullptr;
}

IPhysics* GetIPhysics() { return gPhysics; }
void SetIPhysics(IPhysics* physics) { gPhysics = physics; }
