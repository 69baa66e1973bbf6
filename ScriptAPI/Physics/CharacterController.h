#pragma once
// DivivUvozev.CharacterController: the members the game's movers use.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class CharacterController : public Collider
{
public:
    // Moves at speed (units per second) with gravity; answers whether it is grounded.
    bool SimpleMove(Vector3 speed);
    // The velocity of the last move.
    Vector3 velocity();
    // The stored height, not scaled.
    float height();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterController>& b);
};
} // namespace DivivUvozev
