#pragma once
// UGUIMuteSFXBtn: the canvas switch for sound effects. A click toggles the
// manager's mute, reports it to analytics and shows the matching sprite.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class UGUIMuteSFXBtn : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> disabledSprite;

    void Awake();
    void OnEnable() { UpdateSpriteByMuteState(); }
    void UpdateSpriteByMuteState();
    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIMuteSFXBtn>& b);

private:
    Ref<DivivUvozev::Sprite> _enabledSprite;
};
