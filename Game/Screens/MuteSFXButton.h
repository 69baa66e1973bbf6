#pragma once
// MuteSFXButton: the sprite switch that mutes the sound effects. It shows
// the disabled sprite while they are muted and reports each tap.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class MuteSFXButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> disabledSprite;

    void Awake();
    void OnEnable() { UpdateSprite(); }
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MuteSFXButton>& b);

private:
    void UpdateSprite();

    Ref<DivivUvozev::Sprite> _enabledSprite;
};
