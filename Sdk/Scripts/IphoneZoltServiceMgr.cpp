/*
 * Splits the service manager's work in two: set-up, language and app id go to native entries,
 * while resume and pause go to the life-cycle manager of the root manager. Texts are converted for
 * the native side just for the length of each call.
 */
#include "Sdk/Scripts/IphoneZoltServiceMgr.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<int32_t(const char*, const char*)> s_MgrSetup{"zoltSetup"};
ZoltNativeCall<void(const char*)> s_MgrSetLanguage{"zoltSetLanguage"};
ZoltNativeCall<char*()> s_MgrGetAppID{"zoltServiceManager_getAppID"};
ZoltNativeSlot* const kServiceMgrNativeCalls[] = {&s_MgrSetup, &s_MgrSetLanguage, &s_MgrGetAppID};
} // namespace

bool IphoneZoltServiceMgr::Setup(Ref<System::String> configJson, Ref<System::String> language)
{
    // Zero from the native side, also the result when the entry is missing, becomes false.
    return s_MgrSetup(NativeText(configJson).get(), NativeText(language).get()) != 0;
}

Ref<System::String> IphoneZoltServiceMgr::GetAppID() { return TakeNativeText(s_MgrGetAppID()); }

void IphoneZoltServiceMgr::SetLanguage(Ref<System::String> language) { s_MgrSetLanguage(NativeText(language).get()); }

// Here and in OnPaused the root manager and its life-cycle manager must already exist, as both are
// used directly.
AppLifeCycleResumeState IphoneZoltServiceMgr::OnResume() { return Root()->GetAppLifecycleManager()->OnResume(); }

void IphoneZoltServiceMgr::OnPaused() { Root()->GetAppLifecycleManager()->OnPaused(); }

std::span<ZoltNativeSlot* const> IphoneZoltServiceMgr::NativeCalls() { return kServiceMgrNativeCalls; }

void IphoneZoltServiceMgr::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltServiceMgr>& b)
{
    // Both fields are inherited, since this class declares none of its own.
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltServiceMgr")
        .Implements<IZoltServiceManager>()
        .ConstructorOf<IZoltServiceManager>()
        .Field("_rootZoltServiceMgr", &IphoneZoltServiceMgr::_rootZoltServiceMgr, ScriptRuntime::kFieldPrivate)
        .Field("onResumeEvent", &IphoneZoltServiceMgr::onResumeEvent, DivivUvozev::kEventField)
        .Method<&IphoneZoltServiceMgr::OnResume>("OnResume")
        .Method<&IphoneZoltServiceMgr::OnPaused>("OnPaused");
}
} // namespace Brenvik::Plugins::ZOLT
