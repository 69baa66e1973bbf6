#pragma once
// MuteMusicButton: the sprite switch that mutes the game's music. It shows
// the disabled sprite while the music is muted, reports each tap under its
// analytics event, and starts or stops the pause popup's own music with it.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class MuteMusicButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> disabledSprite;
    Ref<DivivUvozev::GameObject> containingPopup;
    Ref<System::String> flurryEvent;

    void Awake();
    void OnEnable() { UpdateSprite(); }
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MuteMusicButton>& b);

private:
    void UpdateSprite();

    Ref<DivivUvozev::Sprite> _enabledSprite;
};
