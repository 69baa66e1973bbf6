#pragma once
// StudentYB: one yearbook entry. Each time it is enabled it shows itself
// locked (silhouette, "?", "Level N" on the lock) while the player's newest
// level is below its first level, else with face and name.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

class StudentYB : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> StudentName;
    int32_t LevelUnlocked = 0;
    Ref<DivivUvozev::Sprite> Silhouette;
    Ref<DivivUvozev::Sprite> StudentFace;
    Ref<DivivUvozev::UI::Text> NameText;
    Ref<DivivUvozev::UI::Image> Photo;
    Ref<DivivUvozev::GameObject> LockedObject;
    Ref<DivivUvozev::UI::Text> LockedText;
    Ref<System::String> Description;

    // Locked while the newest level reached is below LevelUnlocked.
    bool IsLocked() const;
    void OnEnable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StudentYB>& b);
};
