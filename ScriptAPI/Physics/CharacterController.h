#pragma once
// DivivUvozev.CharacterController: declared for the controller's hit record;
// its members come with the character controller itself.
#include "ScriptAPI/Core/Components.h"

namespace DivivUvozev
{
class CharacterController : public Collider
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterController>& b);
};
} // namespace DivivUvozev
