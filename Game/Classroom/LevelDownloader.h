#pragma once
// LevelDownloader: the loading scene's reader of the level list. When it
// wakes it hands the level data's "levelNames" to the level controller and
// reports its progress as 1; a missing or malformed list is logged and the
// progress stays 0.
#include "ScriptAPI/Core/MonoBehaviour.h"

class LevelDownloader : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> levelName = System::String::New("level1");
    float _progress = 0;

    float Progress() const { return _progress; }
    void Awake();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelDownloader>& b);

private:
    void ReadLevelList();
};
