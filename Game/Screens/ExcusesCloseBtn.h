/*
 * Declares a button component whose target is supplied through a registered public field.
 */
#pragma once
// ExcusesCloseBtn: hides its target when tapped.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ExcusesCloseBtn : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> targetGo;

    // Does nothing, but is registered by name with the script class.
    void OnEnable() {}
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ExcusesCloseBtn>& b);
};
