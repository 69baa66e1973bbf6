// The persistence manager and the game server: registration, the
// synchronisation of changed levels and the user, the error handler that
// renews an expired token, the merge of another copy of the progress, and
// the two server-backed values (lose-popup type, the next game's promotion).
#include <algorithm>
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
void SyncLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void SyncLogError(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }

Ref<System::String> SyncText(const char* text) { return System::String::New(text); }

// A missing set gives an empty array, not null. The array refers to the same Level objects as the
// set; the records are not copied.
PersistenceManager::LevelArray LevelsAsArray(const std::optional<PersistenceManager::LevelSet>& set)
{
    const size_t count = set ? set->size() : 0;
    auto array = PersistenceManager::LevelArray::New(count);
    for (size_t i = 0; i < count; ++i)
        array[i] = (*set)[i];
    return array;
}

bool HasText(const Ref<System::String>& text) { return text.Get() && !text->View().empty(); }

// The local list and the other's levels joined, the best record of each
// index kept (the first on equal highscores), sorted by index.
Ref<PersistenceManager::LevelList> MergedLevels(const Ref<PersistenceManager::LevelList>& local,
                                                const PersistenceManager::LevelArray& other)
{
    // The local levels go in first, which is what makes them win ties in the loop below. Empty
    // slots in the other array are skipped.
    std::vector<Ref<Level>> joined(local->begin(), local->end());
    for (const Ref<Level>& level : other)
        if (level.Get())
            joined.push_back(level);
    std::vector<Ref<Level>> kept;
    for (const Ref<Level>& level : joined)
    {
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const Ref<Level>& k) { return k->Index() == level->Index(); });
        // A better record replaces the whole entry, tries included. With a local highscore of 3,
        // another 3 changes nothing, while a 4 brings in the other side's record.
        if (same == kept.end())
            kept.push_back(level);
        else if (level->Highscore() > (*same)->Highscore())
            *same = level;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Ref<Level>& a, const Ref<Level>& b) { return a->Index() < b->Index(); });
    auto merged = MakeRef<PersistenceManager::LevelList>();
    for (const Ref<Level>& level : kept)
        merged->Add(level);
    return merged;
}
} // namespace

// One synchronisation's completion and error actions.
class PersistenceManager::SyncRequest : public System::Object
{
public:
    // Must be set before the request is handed over, since both callbacks use it unchecked.
    Ref<PersistenceManager> owner;
    // May be null. ApplySyncAnswer then skips both this action and the UserUpdated event.
    Ref<Action> afterSync;
    Ref<TextCallback> errorCallback;

    void OnAnswer(Ref<SyncDataObject> answer) { owner->ApplySyncAnswer(answer, afterSync); }
    // The caller's callback takes the place of the manager's handler here, so a caller who passes
    // one also takes over the answer to an expired token.
    void OnError(Ref<System::String> err)
    {
        if (errorCallback.Get())
            errorCallback->Invoke(err);
        else
            owner->ErrorCallback(err);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SyncRequest>& b)
    {
        b.Name("", "PersistenceManager/SyncRequest")
            .Field("owner", &SyncRequest::owner)
            .Field("afterSync", &SyncRequest::afterSync)
            .Field("errorCallback", &SyncRequest::errorCallback)
            .Method<&SyncRequest::OnAnswer>("OnAnswer")
            .Method<&SyncRequest::OnError>("OnError");
    }
};

// One registration: the caller's action, or a full synchronisation after it.
class PersistenceManager::RegisterRequest : public System::Object
{
public:
    Ref<PersistenceManager> owner;
    // Stays null when andSync is set; OnRegistered then leaves it alone.
    Ref<Action> callback;
    Ref<TextCallback> errorCallback;
    bool andSync = false;

    // Register has refused a null callback, so it can be invoked unchecked. With andSync, each
    // local level is marked first, so that the server receives the full progress and not just
    // recent changes.
    void OnRegistered()
    {
        // Comes before the synchronisation because SyncData builds the user state it sends from
        // the manager's User.
        owner->CopyServerUsername();
        if (!andSync)
            return callback->Invoke();
        for (const Ref<Level>& level : *owner->Levels)
            Mark(owner->LevelsToSave, level);
        for (const Ref<Level>& level : *owner->ExtraLevels)
            Mark(owner->ExtraLevelsToSave, level);
        owner->SyncData();
    }
    // Unlike a failed synchronisation, this runs the manager's handler in any case, and the
    // caller's callback comes on top of it.
    void OnFailed(Ref<System::String> err)
    {
        owner->ErrorCallback(err);
        if (errorCallback.Get())
            errorCallback->Invoke(err);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RegisterRequest>& b)
    {
        b.Name("", "PersistenceManager/RegisterRequest")
            .Field("owner", &RegisterRequest::owner)
            .Field("callback", &RegisterRequest::callback)
            .Field("errorCallback", &RegisterRequest::errorCallback)
            .Field("andSync", &RegisterRequest::andSync)
            .Method<&RegisterRequest::OnRegistered>("OnRegistered")
            .Method<&RegisterRequest::OnFailed>("OnFailed");
    }
};

// Both request classes are private and defined in this source file, so their registration has to
// be done from here.
void PersistenceManager::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<SyncRequest>(image);
    ScriptRuntime::RegisterClass<RegisterRequest>(image);
}

// An action that does nothing is passed instead of null on purpose: ApplySyncAnswer raises
// UserUpdated just when there is an action, so with null the listeners would not hear of the new
// user.
void PersistenceManager::SyncData()
{
    SyncData(Action::New<&PersistenceManager::DoNothing>(Ref<PersistenceManager>(this)), nullptr);
}

// Sends the user and the marked levels, not the whole lists. The marks are not cleared here; that
// is left to the afterSync action, so a failed request loses none of them.
void PersistenceManager::SyncData(const Ref<Action>& afterSync, const Ref<TextCallback>& errorCallback)
{
    SyncLog("==== DATA SYNC START");
    auto data = MakeRef<SyncDataObject>();
    data->Error = System::String::Empty();
    data->UserState = MakeRef<::User>(Ref<::User>(User));
    data->Levels = LevelsAsArray(LevelsToSave);
    data->ExtraLevels = LevelsAsArray(ExtraLevelsToSave);
    // Each call gets its own request object, so synchronisations that overlap keep their callbacks
    // apart.
    auto request = MakeRef<SyncRequest>();
    request->owner = Ref<PersistenceManager>(this);
    request->afterSync = afterSync;
    request->errorCallback = errorCallback;
    ConnectionManager::Instance()->Sync(data, ConnectionManager::SyncCallback::New<&SyncRequest::OnAnswer>(request),
                                        TextCallback::New<&SyncRequest::OnError>(request));
}

// Decides whether the server's copy replaces the local one. An answer that is null or has no user
// state returns before afterSync, so levels marked for sending stay marked.
void PersistenceManager::ApplySyncAnswer(const Ref<SyncDataObject>& answer, const Ref<Action>& afterSync)
{
    if (!answer.Get())
        return;
    if (!answer->UserState.Get())
    {
        SyncLogError("A synchronisation answer without \"UserState\" changes nothing");
        return;
    }
    // Taken over even when the rest of the answer is not adopted below.
    User->set_ServerUpdateDate(answer->UserState->ServerUpdateDate());
    // The server's copy is adopted unless it has fewer regular levels than the local one: with 12
    // local levels, an answer with 12 replaces them and one with 11 does not. An answer without a
    // level array replaces the user and keeps the regular list.
    if (!answer->Levels.Get() || answer->Levels.Count() >= Levels->Count())
    {
        User = MakeRef<UserWrapper>(answer->UserState);
        if (answer->Levels.Get())
            Levels = SortedByIndex(answer->Levels);
        if (answer->ExtraLevels.Get())
            ExtraLevels = SortedByIndex(answer->ExtraLevels);
        // Has to follow the replacement of Levels, which MaxOpenNoneFinishedLevel reads. Integer
        // division gives one step per ten levels: 30 open gives 2, 31 gives 3.
        User->set_MaxDance((MaxOpenNoneFinishedLevel() - 1) / 10);
        RemapMarks(LevelsToSave, Levels);
        RemapMarks(ExtraLevelsToSave, ExtraLevels);
        WriteAllFiles();
    }
    // Runs whether or not the answer was adopted. Listeners hear of the user first, then the
    // caller's action runs, such as ClearLevelsToSave.
    if (afterSync.Get())
    {
        UserUpdated.Invoke(User);
        afterSync->Invoke();
    }
    SyncLog("==== Data Synced");
}

// Marks kept across an adopted answer name the adopted records of the same
// index, so the next synchronisation sends each level once and current.
void PersistenceManager::RemapMarks(std::optional<LevelSet>& set, const Ref<LevelList>& list)
{
    if (!set)
        return;
    // A mark whose index is no longer in the list is dropped.
    LevelSet remapped;
    for (const Ref<Level>& marked : *set)
        for (const Ref<Level>& level : *list)
            if (level->Index() == marked->Index())
            {
                // Two marks of one index, such as an old and a newer record of level 3, both lead
                // to the same adopted record, which is entered once.
                if (std::find(remapped.begin(), remapped.end(), level) == remapped.end())
                    remapped.push_back(level);
                break;
            }
    *set = std::move(remapped);
}

// Skips empty slots and sorts, because GetLevel and SaveLevelScore find a level by its position.
// Unlike MergedLevels, it does not compare records of the same index.
Ref<PersistenceManager::LevelList> PersistenceManager::SortedByIndex(const LevelArray& levels)
{
    std::vector<Ref<Level>> sorted;
    for (const Ref<Level>& level : levels)
        if (level.Get())
            sorted.push_back(level);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ref<Level>& a, const Ref<Level>& b) { return a->Index() < b->Index(); });
    auto list = MakeRef<LevelList>();
    for (const Ref<Level>& level : sorted)
        list->Add(level);
    return list;
}

// Marks both lists completely and then uses the overload for level 1 to send them. That level is
// already marked; the call is made for its synchronisation, and it needs a regular list that is
// not empty.
void PersistenceManager::SaveRemoteLevels()
{
    for (const Ref<Level>& level : *Levels)
        Mark(LevelsToSave, level);
    for (const Ref<Level>& level : *ExtraLevels)
        Mark(ExtraLevelsToSave, level);
    SaveRemoteLevels(1);
}

// The level must already be in its list, as it is read by position: 1 from Levels[0], 101 from
// ExtraLevels[0].
void PersistenceManager::SaveRemoteLevels(int32_t levelIndex)
{
    if (levelIndex < 101)
        Mark(LevelsToSave, (*Levels)[levelIndex - 1]);
    else
        Mark(ExtraLevelsToSave, (*ExtraLevels)[levelIndex - 101]);
    // Clearing is the afterSync action, so the marks go once a usable answer has been handled;
    // after an error they remain for the next attempt.
    SyncData(Action::New<&PersistenceManager::ClearLevelsToSave>(Ref<PersistenceManager>(this)), nullptr);
}

// Empties the sets but does not reset the optionals, so a set that existed still exists.
void PersistenceManager::ClearLevelsToSave()
{
    if (LevelsToSave)
        LevelsToSave->clear();
    if (ExtraLevelsToSave)
        ExtraLevelsToSave->clear();
}

// The null check comes before anything is sent, because OnRegistered invokes the callback without
// testing it.
void PersistenceManager::Register(const Ref<Action>& callback, const Ref<TextCallback>& errorCallback)
{
    if (!callback.Get())
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: callback");
    auto request = MakeRef<RegisterRequest>();
    request->owner = Ref<PersistenceManager>(this);
    request->callback = callback;
    request->errorCallback = errorCallback;
    ConnectionManager::Instance()->SendRegistrationRequest(
        User, Action::New<&RegisterRequest::OnRegistered>(request), TextCallback::New<&RegisterRequest::OnFailed>(request));
}

// Leaves both callbacks null; success leads to the full synchronisation in OnRegistered, failure
// to ErrorCallback.
void PersistenceManager::RegisterAndSync()
{
    auto request = MakeRef<RegisterRequest>();
    request->owner = Ref<PersistenceManager>(this);
    request->andSync = true;
    ConnectionManager::Instance()->SendRegistrationRequest(
        User, Action::New<&RegisterRequest::OnRegistered>(request), TextCallback::New<&RegisterRequest::OnFailed>(request));
}

void PersistenceManager::ErrorCallback(String err)
{
    // The comparison is exact and includes the trailing carriage return, so the same text without
    // it is handled as an ordinary error. The registration is renewed, but the request that failed
    // is not sent again.
    if (err.Get() && err->View() == u"401 Unauthorized\r")
    {
        Ref<PersistenceManager> self(this);
        ConnectionManager::Instance()->SendRegistrationRequest(
            User, Action::New<&PersistenceManager::OnReRegistered>(self),
            TextCallback::New<&PersistenceManager::OnReRegistrationFailed>(self));
        return;
    }
    // An overlay message that is still showing is taken down, since the operation behind it has
    // ended in an error.
    if (Ref<ZQUOverLayMsg> overlay = ZQUOverLayMsg::Instance(); overlay->IsVisible())
        overlay->Hide();
    SyncLogError("[ERROR]Persistence ErrorCallback error: " + (err.Get() ? err->ToUTF8() : std::string()));
}

void PersistenceManager::OnReRegistered()
{
    CopyServerUsername();
    SyncLog("token expired, token for user " + std::to_string(User->Username()));
}

// Just logs. It does not go back to ErrorCallback, so a further 401 here cannot start another
// registration.
void PersistenceManager::OnReRegistrationFailed(String err)
{
    SyncLogError("ErrorCallback Registration error: " + (err.Get() ? err->ToUTF8() : std::string()));
}

// Joins another copy of the progress with the local one, saves the result and sends it when the
// other side lacks something. With authorative set, the other side's identity fields replace the
// local ones; otherwise they fill in what is still empty.
void PersistenceManager::MergeData(const Ref<::User>& otheruser, LevelArray otherlevels, LevelArray otherExtraLevels,
                                   bool authorative, bool toRemote)
{
    if (!otheruser.Get())
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: otheruser");
    if (!otherlevels.Get())
        otherlevels = LevelArray::New(0);
    if (!otherExtraLevels.Get())
        otherExtraLevels = LevelArray::New(0);
    // The counts are taken before the lists are replaced; the comparisons below need the sizes
    // from before the merge.
    const int32_t localCount = Levels->Count();
    const int32_t localExtraCount = ExtraLevels->Count();
    ::User& user = *User;
    const ::User& other = *otheruser;
    if (authorative)
    {
        user.set_Username(other.Username());
        user.set_CreatedDate(other.CreatedDate());
        user.set_LastLogin(System::DateTime::Now());
        user.set_FacebookId(other.FacebookId());
        user.set_FacebookName(other.FacebookName());
    }
    else
    {
        // A Username of 0 stands for none assigned yet; a different local value is kept.
        if (user.Username() == 0)
            user.set_Username(other.Username());
        if (!HasText(user.FacebookId()))
            user.set_FacebookId(other.FacebookId());
        if (!HasText(user.FacebookName()))
            user.set_FacebookName(other.FacebookName());
    }
    // Purchases, coins and upgrades are taken over as one block from the side that is further on,
    // not mixed field by field. With 10 local levels, 12 on the other side replace them, while 10
    // leave the local values.
    if (otherlevels.Count() > localCount)
    {
        user.set_NoAds(other.NoAds());
        user.set_GatePass(other.GatePass());
        user.set_Coins(other.Coins());
        user.set_Excuses(other.Excuses());
        user.set_AbductionUpgradeLevel(other.AbductionUpgradeLevel());
        user.set_CandyUpgradeLevel(other.CandyUpgradeLevel());
        user.set_FreezeUpgradeLevel(other.FreezeUpgradeLevel());
        user.set_GhostUpgradeLevel(other.GhostUpgradeLevel());
        user.set_SkatesUpgradeLevel(other.SkatesUpgradeLevel());
    }
    user.set_MaxLevel(std::max(user.MaxLevel(), other.MaxLevel()));
    // Compares counts, and both lists must be covered. With 10 regular and 2 extra levels here, 12
    // and 1 on the other side do not cover them, so the merged result is sent.
    const bool otherCovers = otherlevels.Count() >= localCount && otherExtraLevels.Count() >= localExtraCount;
    Levels = MergedLevels(Levels, otherlevels);
    ExtraLevels = MergedLevels(ExtraLevels, otherExtraLevels);
    SyncLog("MERGEDATA ExtraLevels: " + std::to_string(localExtraCount) + ", otherExtra: " +
            std::to_string(otherExtraLevels.Count()) + ", merged:" + std::to_string(ExtraLevels->Count()));
    // Written before the server is contacted, so the merged progress is kept without a connection
    // too.
    SaveLocally(Levels.Get(), LevelsFilePath());
    SaveLocally(ExtraLevels.Get(), ExtraLevelsFilePath());
    SaveLocally(User.Get(), UserFilePath());
    if (InternetVerifier::HasInternetConnection() && toRemote && !otherCovers)
    {
        SyncLog("======= Updating server after a merge");
        SaveRemoteLevels();
    }
}

void PersistenceManager::GetLosePopupType()
{
    SyncLog("-------- Getting popupType");
    const Ref<System::String> key = SyncText("LosePopupType");
    int32_t value = 0;
    if (DivivUvozev::PlayerPrefs::HasKey(key))
    {
        value = ZQUPlayerPrefsWrapperSc::GetValue(key, int32_t(0));
        // Only the stored value changes; the request below still sends 1. A later call finds 3
        // unless the server's answer has replaced it by then.
        if (value == 1)
            ZQUPlayerPrefsWrapperSc::SetValue(key, int32_t(3));
        SyncLog("-------- Getting popupType existing value " + std::to_string(value));
    }
    else
    {
        ZQUPlayerPrefsWrapperSc::SetValue(key, int32_t(0));
        SyncLog("-------- Getting popupType creating value 0");
    }
    // The server receives the value known so far, and its answer overwrites the stored one in
    // OnLosePopupType. After an error the stored value stays.
    ConnectionManager::Instance()->GetLosePopupType(
        value, System::Action<int32_t>::New<&PersistenceManager::OnLosePopupType>(Ref<PersistenceManager>(this)),
        TextCallback::New<&PersistenceManager::ErrorCallback>(Ref<PersistenceManager>(this)));
}

void PersistenceManager::OnLosePopupType(int32_t type)
{
    ZQUPlayerPrefsWrapperSc::SetValue(SyncText("LosePopupType"), type);
    SyncLog("-------- Getting popupType new value " + std::to_string(type));
}

void PersistenceManager::GetDL3ReleaseStatus()
{
    ConnectionManager::Instance()->GetShowPromo(
        ConnectionManager::PromoCallback::New<&PersistenceManager::OnShowPromo>(Ref<PersistenceManager>(this)),
        TextCallback::New<&PersistenceManager::ErrorCallback>(Ref<PersistenceManager>(this)));
}

// The links and the image address are stored even when the promotion is off; the status is kept as
// 1 or 0.
void PersistenceManager::OnShowPromo(bool showPromo, String linkAndroid, String linkIOS, String promoImageURL)
{
    ZQUPlayerPrefsWrapperSc::SetValue(SyncText("Dusklark3_ReleaseStatus"), int32_t(showPromo ? 1 : 0));
    ZQUPlayerPrefsWrapperSc::SetValue(SyncText("Dusklark3_LinkAndroid"), linkAndroid);
    ZQUPlayerPrefsWrapperSc::SetValue(SyncText("Dusklark3_LinkIOS"), linkIOS);
    ZQUPlayerPrefsWrapperSc::SetValue(SyncText("Dusklark3_PromoImageURL"), promoImageURL);
}

// Asking changes the state: a count of 0 or 1 is raised to 2 and answered with false, so the next
// call returns true unless the public counter has been lowered in between.
bool PersistenceManager::ShowDL3_CrossPromotionBanner()
{
    if (numberOfwin <= 1)
    {
        numberOfwin = 2;
        return false;
    }
    return true;
}
