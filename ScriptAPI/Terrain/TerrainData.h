#pragma once
// DivivUvozev.TerrainData: the terrain asset as scripts see it.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class TerrainData : public Object
{
public:
    // Whether the game object is registered as a user of this asset. A
    // destroyed asset raises the null-reference error.
    bool HasUser(Ref<GameObject> user);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TerrainData>& b);
};
} // namespace DivivUvozev
