#pragma once
// The look both canvas mute switches share: the UI image on the button shows
// the disabled sprite while its manager is muted, else the sprite it had.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

// The sprite of the button's UI image, or null without one.
Ref<DivivUvozev::Sprite> MuteButtonSprite(DivivUvozev::MonoBehaviour& button);
void ShowMuteButtonLook(DivivUvozev::MonoBehaviour& button, bool muted, const Ref<DivivUvozev::Sprite>& disabledSprite,
                        const Ref<DivivUvozev::Sprite>& enabledSprite);
// One analytics event with one parameter, not timed.
void LogMuteButtonClick(const char* event, const char* parameter, const char* value);
