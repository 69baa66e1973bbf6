#pragma once
// PopUpButtonPressedAnimSc: a popup button that looks pressed. It shrinks
// to 0.9 of its scale with a click sound when touched and grows back when
// released; touches over the UI canvas leave it alone. Enabling it again
// restores its resting scale. The map's variant takes its resting scale at
// Start instead.
#include "Game/Screens/ClickEventBtn.h"
#include "ScriptAPI/Core/Components.h"

class GameController;

class PopUpButtonPressedAnimSc : public ClickEventBtn
{
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr const char* kClickSound = "Sounds/click_button";

    virtual void Awake();
    virtual void OnEnable();
    virtual void Start();
    void OnMouseDown();
    void OnMouseUp();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpButtonPressedAnimSc>& b);

protected:
    DivivUvozev::Vector3 _orgScale;

private:
    Ref<DivivUvozev::AudioSource> _as;
    Ref<GameController> _gameController;
    Ref<DivivUvozev::AudioClip> _ac;
};

class PopUpButtonPressedAnimScMap : public PopUpButtonPressedAnimSc
{
public:
    void Awake() override {}
    void OnEnable() override {}
    void Start() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpButtonPressedAnimScMap>& b);
};
