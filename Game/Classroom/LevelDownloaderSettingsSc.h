#pragma once
// LevelDownloaderSettingsSc: the loading scene's settings button.
#include "ScriptAPI/Core/MonoBehaviour.h"

class LevelDownloaderSettingsSc : public DivivUvozev::MonoBehaviour
{
public:
    void Start() {}
    void Update() {}
    // Loads the scene "SettingsScene".
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelDownloaderSettingsSc>& b);
};
