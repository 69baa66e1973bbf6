#pragma once
// LockablePowerup: a power-up icon of the upgrade store that shows one
// sprite while the power-up is locked and another once it is unlocked.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Image.h"

class LockablePowerup : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> LockedSprite;
    Ref<DivivUvozev::Sprite> UnlockedSprite;
    Ref<DivivUvozev::UI::Image> image;

    void Lock() { image->set_sprite(LockedSprite); }
    void Unlock() { image->set_sprite(UnlockedSprite); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LockablePowerup>& b);
};
