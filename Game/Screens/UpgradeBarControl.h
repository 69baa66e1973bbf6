#pragma once
// UpgradeBarControl: the level bars of an upgrade panel; the first n bars
// show onSprite, the rest offSprite.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Image.h"

class UpgradeBarControl : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> offSprite;
    Ref<DivivUvozev::Sprite> onSprite;
    System::ArrayOf<Ref<DivivUvozev::UI::Image>> Bars;

    // n at most 0 lights none; n above the bar count lights them all.
    void UpdateBars(int32_t n);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeBarControl>& b);
};
