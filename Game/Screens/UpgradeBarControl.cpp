/*
 * Redraws a row of level bars in two passes, off and then on.
 */
#include "Game/Screens/UpgradeBarControl.h"

void UpgradeBarControl::UpdateBars(int32_t n)
{
    // Clearing the whole row first lets a lower level than before switch bars off.
    for (const Ref<DivivUvozev::UI::Image>& bar : Bars)
        bar->set_sprite(offSprite);
    if (n <= 0)
        return;
    // Keeps the index inside the array: with five bars, n = 7 lights five.
    const int32_t lit = n > Bars.Count() ? Bars.Count() : n;
    for (int32_t i = 0; i < lit; ++i)
        Bars[i]->set_sprite(onSprite);
}

void UpgradeBarControl::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeBarControl>& b)
{
    using U = UpgradeBarControl;
    b.Name("", "UpgradeBarControl")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("offSprite", &U::offSprite, ScriptRuntime::kFieldPublic)
        .Field("onSprite", &U::onSprite, ScriptRuntime::kFieldPublic)
        .Field("Bars", &U::Bars, ScriptRuntime::kFieldPublic)
        .Method<&U::UpdateBars>("UpdateBars");
}
