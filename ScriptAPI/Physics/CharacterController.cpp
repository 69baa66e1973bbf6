/*
 * Describes the character controller to the script runtime as a kind of collider and binds three
 * methods to script names; their bodies are in Physics.cpp.
 */
#include "ScriptAPI/Physics/CharacterController.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
void CharacterController::DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterController>& b)
{
    b.Name("DivivUvozev", "CharacterController")
        .Base<Collider>()
        .Method<&CharacterController::SimpleMove>("SimpleMove")
        .Method<&CharacterController::velocity>("get_velocity")
        .Method<&CharacterController::height>("get_height");
}
} // namespace DivivUvozev
