/*
 * Asks the native SDK to show a location and turns its numeric answer into a LocationMgrStatus.
 * Both Show overloads end in the same native call; the enum form first looks up the location's
 * name. The answer is cast without a range check, so the enum's numbers must stay in step with the
 * native side.
 */
#include "Sdk/Scripts/IphoneZoltLocationManagerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<int32_t()> s_SetupLocationsManager{"zoltSetupLocationsManager"};
ZoltNativeCall<int32_t(const char*)> s_LocationMgrShow{"zoltLocationMgrShow"};
ZoltNativeSlot* const kLocationNativeCalls[] = {&s_SetupLocationsManager, &s_LocationMgrShow};
} // namespace

// A missing native entry yields 0 and so reads as false, which is why Show needs an availability
// test and this does not.
bool IphoneZoltLocationManagerService::Setup() { return s_SetupLocationsManager() != 0; }

LocationMgrStatus IphoneZoltLocationManagerService::Show(ZoltLocation location)
{
    return Show(System::String::New(ZoltLocationName(location)));
}

LocationMgrStatus IphoneZoltLocationManagerService::Show(Ref<System::String> location)
{
    // The C default 0 would read as "shown".
    if (!s_LocationMgrShow.Available())
        return LocationMgrStatus::LMS_NOT_CONFIGURED;
    return static_cast<LocationMgrStatus>(s_LocationMgrShow(NativeText(location).get()));
}

std::span<ZoltNativeSlot* const> IphoneZoltLocationManagerService::NativeCalls() { return kLocationNativeCalls; }

void IphoneZoltLocationManagerService::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<IphoneZoltLocationManagerService>& b)
{
    using F = IphoneZoltLocationManagerService;
    // Each cast picks one overload of Show; both are registered under the same name.
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltLocationManagerService")
        .Implements<IZoltLocationManagerService>()
        .Implements<IZoltService>()
        .Method<&F::Setup>("Setup")
        .Method<static_cast<LocationMgrStatus (F::*)(ZoltLocation)>(&F::Show)>("Show")
        .Method<static_cast<LocationMgrStatus (F::*)(Ref<System::String>)>(&F::Show)>("Show");
}
} // namespace Brenvik::Plugins::ZOLT
