#pragma once
// IntroPlayer and OutroPlayer: the behaviours of the "IntroVideo" and
// "OutroVideo" scenes. Each covers the scene with the loading overlay,
// opens its page and pauses the game's audio for as long as it lives.
#include "ScriptAPI/Core/MonoBehaviour.h"

class IntroPlayer : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    void OnDestroy();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IntroPlayer>& b);
};

class OutroPlayer : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    void OnDestroy();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OutroPlayer>& b);
};
