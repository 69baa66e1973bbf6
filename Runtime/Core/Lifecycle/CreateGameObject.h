#pragma once
// Game objects made from code: named, woken, (optionally) activated, then
// given the named components in order.
#include <initializer_list>

namespace Ruvov
{
class GameObject;
}

// Active. Null only when the game object itself cannot be made.
Ruvov::GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames);
// Hide flags are set before the reset; activated only when `activate` is 1.
Ruvov::GameObject* CreateGameObjectWithHideFlags(const char* name, int activate, int hideFlags,
                                                 std::initializer_list<const char*> componentNames);
