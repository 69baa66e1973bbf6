#pragma once
// UGUIMuteMusicBtn: the canvas switch for music. A click toggles the
// manager's mute, reports it to analytics and shows the matching sprite.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class UGUIMuteMusicBtn : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> disabledSprite;
    Ref<System::String> flurryEvent;

    void Awake();
    void OnEnable() { UpdateSpriteByMuteState(); }
    void UpdateSpriteByMuteState();
    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIMuteMusicBtn>& b);

private:
    Ref<DivivUvozev::Sprite> _enabledSprite;
};
