#pragma once
// PlaySoundOnEnable: plays the object's sound each time the object is enabled.
#include "ScriptAPI/Core/MonoBehaviour.h"

class PlaySoundOnEnable : public DivivUvozev::MonoBehaviour
{
public:
    void OnEnable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlaySoundOnEnable>& b);
};
