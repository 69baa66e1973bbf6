#pragma once
// XmasWonPopup: the popup for finishing the seasonal track. It shows
// "+" and the prize and adds the prize to the player's coins, saved.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Text.h"

class XmasWonPopup : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::UI::Text> winText;
    int32_t coinsAmount = 3000;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasWonPopup>& b);
};
