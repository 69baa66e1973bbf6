#pragma once
// DivivUvozev.UI.Misc: how the UI destroys the engine objects it made.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev::UI
{
class Misc
{
public:
    // Nothing for none. Playing: a game object first leaves the hierarchy,
    // then the destruction is deferred; otherwise destroys at once.
    static void Destroy(Ref<Object> obj);
    // Nothing for none; immediate in the editor, deferred in the player.
    static void DestroyImmediate(Ref<Object> obj);
};
} // namespace DivivUvozev::UI
