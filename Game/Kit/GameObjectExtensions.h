#pragma once
// GameObjectExtensions.SetChildrenActive: switches the direct children of a
// game object on or off; grandchildren keep their own flags. A destroyed or
// null object does nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

class GameObjectExtensions : public System::Object
{
public:
    static void SetChildrenActive(Ref<DivivUvozev::GameObject> go, bool active);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GameObjectExtensions>& b);
};
