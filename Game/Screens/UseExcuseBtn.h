#pragma once
// UseExcuseBtn: the failed popup's excuse button. A tap asks the level
// controller to continue with an excuse, which decides what happens when
// there is none; the click is reported only when excuses are there.
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

class UseExcuseBtn : public DivivUvozev::MonoBehaviour
{
public:
    Ref<GameController> _gameController;

    void Start();
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UseExcuseBtn>& b);
};
