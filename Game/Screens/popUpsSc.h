#pragma once
// popUpsSc: a level popup's button, routed to the level controller by the
// name of the button's object. Unknown names do nothing; so does a release
// over the UI canvas.
#include <string_view>

#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

class popUpsSc : public DivivUvozev::MonoBehaviour
{
public:
    enum class ButtonAction
    {
        None,
        Go,
        Promotion,
        ToMap,
        Resume,
        Replay,
        HowToPlay,
    };

    void Start();
    void OnMouseUpAsButton();
    // The replay: reported with the level number and grade, then the level reloads.
    void OnReplayButtonPressed();

    static ButtonAction ActionOf(std::string_view buttonName);
    // Only http and https addresses leave the game.
    static bool IsWebAddress(std::string_view url);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<popUpsSc>& b);

private:
    void OpenPromotion();
    void LeaveForMap();

    Ref<GameController> _gameController;
};
