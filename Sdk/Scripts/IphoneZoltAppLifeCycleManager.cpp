/*
 * Forwards each life-cycle notice to a native entry of its own, one static slot per entry. Most
 * notices carry nothing in either direction; OnResume brings back a number that becomes the resume
 * state, and SetConfigParams passes two times. The class holds no state, so nothing here checks
 * the order in which notices arrive or drops repeated ones. The slots are also gathered in one
 * table, which NativeCalls hands out as a span.
 */
#include "Sdk/Scripts/IphoneZoltAppLifeCycleManager.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using AlmNotice = ZoltNativeCall<void()>;
ZoltNativeCall<int32_t()> s_AlmOnResume{"zoltAlmOnResume"};
AlmNotice s_AlmOnPaused{"zoltAlmOnPaused"};
AlmNotice s_AlmOnStart{"zoltAlmOnStart"};
AlmNotice s_AlmOnStop{"zoltAlmOnStop"};
AlmNotice s_AlmOnDestroy{"zoltAlmOnDestroy"};
// This entry's native name lacks the Alm part that the others carry, so it cannot be derived from
// the slot's name.
ZoltNativeCall<void(int64_t, int64_t)> s_AlmSetConfigParams{"zoltSetConfigParams"};
AlmNotice s_AlmAppIsReady{"zoltAlmAppIsReady"};
AlmNotice s_AlmWillResignActive{"zoltAlmApplicationWillResignActive"};
AlmNotice s_AlmDidFinishLaunchingWithOptions{"zoltAlmDidFinishLaunchingWithOptions"};
AlmNotice s_AlmDidEnterBackground{"zoltAlmApplicationDidEnterBackground"};
AlmNotice s_AlmWillEnterForeground{"zoltAlmApplicationWillEnterForeground"};
AlmNotice s_AlmDidFinishLaunching{"zoltAlmApplicationDidFinishLaunching"};
AlmNotice s_AlmWillFinishLaunchingWithOptions{"zoltAlmWillFinishLaunchingWithOptions"};
AlmNotice s_AlmDidBecomeActive{"zoltAlmApplicationDidBecomeActive"};
// A new slot must be added here as well as declared above, or NativeCalls will not report it. The
// span points into this static array and so stays valid after the call.
ZoltNativeSlot* const kAlmNativeCalls[] = {
    &s_AlmOnResume, &s_AlmOnPaused, &s_AlmOnStart, &s_AlmOnStop, &s_AlmOnDestroy, &s_AlmSetConfigParams,
    &s_AlmAppIsReady, &s_AlmWillResignActive, &s_AlmDidFinishLaunchingWithOptions, &s_AlmDidEnterBackground,
    &s_AlmWillEnterForeground, &s_AlmDidFinishLaunching, &s_AlmWillFinishLaunchingWithOptions,
    &s_AlmDidBecomeActive};
} // namespace

AppLifeCycleResumeState IphoneZoltAppLifeCycleManager::OnResume()
{
    // The native number is cast without a range check, so the enumerators of
    // AppLifeCycleResumeState must keep the same values as the native side.
    return static_cast<AppLifeCycleResumeState>(s_AlmOnResume());
}

void IphoneZoltAppLifeCycleManager::SetConfigParams(int64_t sessionTime, int64_t restartTime)
{
    // Both arguments have the same type, so the compiler would not notice a swap: the session time
    // goes first, then the restart time.
    s_AlmSetConfigParams(sessionTime, restartTime);
}

InterfaceRef<IZoltAppLifeCycleManager> IphoneZoltAppLifeCycleManager::GetImplementation()
{
    return InterfaceRef<IZoltAppLifeCycleManager>(Ref<System::Object>(this));
}

void IphoneZoltAppLifeCycleManager::OnPaused() { s_AlmOnPaused(); }
void IphoneZoltAppLifeCycleManager::AppIsReady() { s_AlmAppIsReady(); }
void IphoneZoltAppLifeCycleManager::OnStop() { s_AlmOnStop(); }
void IphoneZoltAppLifeCycleManager::OnStart() { s_AlmOnStart(); }
// This passes on the application's notice and does not destroy this object or release its slots.
void IphoneZoltAppLifeCycleManager::OnDestroy() { s_AlmOnDestroy(); }
void IphoneZoltAppLifeCycleManager::DidFinishLaunchingWithOptions() { s_AlmDidFinishLaunchingWithOptions(); }
void IphoneZoltAppLifeCycleManager::ApplicationDidEnterBackground() { s_AlmDidEnterBackground(); }
void IphoneZoltAppLifeCycleManager::ApplicationWillEnterForeground() { s_AlmWillEnterForeground(); }
void IphoneZoltAppLifeCycleManager::ApplicationDidFinishLaunching() { s_AlmDidFinishLaunching(); }
void IphoneZoltAppLifeCycleManager::WillFinishLaunchingWithOptions() { s_AlmWillFinishLaunchingWithOptions(); }
void IphoneZoltAppLifeCycleManager::ApplicationDidBecomeActive() { s_AlmDidBecomeActive(); }
void IphoneZoltAppLifeCycleManager::ApplicationWillResignActive() { s_AlmWillResignActive(); }

std::span<ZoltNativeSlot* const> IphoneZoltAppLifeCycleManager::NativeCalls() { return kAlmNativeCalls; }

void IphoneZoltAppLifeCycleManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppLifeCycleManager>& b)
{
    using M = IphoneZoltAppLifeCycleManager;
    // Only these four methods are registered by name; the other notices are reached from C++
    // through the interface. A changed name string would alter what a lookup by name finds.
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltAppLifeCycleManager")
        .Implements<IZoltAppLifeCycleManager>()
        .Implements<IZoltService>()
        .Method<&M::OnResume>("OnResume")
        .Method<&M::OnPaused>("OnPaused")
        .Method<&M::SetConfigParams>("SetConfigParams")
        .Method<&M::AppIsReady>("AppIsReady");
}
} // namespace Brenvik::Plugins::ZOLT
