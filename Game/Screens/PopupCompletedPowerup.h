#pragma once
// PopupCompletedPowerup: the completed popup's panel for a power-up the
// level unlocked: its description and the power-up's own picture, taken
// from its prefab. Without an unlocked power-up it stays as authored.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class PopupCompletedPowerup : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::TextMesh> descriptionTxt;
    Ref<DivivUvozev::SpriteRenderer> image;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupCompletedPowerup>& b);
};
