#pragma once
// OpenStore: buttons that open the coin store on its coins or excuses tab.
#include "ScriptAPI/Core/MonoBehaviour.h"

class OpenStore : public DivivUvozev::MonoBehaviour
{
public:
    void Coins();
    void Excuses();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenStore>& b);
};
