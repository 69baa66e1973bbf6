/*
 * Each enable starts a coroutine that steps through the sprites and wraps at the end, until the
 * component is no longer active and enabled.
 */
#include "Game/Map/XmasHudButtonBlink.h"

#include "Game/Kit/KitText.h"
#include "Game/Map/XmasHudButtonController.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void XmasHudButtonBlink::OnEnable() { StartCoroutine(SwapSprites()); }

void XmasHudButtonBlink::SwapOnce()
{
    const int32_t count = sprites.IsNull() ? 0 : sprites.Count();
    // The count test also keeps the modulo below from dividing by zero. Leaving before the
    // increment holds the index, so the cycle resumes at the same sprite once the world map is
    // loaded.
    if (count == 0 || KitText::Of(DivivUvozev::Application::loadedLevelName()) != XmasHudButtonController::MAP)
        return;
    // With 3 sprites, i from 0 to 4 shows sprites 0, 1, 2, 0, 1.
    if (myImage)
        myImage->set_sprite(sprites[std::size_t(i % count)]);
    ++i;
}

Ref<System::Collections::IEnumerator> XmasHudButtonBlink::SwapSprites()
{
    while (isActiveAndEnabled())
    {
        // Swapping before waiting means the first sprite is set without a SwapTime delay.
        SwapOnce();
        co_yield DivivUvozev::WaitForSeconds::New(SwapTime);
    }
}

void XmasHudButtonBlink::DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasHudButtonBlink>& b)
{
    using X = XmasHudButtonBlink;
    b.Name("", "XmasHudButtonBlink")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("sprites", &X::sprites, ScriptRuntime::kFieldPublic)
        .Field("SwapTime", &X::SwapTime, ScriptRuntime::kFieldPublic)
        .Field("myImage", &X::myImage, ScriptRuntime::kFieldPublic)
        .Field("i", &X::i, ScriptRuntime::kFieldPublic)
        .Method<&X::OnEnable>("OnEnable")
        .Method<&X::SwapSprites>("SwapSprites");
}
