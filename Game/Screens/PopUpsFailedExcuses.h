#pragma once
// PopUpsFailedExcuses: the excuse panel of a failed level. Each time it
// shows it asks the level controller whether a continue is allowed: only
// then does its button take taps and its pictures show at full strength;
// otherwise they are half transparent.
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

class PopUpsFailedExcuses : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kAllowedAlpha = 1.0f;
    static constexpr float kRefusedAlpha = 0.5f;

    Ref<GameController> _gameController;

    void Awake();
    void OnEnable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpsFailedExcuses>& b);
};
