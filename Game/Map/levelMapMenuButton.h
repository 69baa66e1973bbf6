#pragma once
// levelMapMenuButton: the level map's menu button. A tap fans its three
// buttons out (settings up, back to the right, how-to-play diagonally) or
// folds them back to where they stood at start, each move a kAnimSpeed
// tween, and reports the menu's new state to analytics.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class levelMapMenuButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float ANIM_SPEED = 0.25f;

    Ref<DivivUvozev::GameObject> settingsButton;
    Ref<DivivUvozev::GameObject> howToPlayButton;
    Ref<DivivUvozev::GameObject> goBackButton;

    void Start();
    void OnMouseUpAsButton();
    void ShowButtons();
    void HideButtons();
    float GetTargetButtonX(const Ref<DivivUvozev::GameObject>& button);
    float GetTargetButtonY(const Ref<DivivUvozev::GameObject>& button);
    void MoveButtonUp(const Ref<DivivUvozev::GameObject>& button);
    void MoveButtonRight(const Ref<DivivUvozev::GameObject>& button);
    void MoveButtonDiagonal(const Ref<DivivUvozev::GameObject>& button);
    bool IsOpen() const { return _isOpen; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<levelMapMenuButton>& b);

private:
    bool _isOpen = false;
    DivivUvozev::Vector3 settingsOrgPos;
    DivivUvozev::Vector3 howToPlayOrgPos;
    DivivUvozev::Vector3 goBackOrgPos;

    void MoveTo(const Ref<DivivUvozev::GameObject>& button, DivivUvozev::Vector3 to);
};
