/*
 * Steps through an array of page sprites shown in one popup image. CurrentPage is the index the
 * next press will show, one ahead of the page on display: with three sprites and page 0 showing it
 * is 1, two presses show pages 1 and 2, and the third closes the popup.
 */
#include "Game/Screens/UGUIHowToPlayBtn.h"

#include "ScriptAPI/Core/GameObject.h"

void UGUIHowToPlayBtn::ShowPage(int32_t page)
{
    if (PopupImage.Get() && page >= 0 && page < Sprites.Count())
        PopupImage->set_sprite(Sprites[std::size_t(page)]);
}

void UGUIHowToPlayBtn::AdvanceSprite()
{
    // A null array counts as no pages, so a press goes straight to closing.
    const int32_t pages = Sprites.IsNull() ? 0 : Sprites.Count();
    if (CurrentPage < pages)
    {
        ShowPage(CurrentPage);
        ++CurrentPage;
        return;
    }
    if (Popup.Get())
        Popup->SetActive(false);
    CurrentPage = 1;
    ShowPage(0);
}

void UGUIHowToPlayBtn::OnEnabled()
{
    CurrentPage = 1;
    AdvanceSprite();
}

void UGUIHowToPlayBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIHowToPlayBtn>& b)
{
    using B = UGUIHowToPlayBtn;
    b.Name("", "UGUIHowToPlayBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Sprites", &B::Sprites, ScriptRuntime::kFieldPublic)
        .Field("PopupImage", &B::PopupImage, ScriptRuntime::kFieldPublic)
        .Field("Popup", &B::Popup, ScriptRuntime::kFieldPublic)
        .Field("CurrentPage", &B::CurrentPage, ScriptRuntime::kFieldPublic)
        .Method<&B::AdvanceSprite>("AdvanceSprite")
        .Method<&B::OnEnabled>("OnEnabled");
}
