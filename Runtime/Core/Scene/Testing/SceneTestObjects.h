#pragma once
// Test helper shared by the modules above the scene: a game object made from
// code with its transform, woken, and activated unless asked otherwise.
namespace Ruvov
{
class GameObject;
}

Ruvov::GameObject* MakeGameObject(const char* name, bool active = true);
