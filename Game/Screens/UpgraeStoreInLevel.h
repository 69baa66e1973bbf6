#pragma once
// UpgraeStoreInLevel: the upgrade store's adapter to where it stands. In a
// level it drops its backdrop and grows in over 0.4 s, and destroying it
// moves the level on from its power-ups state; on a map it hides the
// level-only button.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class UpgraeStoreInLevel : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kGrowSeconds = 0.4f;
    Ref<DivivUvozev::GameObject> nextBtn;

    void Start();
    void OnDestroy();
    // Neither "MapScene" nor "XmasMap" is loaded.
    static bool InLevel();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgraeStoreInLevel>& b);
};
