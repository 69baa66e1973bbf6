#pragma once
// ZQUOverLayMsg: one modal message over everything: a text with an optional
// OK button, an invisible input blocker, or the quit question. The view is
// the prefab "Prefabs/OverLayMsg" (a backdrop renderer and the children
// "Txt" with a TextMesh, "OkBtn", "yesBtn", "noBtn", "LoadingAnim"), placed
// two units in front of the main camera with a trigger collider over the
// whole screen, so touches do not reach the scene below. The back button
// closes a message that shows OK; an OK press hides the box and, when the
// Show asked for it, raises onButtonPressedEvent.
#include "Game/Kit/ZQUSingleton.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ZQUOverLayMsg : public ZQUSingleton<ZQUOverLayMsg>
{
public:
    using Callback = DivivUvozev::Events::RuvovAction;
    using String = Ref<System::String>;

    static constexpr const char* PREFAB_PATH = "Prefabs/OverLayMsg";

    Ref<DivivUvozev::GameObject> view;
    Ref<DivivUvozev::TextMesh> _msgTxt;
    Ref<DivivUvozev::GameObject> _okBtn;
    Ref<DivivUvozev::GameObject> _yesBtn;
    Ref<DivivUvozev::GameObject> _noBtn;
    Ref<DivivUvozev::GameObject> _loadingAnim;
    bool _notifyOnButtonPress = false;
    static inline bool showed = false;
    DivivUvozev::ScriptEvent<Callback> onButtonPressedEvent;

    void Show(String msg, bool showBtn, bool notify);
    void Show(String msg) { Show(std::move(msg), false, false); }
    void ShowInvisibleOverlay();
    void ShowQuitPopup();
    void Hide();
    bool IsVisible();
    void ButtonPressed();
    void add_onButtonPressedEvent(Ref<Callback> value) { onButtonPressedEvent += value; }
    void remove_onButtonPressedEvent(Ref<Callback> value) { onButtonPressedEvent -= value; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUOverLayMsg>& b);

private:
    void InitBtn();
    void InitTxt();
    void OnBackButtonPressed();
    void UpdateCollider();
    void UpdatePos();
    Ref<Callback> m_BackButtonHandler;  // the handler subscribed in Awake, removed in OnDestroy
};

// Reports a tap on the OK button to the box.
class ZQUOverLayOkBtn : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUOverLayOkBtn>& b);
};
