/*
 * Builds, copies, prints and registers the player record. The value constructor fills the fields
 * from its arguments, while the copying constructor goes through CopyFrom and takes NewPlayer's
 * record when it is handed null. The script registration at the end ties the fields and accessors
 * to their script names. A field added to the class therefore also needs a line in CopyFrom and in
 * the registration, or copies and the script side will miss it.
 */
#include "Game/Data/User.h"

#include <string>

namespace
{
// A record built from values starts at 2000-01-01, so its dates differ from the 0001-01-01 of a
// default-constructed one.
System::DateTime UserRecordStartDate() { return System::DateTime::New(2000, 1, 1); }

// A null text reads as empty, which lets ToString run on a default-constructed record, whose two
// text references are null.
std::string UserText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
} // namespace

// The parameters do not follow the field order: maxDance comes before the upgrade levels here but
// is the last field. The int32_t arguments stand in one long row, so two swapped values still
// compile; check each call by position.
User::User(int64_t username, String fbid, String fbname, int32_t maxLevel, int32_t coins, int32_t excuses,
           int32_t maxDance, int32_t skates, int32_t freezeTime, int32_t abduction, int32_t ghost, int32_t candy,
           bool noAds, bool gatePass)
    : _ServerUpdateDate(UserRecordStartDate()), _Username(username), _CreatedDate(UserRecordStartDate()),
      _LastLogin(UserRecordStartDate()), _FacebookId(std::move(fbid)), _FacebookName(std::move(fbname)),
      _MaxLevel(maxLevel), _Coins(coins), _Excuses(excuses), _SkatesUpgradeLevel(skates),
      _FreezeUpgradeLevel(freezeTime), _AbductionUpgradeLevel(abduction), _GhostUpgradeLevel(ghost),
      _CandyUpgradeLevel(candy), _NoAds(noAds), _GatePass(gatePass), _MaxDance(maxDance)
{
}

User::User(const Ref<User>& other)
{
    // The fallback cannot recurse, because NewPlayer builds its record with the value constructor.
    // The temporary record lives until CopyFrom returns, so the reference passed to it stays
    // valid.
    if (other.Get())
        CopyFrom(*other);
    else
        CopyFrom(*NewPlayer());
}

// Makes a separate record on each call, so a caller may change the result without touching another
// new player's record.
Ref<User> User::NewPlayer()
{
    const String empty = System::String::Empty();
    // By position: id 0, both texts, max level 0, coins 1000, excuses 0, max dance 0, then skates,
    // freeze, abduction, ghost and candy at 1, and both flags off.
    return MakeRef<User>(0, empty, empty, 0, 1000, 0, 0, 1, 1, 1, 1, 1, false, false);
}

// Assigns the values one by one. The two texts are copied as references, so both records then
// point to the same string objects. A field left out here would keep its default in a copy, for
// example 0 coins instead of the source's 1000, with no error.
void User::CopyFrom(const User& o)
{
    _ServerUpdateDate = o._ServerUpdateDate;
    _Username = o._Username;
    _CreatedDate = o._CreatedDate;
    _LastLogin = o._LastLogin;
    _FacebookId = o._FacebookId;
    _FacebookName = o._FacebookName;
    _MaxLevel = o._MaxLevel;
    _Coins = o._Coins;
    _Excuses = o._Excuses;
    _SkatesUpgradeLevel = o._SkatesUpgradeLevel;
    _FreezeUpgradeLevel = o._FreezeUpgradeLevel;
    _AbductionUpgradeLevel = o._AbductionUpgradeLevel;
    _GhostUpgradeLevel = o._GhostUpgradeLevel;
    _CandyUpgradeLevel = o._CandyUpgradeLevel;
    _NoAds = o._NoAds;
    _GatePass = o._GatePass;
    _MaxDance = o._MaxDance;
}

// Makes a new string on each call. It has no backing field, so the registration below lists a
// getter for it but no field and no setter.
User::String User::Platform() const { return System::String::New("iOS"); }

// Prints a selection for log and debug text: coins, excuses, upgrade levels, flags and the server
// update date are left out, so two records with equal text may still differ.
User::String User::ToString() const
{
    return System::String::New("[User: Username=" + std::to_string(_Username) +
                                ", CreatedDate=" + _CreatedDate.ToString()->ToUTF8() +
                                ", LastLogin=" + _LastLogin.ToString()->ToUTF8() + ", FacebookId=" +
                                UserText(_FacebookId) + ", FacebookName=" + UserText(_FacebookName) +
                                ", MaxLevel=" + std::to_string(_MaxLevel) + "]");
}

void User::DescribeScriptClass(ScriptRuntime::ClassBuilder<User>& b)
{
    using ScriptRuntime::kFieldPrivate;
    using U = User;
    // The quoted names are what the script side sees, so a C++ member can be renamed freely while
    // its string stays. The Field calls run in the header's declaration order, on which the save
    // file and the JSON mapper depend; insert a new field at the same place in both lists.
    b.Name("", "User")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("<ServerUpdateDate>k__BackingField", &U::_ServerUpdateDate, kFieldPrivate)
        .Field("<Username>k__BackingField", &U::_Username, kFieldPrivate)
        .Field("<CreatedDate>k__BackingField", &U::_CreatedDate, kFieldPrivate)
        .Field("<LastLogin>k__BackingField", &U::_LastLogin, kFieldPrivate)
        .Field("<FacebookId>k__BackingField", &U::_FacebookId, kFieldPrivate)
        .Field("<FacebookName>k__BackingField", &U::_FacebookName, kFieldPrivate)
        .Field("<MaxLevel>k__BackingField", &U::_MaxLevel, kFieldPrivate)
        .Field("<Coins>k__BackingField", &U::_Coins, kFieldPrivate)
        .Field("<Excuses>k__BackingField", &U::_Excuses, kFieldPrivate)
        .Field("<SkatesUpgradeLevel>k__BackingField", &U::_SkatesUpgradeLevel, kFieldPrivate)
        .Field("<FreezeUpgradeLevel>k__BackingField", &U::_FreezeUpgradeLevel, kFieldPrivate)
        .Field("<AbductionUpgradeLevel>k__BackingField", &U::_AbductionUpgradeLevel, kFieldPrivate)
        .Field("<GhostUpgradeLevel>k__BackingField", &U::_GhostUpgradeLevel, kFieldPrivate)
        .Field("<CandyUpgradeLevel>k__BackingField", &U::_CandyUpgradeLevel, kFieldPrivate)
        .Field("<NoAds>k__BackingField", &U::_NoAds, kFieldPrivate)
        .Field("<GatePass>k__BackingField", &U::_GatePass, kFieldPrivate)
        .Field("<MaxDance>k__BackingField", &U::_MaxDance, kFieldPrivate)
        .Method<&U::ServerUpdateDate>("get_ServerUpdateDate")
        .Method<&U::set_ServerUpdateDate>("set_ServerUpdateDate")
        .Method<&U::Username>("get_Username")
        .Method<&U::set_Username>("set_Username")
        .Method<&U::CreatedDate>("get_CreatedDate")
        .Method<&U::set_CreatedDate>("set_CreatedDate")
        .Method<&U::LastLogin>("get_LastLogin")
        .Method<&U::set_LastLogin>("set_LastLogin")
        .Method<&U::FacebookId>("get_FacebookId")
        .Method<&U::set_FacebookId>("set_FacebookId")
        .Method<&U::FacebookName>("get_FacebookName")
        .Method<&U::set_FacebookName>("set_FacebookName")
        .Method<&U::MaxLevel>("get_MaxLevel")
        .Method<&U::set_MaxLevel>("set_MaxLevel")
        .Method<&U::Coins>("get_Coins")
        .Method<&U::set_Coins>("set_Coins")
        .Method<&U::Excuses>("get_Excuses")
        .Method<&U::set_Excuses>("set_Excuses")
        .Method<&U::SkatesUpgradeLevel>("get_SkatesUpgradeLevel")
        .Method<&U::set_SkatesUpgradeLevel>("set_SkatesUpgradeLevel")
        .Method<&U::FreezeUpgradeLevel>("get_FreezeUpgradeLevel")
        .Method<&U::set_FreezeUpgradeLevel>("set_FreezeUpgradeLevel")
        .Method<&U::AbductionUpgradeLevel>("get_AbductionUpgradeLevel")
        .Method<&U::set_AbductionUpgradeLevel>("set_AbductionUpgradeLevel")
        .Method<&U::GhostUpgradeLevel>("get_GhostUpgradeLevel")
        .Method<&U::set_GhostUpgradeLevel>("set_GhostUpgradeLevel")
        .Method<&U::CandyUpgradeLevel>("get_CandyUpgradeLevel")
        .Method<&U::set_CandyUpgradeLevel>("set_CandyUpgradeLevel")
        .Method<&U::NoAds>("get_NoAds")
        .Method<&U::set_NoAds>("set_NoAds")
        .Method<&U::GatePass>("get_GatePass")
        .Method<&U::set_GatePass>("set_GatePass")
        .Method<&U::MaxDance>("get_MaxDance")
        .Method<&U::set_MaxDance>("set_MaxDance")
        .Method<&U::Platform>("get_Platform")
        .Method<&U::ToString>("ToString");
}
