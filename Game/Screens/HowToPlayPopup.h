#pragma once
// The two-step how-to-play popup: the button that opens it over the canvas,
// the popup with its two pictures (next shows the second, next again
// closes), its next and close buttons, and its grow-in, which in a running
// level shows it at once and tells the level controller when it has gone.
#include <cstdint>

#include "Game/Screens/PopUpInOutSc.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class GameController;

class HowToPlayButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* POPUPS_PATH = "Prefabs/popups/";

    void Start();
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayButton>& b);

private:
    Ref<GameController> _gameController;
};

class HowToPlayPopup : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> firstStepSprite;
    Ref<DivivUvozev::Sprite> secondStepSprite;

    void Awake();
    void Start();
    void OnNextButtonPressed();
    void ClosePopup();
    void OnBackButtonPressed() { ClosePopup(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayPopup>& b);

private:
    void ShowStep(const Ref<DivivUvozev::Sprite>& picture);

    Ref<DivivUvozev::SpriteRenderer> _renderer;
    int32_t _step = 0;
    Ref<GameController> _gameController;
    Ref<DivivUvozev::GameObject> _foregroundCamera;
};

class HowToPlayNextButton : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayNextButton>& b);
};

class HowToPlayCloseButton : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayCloseButton>& b);
};

class HowToPlayPopupInOut : public PopUpInOutSc
{
public:
    void Expand() override;
    void OnHideComplete() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayPopupInOut>& b);
};
