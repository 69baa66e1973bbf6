#pragma once
// ZQUActiveDependencyOnMe: the game objects of `dependent` are switched on
// and off together with this behaviour.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUActiveDependencyOnMe : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<DivivUvozev::GameObject>> dependent;

    void OnEnable();
    void OnDisable();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUActiveDependencyOnMe>& b);

private:
    void SetDependentsActive(bool active);
};
