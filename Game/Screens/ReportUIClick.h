#pragma once
// ReportUIClick: reports a tap on its button to the game server as one JSON
// object (level, platform, lose-popup variant, button name, whether a
// rewarded video is ready), and logs what it sends.
#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ReportUIClick : public DivivUvozev::MonoBehaviour
{
public:
    class ClickData : public System::Object
    {
    public:
        int32_t level = 0;
        Ref<System::String> platform;
        int32_t losePopupType = 0;
        Ref<System::String> button;
        bool rvAvailable = false;

        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClickData>& b);
    };

    Ref<System::String> buttonName;

    void OnMouseUpAsButton() { Report(); }
    void OnClick() { Report(); }
    // The click of this button as the game stands now.
    Ref<ClickData> CurrentClick() const;
    static Ref<System::String> ToJson(const Ref<ClickData>& click);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ReportUIClick>& b);

private:
    void Report();
};
