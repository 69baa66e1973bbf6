/*
 * Passes shelf requests to four native entries, turning each location into a C string for the
 * length of one call and native integers into bools. Show asks about readiness first, so one
 * successful show makes two native calls.
 */
#include "Sdk/Scripts/IphoneZoltAppShelf.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<int32_t()> s_SetupAppShelf{"zoltSetupAppShelf"};
ZoltNativeCall<void(const char*)> s_ShelfShow{"asShow"};
ZoltNativeCall<void()> s_ShelfClose{"asClose"};
ZoltNativeCall<int32_t(const char*)> s_ShelfIsLocationReady{"asIsLocationReady"};
ZoltNativeSlot* const kShelfNativeCalls[] = {&s_SetupAppShelf, &s_ShelfShow, &s_ShelfClose, &s_ShelfIsLocationReady};
} // namespace

// Any nonzero answer counts as success, so 1 and -1 both give true.
bool IphoneZoltAppShelf::Setup() { return s_SetupAppShelf() != 0; }

bool IphoneZoltAppShelf::Show(Ref<System::String> location)
{
    // A location that is not ready ends here, before the native show entry is reached.
    if (!IsLocationReady(location))
        return false;
    // The temporary from NativeText lives until the end of this statement, so the pointer must not
    // be kept beyond the call.
    s_ShelfShow(NativeText(location).get());
    return true;
}

void IphoneZoltAppShelf::Close() { s_ShelfClose(); }

bool IphoneZoltAppShelf::IsLocationReady(Ref<System::String> location)
{
    return s_ShelfIsLocationReady(NativeText(location).get()) != 0;
}

std::span<ZoltNativeSlot* const> IphoneZoltAppShelf::NativeCalls() { return kShelfNativeCalls; }

void IphoneZoltAppShelf::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppShelf>& b)
{
    using F = IphoneZoltAppShelf;
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltAppShelf")
        .Implements<IZoltAppShelf>()
        .Implements<IZoltService>()
        .Method<&F::Setup>("Setup")
        .Method<&F::Show>("Show")
        .Method<&F::Close>("Close")
        .Method<&F::IsLocationReady>("IsLocationReady");
}
} // namespace Brenvik::Plugins::ZOLT
