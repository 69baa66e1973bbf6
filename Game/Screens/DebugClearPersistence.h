#pragma once
// DebugClearPersistence: the developer's "clear the save" button. Clear
// replaces the saved progress by a new player's (1000 coins, upgrades at 1,
// level 1 and extra level 101 open), syncs it, forgets the gate popups'
// state and reloads the scene with build index 1. It works outside debug
// mode too.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DebugClearPersistence : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kStartCoins = 1000;
    static constexpr int32_t kFirstExtraLevel = 101;
    static constexpr int32_t kReloadedScene = 1;

    void Clear();
    // The progress part of Clear, without the sync and the reload.
    static void ResetProgress();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugClearPersistence>& b);
};
