#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltServiceMgr: the service manager's
// platform work in the editor: stubs that log and answer fixed values.
#include "Sdk/Scripts/ZoltServiceMgrFacade.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltServiceMgr : public ZoltServiceMgrFacade
{
public:
    using ZoltServiceMgrFacade::ZoltServiceMgrFacade;

    // Logs its stub line and answers true.
    bool Setup(Ref<System::String> configJson, Ref<System::String> language) override;
    Ref<System::String> GetAppID() override { return nullptr; }
    void SetLanguage(Ref<System::String>) override {}
    AppLifeCycleResumeState OnResume() override;
    void OnPaused() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltServiceMgr>& b);
};
} // namespace Brenvik::Plugins::ZOLT
