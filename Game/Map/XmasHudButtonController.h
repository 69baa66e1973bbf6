#pragma once
// XmasHudButtonController: the heads-up-display button that switches between
// the world map and the seasonal map. Its image shows the way out of the
// scene it is in; a tap on the world map opens the "ToXmasPopup" popup, a tap
// on the seasonal map goes back to the world map.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class XmasHudButtonController : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* MAP = "MapScene";
    static constexpr const char* XMAS = "XmasMap";
    static constexpr const char* kLoadingScene = "FirstLoadingScene";

    Ref<DivivUvozev::Sprite> ToXmasMapSprite;
    Ref<DivivUvozev::Sprite> ToNormalMapSprite;

    void Start() { ChangeSprite(); }
    void OnLevelWasLoaded(int32_t levelId);
    void OnClick();

    // The sprite the button shows in a scene; null leaves the image alone.
    Ref<DivivUvozev::Sprite> SpriteForScene(const std::string& scene) const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasHudButtonController>& b);

private:
    void ChangeSprite();
};
