#pragma once
// The upgrade store's first-time tutorial. The map's overlay
// "StoreTutorialOverlay" turns it on (UpgradeStoreTutorialController);
// while it runs the store hides its close button, shows an arrow and makes
// sure the player can afford the ghost upgrade. The first completed
// purchase stops it and removes the overlay.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class UpgradeStoreTutorial : public DivivUvozev::MonoBehaviour
{
public:
    static inline bool IsTutorial = false;
    Ref<DivivUvozev::GameObject> xButton;
    Ref<DivivUvozev::GameObject> tutArrow;

    // Raises the coins to GhostPrice when below it (not saved here).
    void Start();
    void StopTutorial();

    static void ResetStatics() { IsTutorial = false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreTutorial>& b);
};

class UpgradeStoreTutorialController : public DivivUvozev::MonoBehaviour
{
public:
    void SetTutorial() { UpgradeStoreTutorial::IsTutorial = true; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreTutorialController>& b);
};
