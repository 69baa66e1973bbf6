/*
 * Sends social requests to Game Center through internal calls and carries the answers back to
 * script callbacks. A request stores its callback in a static slot, in many cases after
 * VerifyAuthentication, and starts the native call; a matching static wrapper later invokes what
 * the slot holds. Friends, users and achievement descriptions arrive piecewise: a Clear call sizes
 * a static array, Set calls fill it by index, and a Trigger call hands it over. Achievements and
 * scores arrive as one array and are converted in their wrapper. The state is static, so instances
 * of the platform share it.
 */
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
namespace
{
using System::String;
// Each slot pairs a C++ signature with the script name of the call, parameter types included.
// Strings and arrays go in as raw pointers; object results come back as Ref.
InternalCall<void()> s_Authenticate{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()"};
InternalCall<bool()> s_Authenticated{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()"};
InternalCall<Ref<String>()> s_UserName{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()"};
InternalCall<Ref<String>()> s_UserID{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID()"};
InternalCall<bool()> s_Underage{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage()"};
InternalCall<Ref<Texture>()> s_UserImage{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage()"};
InternalCall<void()> s_LoadFriends{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends()"};
InternalCall<void(System::Array*)> s_LoadUsers{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])"};
InternalCall<void()> s_LoadAchievementDescriptions{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions()"};
InternalCall<void()> s_LoadAchievements{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements()"};
InternalCall<void(String*, double)> s_ReportProgress{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress(System.String,System.Double)"};
InternalCall<void(int64_t, String*)> s_ReportScore{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,System.String)"};
InternalCall<void(String*)> s_LoadScores{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)"};
InternalCall<void()> s_ShowAchievementsUI{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI()"};
InternalCall<void()> s_ShowLeaderboardUI{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI()"};
InternalCall<void(String*, int32_t)> s_ShowSpecificLeaderboardUI{
    "DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)"};
InternalCall<void()> s_ResetAllAchievements{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements()"};
InternalCall<void(bool)> s_ShowDefaultAchievementBanner{"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner(System.Boolean)"};

// GameCenterPlatformInternalCalls hands out this array, so an internal call declared above must be
// listed here too.
InternalCallSlot* const kGameCenterPlatformSlots[] = {&s_Authenticate, &s_Authenticated, &s_UserName, &s_UserID,
                                                      &s_Underage, &s_UserImage, &s_LoadFriends, &s_LoadUsers,
                                                      &s_LoadAchievementDescriptions, &s_LoadAchievements,
                                                      &s_ReportProgress, &s_ReportScore, &s_LoadScores,
                                                      &s_ShowAchievementsUI, &s_ShowLeaderboardUI,
                                                      &s_ShowSpecificLeaderboardUI, &s_ResetAllAchievements,
                                                      &s_ShowDefaultAchievementBanner};

void Log(const char* message) { Debug::Log(String::New(message)); }

// An array of records seen as an array of their interface (arrays are covariant).
template <class To, class From>
System::ArrayOf<To> AsArrayOf(const System::ArrayOf<From>& array)
{
    // Wraps the same array object without copying, so a write through one view shows in the other.
    // The template does not relate From to To; the caller must pair a record with an interface it
    // implements.
    return System::ArrayOf<To>(Ref<System::Array>(array.Get()));
}

template <class Record>
System::ArrayOf<Ref<Record>> EmptyOf()
{
    // Length 0 but not null, so a refused request can hand its callback an array to iterate.
    return System::ArrayOf<Ref<Record>>::New(0);
}

// The static arrays and list are made empty at their first use in a run, as
// the static constructor makes them; ResetStatics drops them, so that a
// stopped runtime is left holding none of them.
template <class Record>
System::ArrayOf<Ref<Record>>& Made(System::ArrayOf<Ref<Record>>& field)
{
    if (field.IsNull())
        field = EmptyOf<Record>();
    // Returns the field itself by reference, so callers can index or replace the static array in
    // place.
    return field;
}

template <class List>
Ref<List>& Made(Ref<List>& field)
{
    if (!field.Get())
        field = MakeRef<List>();
    return field;
}

// A null callback on a path that calls it raises the null-reference error.
template <class A, class T>
void Call(const Ref<A>& callback, T value)
{
    // The answer wrappers skip a null callback instead. A request without a callback therefore
    // works once authenticated, but raises when VerifyAuthentication refuses it.
    if (!callback.Get())
        ScriptRuntime::ThrowNullReference();
    callback->Invoke(std::move(value));
}
} // namespace

void GameCenterPlatform::ResetStatics()
{
    // The slots are references bound to Refs on the heap, so assigning nullptr empties the Ref and
    // leaves the slot usable.
    s_AuthenticateCallback = nullptr;
    s_FriendsCallback = nullptr;
    s_AchievementDescriptionLoaderCallback = nullptr;
    s_AchievementLoaderCallback = nullptr;
    s_ProgressCallback = nullptr;
    s_ScoreCallback = nullptr;
    s_ScoreLoaderCallback = nullptr;
    s_LeaderboardCallback = nullptr;
    s_UsersCallback = nullptr;
    s_adCache = nullptr;
    s_friends = nullptr;
    s_users = nullptr;
    s_ResetAchievements = nullptr;
    m_LocalUser = nullptr;
    m_GcBoards = nullptr;
}

// Returns the one shared LocalUser, made at first use, and fills it late when the platform is
// already authenticated but the object still has the id "0". Once the stored id differs from "0",
// later calls return the object without populating it again.
Ref<Impl::LocalUser> GameCenterPlatform::localUser()
{
    if (!m_LocalUser.Get())
        m_LocalUser = MakeRef<Impl::LocalUser>();
    // The platform is asked first, so the id is not converted or compared while it reports no
    // authentication.
    if (s_Authenticated() && ScriptRuntime::ToUTF8(m_LocalUser->id().Get()) == "0")
        PopulateLocalUser();
    return m_LocalUser;
}

void GameCenterPlatform::PopulateLocalUser()
{
    // An existing object is updated in place, so script code that holds the user from localUser()
    // sees the new values.
    if (!m_LocalUser.Get())
        m_LocalUser = MakeRef<Impl::LocalUser>();
    m_LocalUser->SetAuthenticated(s_Authenticated());
    m_LocalUser->SetUserName(s_UserName());
    m_LocalUser->SetUserID(s_UserID());
    m_LocalUser->SetUnderage(s_Underage());
    m_LocalUser->SetImage(s_UserImage());
}

// Tests the flag kept in the LocalUser, not the platform directly; going through localUser() lets
// a user not yet filled be populated first. The refusal is logged here, which leaves the caller
// only the fallback answer to give.
bool GameCenterPlatform::VerifyAuthentication()
{
    if (localUser()->authenticated())
        return true;
    Log("Must authenticate first");
    return false;
}

void GameCenterPlatform::ReportProgress(Ref<String> id, double progress, BoolCallback callback)
{
    // A refusal returns before the slot is touched, so the stored callback of an earlier request
    // stays in place.
    if (!VerifyAuthentication())
        return Call(callback, false);
    // Stored before the native call, so an answer that comes during that call already finds the
    // callback.
    s_ProgressCallback = std::move(callback);
    s_ReportProgress(id.Get(), progress);
}

// Works as ReportProgress does but with a slot of its own, so a score and a progress report can be
// pending together.
void GameCenterPlatform::ReportScore(int64_t score, Ref<String> board, BoolCallback callback)
{
    if (!VerifyAuthentication())
        return Call(callback, false);
    s_ScoreCallback = std::move(callback);
    s_ReportScore(score, board.Get());
}

// The UI calls neither check authentication nor take a callback.
void GameCenterPlatform::ShowAchievementsUI() { s_ShowAchievementsUI(); }
void GameCenterPlatform::ShowLeaderboardUI() { s_ShowLeaderboardUI(); }

// Makes no authentication check, as this is the request that brings it about. A null callback is
// stored like any other, but then AuthenticateCallbackWrapper returns early and filling the user
// is left to localUser().
void GameCenterPlatform::Authenticate(Ref<Impl::LocalUser>, BoolCallback callback)
{
    s_AuthenticateCallback = std::move(callback);
    s_Authenticate();
}

// Sent without VerifyAuthentication. The answer comes through ClearFriends, SetFriends,
// SetFriendImage and TriggerFriendsCallbackWrapper, the last of which also gives the friends to
// the local user.
void GameCenterPlatform::LoadFriends(Ref<Impl::LocalUser>, BoolCallback callback)
{
    s_FriendsCallback = std::move(callback);
    s_LoadFriends();
}

void GameCenterPlatform::LoadAchievementDescriptions(Ref<System::Action<AchievementDescriptions>> callback)
{
    // The empty array is made with the record type and then viewed as the interface type that the
    // callback's Action takes.
    if (!VerifyAuthentication())
        return Call(callback, AsArrayOf<Ref<IAchievementDescription>>(EmptyOf<Impl::AchievementDescription>()));
    s_AchievementDescriptionLoaderCallback = std::move(callback);
    s_LoadAchievementDescriptions();
}

// The answer arrives whole in AchievementCallbackWrapper, so no static cache is involved, unlike
// for the descriptions.
void GameCenterPlatform::LoadAchievements(Ref<System::Action<Achievements>> callback)
{
    if (!VerifyAuthentication())
        return Call(callback, AsArrayOf<Ref<IAchievement>>(EmptyOf<Impl::Achievement>()));
    s_AchievementLoaderCallback = std::move(callback);
    s_LoadAchievements();
}

// Answers with an array of scores through ScoreLoaderCallbackWrapper, while the overload that
// takes a board answers with a bool.
void GameCenterPlatform::LoadScores(Ref<String> category, Ref<System::Action<Scores>> callback)
{
    if (!VerifyAuthentication())
        return Call(callback, AsArrayOf<Ref<IScore>>(EmptyOf<Impl::Score>()));
    s_ScoreLoaderCallback = std::move(callback);
    s_LoadScores(category.Get());
}

// Wraps the Leaderboard in a GcLeaderboard and starts the load on that wrapper;
// LeaderboardCallbackWrapper later reports success or failure.
void GameCenterPlatform::LoadScores(Ref<ILeaderboard> board, BoolCallback callback)
{
    if (!VerifyAuthentication())
        return Call(callback, false);
    s_LeaderboardCallback = std::move(callback);
    // The concrete class is needed for GetUserFilter and to build the GcLeaderboard; the other
    // values are read through the interface.
    Ref<Impl::Leaderboard> generic = CastTo<Impl::Leaderboard>(board);
    Ref<GcLeaderboard> gc = MakeRef<GcLeaderboard>(generic);
    // Listed before the load starts, so that GetLoading can find the wrapper; the list also keeps
    // it referenced after this method returns.
    Made(m_GcBoards)->Add(gc);
    System::ArrayOf<Ref<String>> filter = generic->GetUserFilter();
    // A user filter selects the load by user ids, which takes only the time scope; range and user
    // scope are passed just when the filter is empty. With two ids in the filter the first branch
    // runs, whatever the range says.
    if (filter.Count() > 0)
        gc->Internal_LoadScoresWithUsers(board->id(), static_cast<int32_t>(board->timeScope()), filter);
    else
        gc->Internal_LoadScores(board->id(), board->range().from, board->range().count,
                                static_cast<int32_t>(board->userScope()), static_cast<int32_t>(board->timeScope()));
}

// Returns the loading state of the first listed GcLeaderboard that contains the board. False also
// stands for a refused request and for a board that no wrapper contains.
bool GameCenterPlatform::GetLoading(Ref<ILeaderboard> board)
{
    if (!VerifyAuthentication())
        return false;
    Ref<Impl::Leaderboard> generic = CastTo<Impl::Leaderboard>(board);
    // Made gives an empty list when no board has been loaded in this run, so the loop is passed
    // over instead of dereferencing null.
    for (const Ref<GcLeaderboard>& gc : *Made(m_GcBoards))
        if (gc->Contains(generic))
            return gc->Loading();
    return false;
}

// The profiles are gathered in s_users, and TriggerUsersCallbackWrapper hands them to the
// callback.
void GameCenterPlatform::LoadUsers(System::ArrayOf<Ref<String>> userIds, Ref<System::Action<UserProfiles>> callback)
{
    if (!VerifyAuthentication())
        return Call(callback, AsArrayOf<Ref<IUserProfile>>(EmptyOf<Impl::UserProfile>()));
    s_UsersCallback = std::move(callback);
    s_LoadUsers(userIds.Get());
}

// Makes a local record; this call sends nothing to the platform. A board is loaded by passing it
// to LoadScores.
Ref<ILeaderboard> GameCenterPlatform::CreateLeaderboard() { return MakeRef<Impl::Leaderboard>(); }
Ref<IAchievement> GameCenterPlatform::CreateAchievement() { return MakeRef<Impl::Achievement>(); }

// Sent without an authentication check; the outcome comes back through
// TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(BoolCallback callback)
{
    s_ResetAchievements = std::move(callback);
    s_ResetAllAchievements();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value) { s_ShowDefaultAchievementBanner(value); }

void GameCenterPlatform::ShowLeaderboardUI(Ref<String> leaderboardID, TimeScope timeScope)
{
    // The scope crosses as its int32_t value, matching the System.Int32 in the name of the call.
    s_ShowSpecificLeaderboardUI(leaderboardID.Get(), static_cast<int32_t>(timeScope));
}

// Fills the local user before the callback runs, so script code that reads localUser() there sees
// current values. This happens for a failed result too, with whatever state the platform then
// reports.
void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    if (!s_AuthenticateCallback.Get())
        return;
    PopulateLocalUser();
    // The local reference keeps the callback alive if it starts another request that replaces the
    // slot while it runs.
    Ref<System::Action<bool>> callback = s_AuthenticateCallback;
    // Only 1 means success: 0, 2 or -1 reach the callback as false.
    callback->Invoke(result == 1);
}

// Replaces the array only when its length differs from size. Going from 5 to 3 makes a new array
// of 3 null entries; 5 again keeps the array with its entries; -1 equals no count, so it gives a
// new empty array.
void GameCenterPlatform::SafeClearArray(System::ArrayOf<Ref<Impl::UserProfile>>& array, int32_t size)
{
    if (array.IsNull() || array.Count() != size)
        array = System::ArrayOf<Ref<Impl::UserProfile>>::New(size < 0 ? 0 : size);
}

// Bad input is logged rather than raised: a null texture is replaced by a blank one of 76 by 76,
// and a number outside the array drops the image.
void GameCenterPlatform::SafeSetUserImage(System::ArrayOf<Ref<Impl::UserProfile>>& array, Ref<Texture> texture,
                                          int32_t number)
{
    if (!texture.Get())
    {
        Log("Invalid texture when setting user image");
        texture = NewBlankTexture(76, 76);
    }
    // With 3 profiles the numbers 0 to 2 pass, while 3 and -1 are logged and ignored.
    if (number < 0 || number >= array.Count())
    {
        Log("User number out of bounds when setting image");
        return;
    }
    array[number]->SetImage(std::move(texture));
}

// The size fixes the valid numbers for the SetFriends and SetFriendImage calls that follow, so
// this call has to come first. ClearUsers does the same for the users.
void GameCenterPlatform::ClearFriends(int32_t size) { SafeClearArray(Made(s_friends), size); }
void GameCenterPlatform::ClearUsers(int32_t size) { SafeClearArray(Made(s_users), size); }
// A profile must be in place before SetFriendImage is called for its number, as that calls a
// method on the entry.
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number) { data.AddToArray(Made(s_friends), number); }
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number) { data.AddToArray(Made(s_users), number); }

void GameCenterPlatform::SetFriendImage(Ref<Texture> texture, int32_t number)
{
    SafeSetUserImage(Made(s_friends), std::move(texture), number);
}

void GameCenterPlatform::SetUserImage(Ref<Texture> texture, int32_t number)
{
    SafeSetUserImage(Made(s_users), std::move(texture), number);
}

// Gives the local user the s_friends array itself, whatever the result and even without a
// callback; the interface view shares the entries rather than copying them.
void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    if (!m_LocalUser.Get())
        m_LocalUser = MakeRef<Impl::LocalUser>();
    m_LocalUser->SetFriends(AsArrayOf<Ref<IUserProfile>>(Made(s_friends)));
    if (Ref<System::Action<bool>> callback = s_FriendsCallback; callback.Get())
        callback->Invoke(result == 1);
}

// The callback receives the s_users array itself, seen as IUserProfile entries, so it shares
// storage with the static field.
void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    if (Ref<System::Action<UserProfiles>> callback = s_UsersCallback; callback.Get())
        callback->Invoke(AsArrayOf<Ref<IUserProfile>>(Made(s_users)));
}

// Follows the resizing rule of SafeClearArray for the description cache: with 4 entries, size 4
// keeps the array, and size 6 makes a new one of 6 null entries.
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    if (Made(s_adCache).Count() != size)
        s_adCache = System::ArrayOf<Ref<Impl::AchievementDescription>>::New(size < 0 ? 0 : size);
}

// The number must lie within the size given to ClearAchievementDescriptions. The whole entry is
// replaced, so its image has to be set afterwards.
void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    Made(s_adCache)[static_cast<size_t>(number)] = data.ToAchievementDescription();
}

void GameCenterPlatform::SetAchievementDescriptionImage(Ref<Texture> texture, int32_t number)
{
    // With 4 descriptions, number 4 is already outside and its image is dropped after a log line.
    if (number < 0 || number >= Made(s_adCache).Count())
    {
        Log("Achievement description number out of bounds when setting image");
        return;
    }
    Made(s_adCache)[number]->SetImage(std::move(texture));
}

// Hands over the descriptions gathered in s_adCache. An empty cache is logged, but the callback
// still runs, so waiting script code gets its answer.
void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    Ref<System::Action<AchievementDescriptions>> callback = s_AchievementDescriptionLoaderCallback;
    if (!callback.Get())
        return;
    if (Made(s_adCache).Count() == 0)
        Log("No achivevement descriptions returned");
    // The field can be used directly here, as Made in the count test above has already created the
    // array if it was null.
    callback->Invoke(AsArrayOf<Ref<IAchievementDescription>>(s_adCache));
}

// Without a stored callback nothing is converted. Otherwise each GcAchievementData becomes an
// Impl::Achievement at the same index; an empty result is logged and still delivered as an empty
// array.
void GameCenterPlatform::AchievementCallbackWrapper(System::ArrayOf<GcAchievementData> result)
{
    Ref<System::Action<Achievements>> callback = s_AchievementLoaderCallback;
    if (!callback.Get())
        return;
    if (result.Count() == 0)
        Log("No achivevements returned");
    System::ArrayOf<Ref<Impl::Achievement>> achievements = System::ArrayOf<Ref<Impl::Achievement>>::New(result.Length());
    for (size_t i = 0; i < result.Length(); ++i)
        achievements[i] = result[i].ToAchievement();
    callback->Invoke(AsArrayOf<Ref<IAchievement>>(achievements));
}

// Answers ReportProgress. The bool is passed on unchanged, unlike the int32_t results, which are
// compared with 1.
void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (BoolCallback callback = s_ProgressCallback; callback.Get())
        callback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (BoolCallback callback = s_ScoreCallback; callback.Get())
        callback->Invoke(success);
}

// Answers the LoadScores overload that takes a board; only the outcome passes through here, no
// scores.
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (BoolCallback callback = s_LeaderboardCallback; callback.Get())
        callback->Invoke(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    if (BoolCallback callback = s_ResetAchievements; callback.Get())
        callback->Invoke(result);
}

// Converts as AchievementCallbackWrapper does, but an empty result is delivered without a log
// line.
void GameCenterPlatform::ScoreLoaderCallbackWrapper(System::ArrayOf<GcScoreData> result)
{
    Ref<System::Action<Scores>> callback = s_ScoreLoaderCallback;
    if (!callback.Get())
        return;
    System::ArrayOf<Ref<Impl::Score>> scores = System::ArrayOf<Ref<Impl::Score>>::New(result.Length());
    for (size_t i = 0; i < result.Length(); ++i)
        scores[i] = result[i].ToScore();
    callback->Invoke(AsArrayOf<Ref<IScore>>(scores));
}

// Registers the static fields and the methods under their script names. The platform layer calls
// the answer methods by name, so changing a string here cuts off that answer. The casts pick out
// overloads: ShowLeaderboardUI without arguments is an instance method, hence a member pointer,
// while the one with a board id and time scope is static, hence a plain function pointer.
void GameCenterPlatform::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameCenterPlatform>& b)
{
    using P = GameCenterPlatform;
    b.Name("DivivUvozev.SocialPlatforms.GameCenter", "GameCenterPlatform")
        .Implements<ISocialPlatform>()
        .StaticField("s_AuthenticateCallback", &P::s_AuthenticateCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_FriendsCallback", &P::s_FriendsCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_AchievementDescriptionLoaderCallback", &P::s_AchievementDescriptionLoaderCallback,
                     ScriptRuntime::kFieldPrivate)
        .StaticField("s_AchievementLoaderCallback", &P::s_AchievementLoaderCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_ProgressCallback", &P::s_ProgressCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_ScoreCallback", &P::s_ScoreCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_ScoreLoaderCallback", &P::s_ScoreLoaderCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_LeaderboardCallback", &P::s_LeaderboardCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_UsersCallback", &P::s_UsersCallback, ScriptRuntime::kFieldPrivate)
        .StaticField("s_adCache", &P::s_adCache, ScriptRuntime::kFieldPrivate)
        .StaticField("s_friends", &P::s_friends, ScriptRuntime::kFieldPrivate)
        .StaticField("s_users", &P::s_users, ScriptRuntime::kFieldPrivate)
        .StaticField("s_ResetAchievements", &P::s_ResetAchievements, ScriptRuntime::kFieldPrivate)
        .StaticField("m_LocalUser", &P::m_LocalUser, ScriptRuntime::kFieldPrivate)
        .StaticField("m_GcBoards", &P::m_GcBoards, ScriptRuntime::kFieldPrivate)
        .Method<&P::localUser>("get_localUser")
        .Method<&P::ReportProgress>("ReportProgress")
        .Method<&P::ReportScore>("ReportScore")
        .Method<&P::ShowAchievementsUI>("ShowAchievementsUI")
        .Method<static_cast<void (P::*)()>(&P::ShowLeaderboardUI)>("ShowLeaderboardUI")
        .Method<&P::Authenticate>("Authenticate")
        .Method<&P::LoadFriends>("LoadFriends")
        .Method<&P::LoadAchievementDescriptions>("LoadAchievementDescriptions")
        .Method<&P::LoadAchievements>("LoadAchievements")
        .Method<static_cast<void (P::*)(Ref<String>, Ref<System::Action<Scores>>)>(&P::LoadScores)>("LoadScores")
        .Method<static_cast<void (P::*)(Ref<ILeaderboard>, BoolCallback)>(&P::LoadScores)>("LoadScores")
        .Method<&P::GetLoading>("GetLoading")
        .Method<&P::LoadUsers>("LoadUsers")
        .Method<&P::CreateLeaderboard>("CreateLeaderboard")
        .Method<&P::CreateAchievement>("CreateAchievement")
        .Method<&P::ResetAllAchievements>("ResetAllAchievements")
        .Method<&P::ShowDefaultAchievementCompletionBanner>("ShowDefaultAchievementCompletionBanner")
        .Method<static_cast<void (*)(Ref<String>, TimeScope)>(&P::ShowLeaderboardUI)>("ShowLeaderboardUI")
        .Method<&P::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper")
        .Method<&P::ClearFriends>("ClearFriends")
        .Method<&P::SetFriends>("SetFriends")
        .Method<&P::SetFriendImage>("SetFriendImage")
        .Method<&P::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper")
        .Method<&P::ClearUsers>("ClearUsers")
        .Method<&P::SetUser>("SetUser")
        .Method<&P::SetUserImage>("SetUserImage")
        .Method<&P::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper")
        .Method<&P::ClearAchievementDescriptions>("ClearAchievementDescriptions")
        .Method<&P::SetAchievementDescription>("SetAchievementDescription")
        .Method<&P::SetAchievementDescriptionImage>("SetAchievementDescriptionImage")
        .Method<&P::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback")
        .Method<&P::AchievementCallbackWrapper>("AchievementCallbackWrapper")
        .Method<&P::ProgressCallbackWrapper>("ProgressCallbackWrapper")
        .Method<&P::ScoreCallbackWrapper>("ScoreCallbackWrapper")
        .Method<&P::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper")
        .Method<&P::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper")
        .Method<&P::TriggerResetAchievementCallback>("TriggerResetAchievementCallback");
}
} // namespace DivivUvozev::SocialPlatforms::GameCenter

namespace DivivUvozev
{
// Can name the array from the outer namespace because members of an unnamed namespace are
// reachable through the enclosing one within the same source file.
InternalCallList GameCenterPlatformInternalCalls() { return SocialPlatforms::GameCenter::kGameCenterPlatformSlots; }
} // namespace DivivUvozev
