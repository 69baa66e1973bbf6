#pragma once
// CharacterSelectScr: the character-select scene. The first accepted
// click on a hero stores the choice, reports it to analytics, takes no
// further click and leaves the scene a second later: into level 1 for a
// player who has not got past it, else to the map.
#include "Game/Screens/CharacterOpn.h"
#include "Game/Screens/OptionsManager.h"

class CharacterSelectScr : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kLeaveDelaySeconds = 1.0f;

    // Index 0 is Jory's option, index 1 Duvur's.
    System::ArrayOf<Ref<CharacterOpn>> options;

    void Start();
    void OnDestroy();
    void GoToNextScreen();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterSelectScr>& b);

private:
    void OnSelcted(Ref<OptionsManager> manager);
    void RemoveEventHendlers();
    Ref<OptionsManager::SelectedEventHandler> Handler();

    Ref<OptionsManager> _optionsManager;
};
