#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltServiceMgr: the service manager's platform
// work on the phone, through the native SDK's set-up, language and app-id
// entries; life-cycle queries go to the root manager's life-cycle facade.
#include <span>

#include "Sdk/Scripts/ZoltServiceMgrFacade.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltServiceMgr : public ZoltServiceMgrFacade
{
public:
    using ZoltServiceMgrFacade::ZoltServiceMgrFacade;

    bool Setup(Ref<System::String> configJson, Ref<System::String> language) override;
    Ref<System::String> GetAppID() override;
    void SetLanguage(Ref<System::String> language) override;
    AppLifeCycleResumeState OnResume() override;
    void OnPaused() override;

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltServiceMgr>& b);
};
} // namespace Brenvik::Plugins::ZOLT
