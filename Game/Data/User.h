#pragma once
// User: the saved record of the player: server id and time stamps, the
// linked social-network account, progress, currencies, power-up upgrade
// levels and flags. Each value is a property over a private backing field;
// the save file and the JSON mapper read the fields in declaration order.
// Platform is a fixed, unstored "iOS".
#include <cstdint>
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class User : public System::Object
{
public:
    using DateTime = System::DateTime;
    using String = Ref<System::String>;

    // Every value zero, null or false; the dates at 0001-01-01.
    User() = default;
    // The named values; the three dates 2000-01-01 (midnight, unspecified).
    User(int64_t username, String fbid, String fbname, int32_t maxLevel, int32_t coins, int32_t excuses,
         int32_t maxDance, int32_t skates, int32_t freezeTime, int32_t abduction, int32_t ghost, int32_t candy,
         bool noAds, bool gatePass);
    // A copy of all values; of the new player's record when other is null.
    explicit User(const Ref<User>& other);

    // The new player's record: id 0, 1000 coins, every upgrade level 1, both
    // texts the one empty text.
    static Ref<User> NewPlayer();

    DateTime ServerUpdateDate() const { return _ServerUpdateDate; }
    void set_ServerUpdateDate(DateTime value) { _ServerUpdateDate = value; }
    int64_t Username() const { return _Username; }
    void set_Username(int64_t value) { _Username = value; }
    DateTime CreatedDate() const { return _CreatedDate; }
    void set_CreatedDate(DateTime value) { _CreatedDate = value; }
    DateTime LastLogin() const { return _LastLogin; }
    void set_LastLogin(DateTime value) { _LastLogin = value; }
    String FacebookId() const { return _FacebookId; }
    void set_FacebookId(String value) { _FacebookId = std::move(value); }
    String FacebookName() const { return _FacebookName; }
    void set_FacebookName(String value) { _FacebookName = std::move(value); }
    int32_t MaxLevel() const { return _MaxLevel; }
    void set_MaxLevel(int32_t value) { _MaxLevel = value; }
    int32_t Coins() const { return _Coins; }
    void set_Coins(int32_t value) { _Coins = value; }
    int32_t Excuses() const { return _Excuses; }
    void set_Excuses(int32_t value) { _Excuses = value; }
    int32_t SkatesUpgradeLevel() const { return _SkatesUpgradeLevel; }
    void set_SkatesUpgradeLevel(int32_t value) { _SkatesUpgradeLevel = value; }
    int32_t FreezeUpgradeLevel() const { return _FreezeUpgradeLevel; }
    void set_FreezeUpgradeLevel(int32_t value) { _FreezeUpgradeLevel = value; }
    int32_t AbductionUpgradeLevel() const { return _AbductionUpgradeLevel; }
    void set_AbductionUpgradeLevel(int32_t value) { _AbductionUpgradeLevel = value; }
    int32_t GhostUpgradeLevel() const { return _GhostUpgradeLevel; }
    void set_GhostUpgradeLevel(int32_t value) { _GhostUpgradeLevel = value; }
    int32_t CandyUpgradeLevel() const { return _CandyUpgradeLevel; }
    void set_CandyUpgradeLevel(int32_t value) { _CandyUpgradeLevel = value; }
    bool NoAds() const { return _NoAds; }
    void set_NoAds(bool value) { _NoAds = value; }
    bool GatePass() const { return _GatePass; }
    void set_GatePass(bool value) { _GatePass = value; }
    int32_t MaxDance() const { return _MaxDance; }
    void set_MaxDance(int32_t value) { _MaxDance = value; }
    String Platform() const;

    // "[User: Username=.., CreatedDate=.., LastLogin=.., FacebookId=..,
    // FacebookName=.., MaxLevel=..]", dates in the runtime's default form.
    String ToString() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<User>& b);

private:
    DateTime _ServerUpdateDate;
    int64_t _Username = 0;
    DateTime _CreatedDate;
    DateTime _LastLogin;
    String _FacebookId;
    String _FacebookName;
    int32_t _MaxLevel = 0;
    int32_t _Coins = 0;
    int32_t _Excuses = 0;
    int32_t _SkatesUpgradeLevel = 0;
    int32_t _FreezeUpgradeLevel = 0;
    int32_t _AbductionUpgradeLevel = 0;
    int32_t _GhostUpgradeLevel = 0;
    int32_t _CandyUpgradeLevel = 0;
    bool _NoAds = false;
    bool _GatePass = false;
    int32_t _MaxDance = 0;

    void CopyFrom(const User& other);
};
