#pragma once
// PopupButton: a button that closes the popup holding it, with the popup's
// shrink when it has one. ClosePopupButton closes on a tap and lifts the
// canvas block ("UGUIBlock") that an open popup sets.
#include "ScriptAPI/Core/MonoBehaviour.h"

class PopupButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    virtual void ClosePopup();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupButton>& b);
};

class ClosePopupButton : public PopupButton
{
public:
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClosePopupButton>& b);
};

// The completed level's number (current level + 1) on the popup's text.
class PopUpCompletedLevelTextSc : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpCompletedLevelTextSc>& b);
};

// The level's display name on the popup's text, when a level runs.
class PopUpPreLevelTextSc : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpPreLevelTextSc>& b);
};
