/*
 * Shared helpers for mute buttons that draw through a UI image: one reads the sprite, one swaps it
 * by mute state, and one logs a click.
 */
#include "Game/Screens/MuteButtonLook.h"

#include "Game/Kit/ZQUFlurrySc.h"
#include "ScriptAPI/UI/Core/Image.h"

Ref<DivivUvozev::Sprite> MuteButtonSprite(DivivUvozev::MonoBehaviour& button)
{
    const Ref<DivivUvozev::UI::Image> image = button.GetComponent<DivivUvozev::UI::Image>();
    return image.Get() ? image->sprite() : nullptr;
}

void ShowMuteButtonLook(DivivUvozev::MonoBehaviour& button, bool muted, const Ref<DivivUvozev::Sprite>& disabledSprite,
                        const Ref<DivivUvozev::Sprite>& enabledSprite)
{
    // A button without an image is left alone. The caller passes the enabled sprite in, so it must
    // be read before the first swap.
    if (const Ref<DivivUvozev::UI::Image> image = button.GetComponent<DivivUvozev::UI::Image>(); image.Get())
        image->set_sprite(muted ? disabledSprite : enabledSprite);
}

void LogMuteButtonClick(const char* event, const char* parameter, const char* value)
{
    Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
    parameters->Add(System::String::New(parameter), System::String::New(value));
    ZQUFlurrySc::LogEvent(System::String::New(event), parameters, false);
}
