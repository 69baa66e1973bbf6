#pragma once
// ChangePicByChrType: shows the chosen hero's sprite on this object's
// sprite renderer; with no hero chosen the sprite stays as it is.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class ChangePicByChrType : public DivivUvozev::MonoBehaviour
{
public:
    // Indexed by the stored hero: 0 Jory, 1 Duvur.
    System::ArrayOf<Ref<DivivUvozev::Sprite>> characterSprites;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangePicByChrType>& b);
};
