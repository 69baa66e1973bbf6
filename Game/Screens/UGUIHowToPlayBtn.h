#pragma once
// UGUIHowToPlayBtn: the how-to-play pages on the canvas. Each press shows
// the next page; past the last one the popup closes, ready to start again
// at the first page.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/Core/Image.h"

class UGUIHowToPlayBtn : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<DivivUvozev::Sprite>> Sprites;
    Ref<DivivUvozev::UI::Image> PopupImage;
    Ref<DivivUvozev::GameObject> Popup;
    int32_t CurrentPage = 1;

    void AdvanceSprite();
    void OnEnabled();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIHowToPlayBtn>& b);

private:
    void ShowPage(int32_t page);
};
