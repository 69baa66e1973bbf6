#pragma once
// XmasHudButtonBlink: while enabled, swaps the button's image through its
// sprites every SwapTime seconds, but only on the world map.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/Core/Image.h"

class XmasHudButtonBlink : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<DivivUvozev::Sprite>> sprites = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(0);
    float SwapTime = 1.0f;
    Ref<DivivUvozev::UI::Image> myImage;
    int32_t i = 0;

    void OnEnable();
    Ref<System::Collections::IEnumerator> SwapSprites();
    // One swap: the next sprite when the world map is the loaded scene.
    void SwapOnce();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasHudButtonBlink>& b);
};
