#pragma once
// ChangeAccordingToChar: gives each listed renderer the chosen hero's
// sprite at the same position; Duvur's unless Jory was chosen. The three
// lists must have one length, else nothing changes.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class ChangeAccordingToChar : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<DivivUvozev::SpriteRenderer>> Sprites;
    System::ArrayOf<Ref<DivivUvozev::Sprite>> JorySprites;
    System::ArrayOf<Ref<DivivUvozev::Sprite>> DuvurSprites;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangeAccordingToChar>& b);
};
