/*
 * Declares the contracts between the static social facade, the platform behind it and the records
 * it hands out. Callers work with Ref handles to the interfaces, and the concrete classes live in
 * Impl or with a platform. Each interface derives from System::Object non-virtually, so a class
 * implementing two of them directly would contain two Object bases.
 */
#pragma once
// The platform-neutral face of social features: the scopes and states, the
// range of ranks, and the interfaces that social records and platforms
// implement (DivivUvozev.SocialPlatforms).
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Assets.h"

namespace DivivUvozev::SocialPlatforms
{
// Zero means Online, so a zero-filled state does not read as offline; code without presence data
// has to set Offline explicitly, as GcUserProfileData::ToUserProfile does.
enum class UserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};

enum class UserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

enum class TimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};

// The second number is a length, not an end: from 11 with count 10 ends at rank 20. New relies on
// from being declared before count, since it fills the struct by position, and it accepts negative
// values unchanged.
struct Range
{
    int32_t from = 0;
    int32_t count = 0;
    static Range New(int32_t fromValue, int32_t valueCount) { return {fromValue, valueCount}; }
};

class IUserProfile : public System::Object
{
public:
    virtual Ref<System::String> userName() = 0;
    virtual Ref<System::String> id() = 0;
    virtual bool isFriend() = 0;
    virtual UserState state() = 0;
};

// Only the id and the percentage can be written through the interface; completion, visibility and
// report date are read-only here.
class IAchievement : public System::Object
{
public:
    virtual Ref<System::String> id() = 0;
    virtual void set_id(Ref<System::String> value) = 0;
    virtual double percentCompleted() = 0;
    virtual void set_percentCompleted(double value) = 0;
    virtual bool completed() = 0;
    virtual bool hidden() = 0;
    virtual System::DateTime lastReportedDate() = 0;
};

class IAchievementDescription : public System::Object
{
public:
    virtual Ref<System::String> id() = 0;
    virtual void set_id(Ref<System::String> value) = 0;
    virtual Ref<System::String> title() = 0;
    virtual Ref<System::String> achievedDescription() = 0;
    virtual Ref<System::String> unachievedDescription() = 0;
    virtual bool hidden() = 0;
    virtual int32_t points() = 0;
};

// Narrower than the record behind it: GcScoreData::ToScore also supplies player, date, formatted
// text and rank, which are not reachable through this interface.
class IScore : public System::Object
{
public:
    virtual Ref<System::String> leaderboardID() = 0;
    virtual void set_leaderboardID(Ref<System::String> value) = 0;
    virtual int64_t value() = 0;
    virtual void set_value(int64_t value) = 0;
};

// The four setters describe which scores are wanted. Loaded scores and the title are not part of
// the interface, so GcLeaderboard keeps an Impl::Leaderboard instead.
class ILeaderboard : public System::Object
{
public:
    virtual Ref<System::String> id() = 0;
    virtual UserScope userScope() = 0;
    virtual Range range() = 0;
    virtual TimeScope timeScope() = 0;
    virtual void set_id(Ref<System::String> value) = 0;
    virtual void set_userScope(UserScope value) = 0;
    virtual void set_range(Range value) = 0;
    virtual void set_timeScope(TimeScope value) = 0;
};

namespace Impl
{
// A forward declaration is enough because the platform interface mentions LocalUser only inside
// Ref; code that uses its members needs the full definition.
class LocalUser;
}

class ISocialPlatform : public System::Object
{
public:
    virtual Ref<Impl::LocalUser> localUser() = 0;
    virtual void ReportProgress(Ref<System::String> achievementID, double progress, Ref<System::Action<bool>> callback) = 0;
    virtual void ReportScore(int64_t score, Ref<System::String> board, Ref<System::Action<bool>> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // Authenticate and LoadFriends take the user explicitly, and Social has no forwarders for
    // them, unlike the five methods above.
    virtual void Authenticate(Ref<Impl::LocalUser> user, Ref<System::Action<bool>> callback) = 0;
    virtual void LoadFriends(Ref<Impl::LocalUser> user, Ref<System::Action<bool>> callback) = 0;
};

using UserProfiles = System::ArrayOf<Ref<IUserProfile>>;
using Achievements = System::ArrayOf<Ref<IAchievement>>;
using AchievementDescriptions = System::ArrayOf<Ref<IAchievementDescription>>;
using Scores = System::ArrayOf<Ref<IScore>>;

// Placeholder pictures of social records (a blank texture of the size),
// made by the internal call kBlankTextureCall; while the script bindings
// have not registered it, the picture is null.
using BlankTextureMaker = Ref<Texture> (*)(int32_t width, int32_t height);
// The registered name has to match this string, and the registered function has to match
// BlankTextureMaker, including its width-then-height order.
inline constexpr const char* kBlankTextureCall = "DivivUvozev.SocialPlatforms.Social::Internal_NewBlankTexture";
// The result may be null, so callers have to accept a record without a picture.
Ref<Texture> NewBlankTexture(int32_t width, int32_t height);
} // namespace DivivUvozev::SocialPlatforms
