/*
 * Starts the social services and answers static questions about the device, the player and the
 * connection. Initialize settles the device identifier, starts the network service's task and
 * hangs a Completion on its end, which raises the initialised flag and calls the caller back. The
 * identifier lives in a file-local static that Initialize fills and DeviceId reads, so it is of
 * use only once Initialize has got that far.
 */
#include "Game/Data/BrenvikSocial.h"

#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/Loom.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Input/SystemInfo.h"

namespace BrenvikSocialServices
{
namespace
{
// Set to the empty text by ResetStatics() below; never destroyed.
Ref<System::String>& s_DeviceId = *new Ref<System::String>;

void SocialWarning(const std::string& text) { DivivUvozev::Debug::LogWarning(System::String::New(text)); }
} // namespace

// The start-up's end: runs after every start-up task, however it ended.
class BrenvikSocial::Completion : public System::Object
{
public:
    Ref<Action> afterInit;
    void OnAllDone(Ref<System::Threading::Tasks::Task<>>)
    {
        // The flag goes up before the callback runs, so an Initialize call made from inside
        // afterInit takes the early return instead of starting everything again.
        set_Initialized(true);
        SocialWarning("Social Services initialization finished.");
        afterInit->Invoke();
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Completion>& b)
    {
        b.Name("BrenvikSocialServices", "BrenvikSocial/Completion")
            .Field("afterInit", &Completion::afterInit)
            .Method<&Completion::OnAllDone>("OnAllDone");
    }
};

void BrenvikSocial::Initialize(bool, Ref<System::Action<bool>> onGameFocusChanged, Ref<Action> afterInit)
{
    if (Initialized())
        return afterInit->Invoke();
    SocialWarning("Social Services initialization started...");
    Loom::Current();
    const Ref<System::String> key = System::String::New(UID_KEY);
    // A reference, not a copy: the assignments below change what DeviceId() returns.
    Ref<System::String>& duid = s_DeviceId;
    duid = DivivUvozev::PlayerPrefs::GetString(key, System::String::Empty());
    // On a first run nothing is stored, so the empty default comes back and the device's own
    // identifier is taken and saved; a later run finds the saved text and skips this block.
    if (!duid.Get() || duid->View().empty())
    {
        duid = DivivUvozev::SystemInfo::deviceUniqueIdentifier();
        DivivUvozev::PlayerPrefs::SetString(key, duid);
    }
    SocialWarning("duid: " + (duid.Get() ? duid->ToUTF8() : std::string()));
    std::vector<Ref<System::Threading::Tasks::Task<>>> tasks{BrenvikFacebook::Init(onGameFocusChanged)};
    SocialWarning("tasks");
    Ref<Completion> completion = MakeRef<Completion>();
    completion->afterInit = afterInit;
    System::Threading::Tasks::Task<>::WhenAll(tasks)->ContinueWith(
        System::Threading::Tasks::Task<>::Continuation::New<&Completion::OnAllDone>(completion));
}

Ref<System::String> BrenvikSocial::DeviceId() { return s_DeviceId; }

Ref<UserWrapper> BrenvikSocial::CurrentUser() { return PersistenceManager::Instance()->User; }

bool BrenvikSocial::CheckForInternetConnection()
{
    // With the simulated switch on, the && stops early and the network check is not called.
    return !s_SimulateNoInternet && ZQUNetworkCheck::HasInternetConnection(false);
}

void BrenvikSocial::QueueOnMainThread(const Ref<Action>& action) { Loom::QueueOnMainThread(action); }

BrenvikSocial::Registry& BrenvikSocial::RegisteredObjects()
{
    static Registry& registry = *new Registry;  // never destroyed, like any static field
    return registry;
}

void BrenvikSocial::ResetStatics()
{
    s_Initialized = false;
    s_SimulateNoInternet = false;
    MinUserUpdateIndex = 0;
    s_DeviceId = System::String::Empty();
    // Empties the one registry in place, so references handed out by RegisteredObjects() stay
    // valid.
    RegisteredObjects().clear();
}

void BrenvikSocial::RegistrationInfo::DescribeScriptClass(ScriptRuntime::ClassBuilder<RegistrationInfo>& b)
{
    b.Name("BrenvikSocialServices", "BrenvikSocial/RegistrationInfo");
}

void BrenvikSocial::DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikSocial>& b)
{
    b.Name("BrenvikSocialServices", "BrenvikSocial");
}

void BrenvikSocial::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<RegistrationInfo>(image);
    ScriptRuntime::RegisterClass<Completion>(image);
}
} // namespace BrenvikSocialServices
