#pragma once
// DemoZoltGldScript: starts the SDK and writes the level data's "Info"
// dictionary to the log, entry by entry.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/IZoltGameLevelData.h"
#include "Sdk/Scripts/ZoltInterface.h"

class DemoZoltGldScript : public DivivUvozev::MonoBehaviour
{
public:
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltGameLevelData> _gldController;

    void Awake();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoZoltGldScript>& b);

private:
    void ReadInfo();
};
