/*
 * Resolves the SDK's native entries by name and signature, keeps the outcome in each slot, and
 * turns native texts into script texts. A call goes through Function, which asks the runtime's
 * table only when the table's version differs from the one the slot last resolved against; a
 * failure is kept as null in the same way. CheckZoltNativeCalls reads the table directly and
 * leaves the slots' kept pointers and log flags untouched.
 */
#include "Sdk/Scripts/ZoltNativeCall.h"

#include <cstdlib>

#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IphoneZoltAnalytics.h"
#include "Sdk/Scripts/IphoneZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/IphoneZoltAppShelf.h"
#include "Sdk/Scripts/IphoneZoltAppsFlyer.h"
#include "Sdk/Scripts/IphoneZoltGameLevelData.h"
#include "Sdk/Scripts/IphoneZoltLocationManagerService.h"
#include "Sdk/Scripts/IphoneZoltRewardedAds.h"
#include "Sdk/Scripts/IphoneZoltServiceMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
ScriptRuntime::AnyFunction ZoltNativeSlot::Function()
{
    const uint64_t version = ScriptRuntime::InternalCallTableVersion();
    // The acquire pairs with the release store below: a thread that sees this version also sees
    // the function stored before it, so it can skip the lock.
    if (m_Version.load(std::memory_order_acquire) == version)
        return m_Function.load(std::memory_order_relaxed);
    std::lock_guard lock(m_Mutex);
    // Tested again under the lock, since another thread may have resolved the slot while this one
    // waited.
    if (m_Version.load(std::memory_order_relaxed) != version)
    {
        ScriptRuntime::AnyFunction function = nullptr;
        const std::string failure = ScriptRuntime::ResolveInternalCall(m_Name, m_Signature, function);
        m_Function.store(function, std::memory_order_relaxed);
        // Stored last: a version published before its function would let a reader without the lock
        // take the previous pointer as current.
        m_Version.store(version, std::memory_order_release);
        if (!function && !m_Logged)
        {
            // Never cleared, so a slot logs at most once, even if it fails again after later table
            // changes.
            m_Logged = true;
            DivivUvozev::Debug::LogError(System::String::New(failure));
        }
    }
    return m_Function.load(std::memory_order_relaxed);
}

std::string ZoltNativeSlot::Check() const
{
    ScriptRuntime::AnyFunction function = nullptr;
    return ScriptRuntime::ResolveInternalCall(m_Name, m_Signature, function);
}

std::vector<std::string> CheckZoltNativeCalls()
{
    std::vector<std::string> failures;
    for (ZoltNativeCallList list : {ZoltUtils::NativeCalls(), IphoneZoltServiceMgr::NativeCalls(),
                                    IphoneZoltAppLifeCycleManager::NativeCalls(), IphoneZoltAppsFlyer::NativeCalls(),
                                    IphoneZoltGameLevelData::NativeCalls(), ZoltEventSystem::NativeCalls(),
                                    IphoneZoltLocationManagerService::NativeCalls(), IphoneZoltAppShelf::NativeCalls(),
                                    IphoneZoltAnalytics::NativeCalls(), IphoneZoltRewardedAds::NativeCalls()})
        for (const ZoltNativeSlot* slot : list)
            if (std::string failure = slot->Check(); !failure.empty())
                failures.push_back(std::move(failure));
    return failures;
}

Ref<System::String> TakeNativeText(char* text)
{
    if (!text)
        return nullptr;
    // Made before the free, because the view points into the native buffer; the caller must not
    // use text afterwards.
    Ref<System::String> result = System::String::New(std::string_view(text));
    std::free(text);
    return result;
}
} // namespace Brenvik::Plugins::ZOLT
