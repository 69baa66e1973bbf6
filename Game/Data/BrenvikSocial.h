#pragma once
// BrenvikSocial: the static front of the social services. Initialize runs
// the start-up once (until a caller clears Initialized): it makes the
// main-thread queue, settles the device identifier kept under "ZQ_UID_KEY",
// starts the social-network service and, when every start-up task has
// ended (well or not), marks the services initialised and calls afterInit
// on the thread that ended the last task. It also answers whether the
// device is online (false while the simulated offline switch is on) and who
// the current player is, and queues work onto the main thread.
#include <atomic>
#include <utility>
#include <vector>
#include "Game/Data/UserWrapper.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BrenvikSocialServices
{
class BrenvikSocial final : public System::Object
{
public:
    using Action = DivivUvozev::Events::RuvovAction;

    // How the local object database treats one registered record type.
    class RegistrationInfo : public System::Object
    {
    public:
        bool AvoidPersistingLocally() const { return m_AvoidPersistingLocally; }
        void set_AvoidPersistingLocally(bool value) { m_AvoidPersistingLocally = value; }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RegistrationInfo>& b);

    private:
        bool m_AvoidPersistingLocally = false;
    };
    // Record types in the order they were registered, as the schema rebuild walks them.
    using Registry = std::vector<std::pair<const ScriptRuntime::Class*, Ref<RegistrationInfo>>>;

    static constexpr const char* UID_KEY = "ZQ_UID_KEY";

    // fetchGlobalSettings is not used. A null afterInit raises
    // NullReferenceException: at once when already initialised, else
    // inside the start-up's continuation.
    static void Initialize(bool fetchGlobalSettings, Ref<System::Action<bool>> onGameFocusChanged,
                           Ref<Action> afterInit);
    static bool Initialized() { return s_Initialized.load(); }
    static void set_Initialized(bool value) { s_Initialized.store(value); }
    static Ref<System::String> DeviceId();
    // The persistence manager's user record, read anew on every call.
    static Ref<UserWrapper> CurrentUser();
    static bool HasInternetConnection() { return CheckForInternetConnection(); }
    static bool CheckForInternetConnection();
    static void SimulateNoInternet(bool noInternet) { s_SimulateNoInternet = noInternet; }
    // The lowest server update index a login accepts; set to 0 before a login.
    static inline int64_t MinUserUpdateIndex = 0;
    static void QueueOnMainThread(const Ref<Action>& action);
    // The record types the local object database keeps; empty unless filled.
    static Registry& RegisteredObjects();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikSocial>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class Completion;
    static inline std::atomic<bool> s_Initialized{false};
    static inline bool s_SimulateNoInternet = false;
};
} // namespace BrenvikSocialServices
