/*
 * Turns the plain player record into the object the game plays with and saves. Construction is
 * left to User, and power-up levels are read and raised through one table that maps a kind to a
 * pair of User accessors. Save hands the record to the persistence manager, which also answers the
 * question about the open level. Much of the remaining interface gives fixed answers or writes a
 * log line and changes nothing in the record.
 */
#include "Game/Data/UserWrapper.h"

#include <string>

#include "Game/Data/PersistenceManager.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

// The null reference selects User's copying constructor, whose null case fills in the new player's
// values.
UserWrapper::UserWrapper() : User(nullptr) {}

// The wrapper holds its own values, so later changes to it do not reach the record it was made
// from. A null user gives the new player's record.
UserWrapper::UserWrapper(const Ref<User>& user) : User(user) {}

// Passes the arguments on in exactly the order User expects; a change to that order has to be made
// in both constructors.
UserWrapper::UserWrapper(int64_t username, String fbid, String fbname, int32_t maxLevel, int32_t coins,
                         int32_t excuses, int32_t maxDance, int32_t skates, int32_t freezeTime, int32_t abduction,
                         int32_t ghost, int32_t candy, bool noads, bool gatePass)
    : User(username, std::move(fbid), std::move(fbname), maxLevel, coins, excuses, maxDance, skates, freezeTime,
           abduction, ghost, candy, noads, gatePass)
{
}

// Gives member pointers instead of a value, so that reading and raising share one mapping. Both
// pointers are set or both are null, which is why callers test the getter alone.
UserWrapper::UpgradeAccess UserWrapper::UpgradeOf(PowerUpType pwrupType)
{
    switch (pwrupType)
    {
    // The teleport kind is kept in the skates level; the two names differ, but they are the same
    // upgrade.
    case PowerUpType::Teleport: return {&User::SkatesUpgradeLevel, &User::set_SkatesUpgradeLevel};
    case PowerUpType::FreezeTime: return {&User::FreezeUpgradeLevel, &User::set_FreezeUpgradeLevel};
    case PowerUpType::Ghost: return {&User::GhostUpgradeLevel, &User::set_GhostUpgradeLevel};
    case PowerUpType::Abduction: return {&User::AbductionUpgradeLevel, &User::set_AbductionUpgradeLevel};
    case PowerUpType::Candy: return {&User::CandyUpgradeLevel, &User::set_CandyUpgradeLevel};
    }
    // Reached by a value that matches no case, such as a number cast to the enum.
    return {nullptr, nullptr};
}

int32_t UserWrapper::GetPowerUpLevel(PowerUpType pwrupType) const
{
    const UpgradeAccess access = UpgradeOf(pwrupType);
    return access.get ? (this->*access.get)() : 0;
}

// Changes the record in memory only; the caller has to call Save to keep the new level. No upper
// limit is applied here, so a caller that wants one must check it first.
int32_t UserWrapper::UpgradePowerUpLevel(PowerUpType pwrupType)
{
    const UpgradeAccess access = UpgradeOf(pwrupType);
    if (!access.get)
        return 0;
    // A new player's level of 1 becomes 2, and 2 is both stored and returned.
    const int32_t raised = (this->*access.get)() + 1;
    (this->*access.set)(raised);
    return raised;
}

void UserWrapper::Init() { ScriptRuntime::Raise<System::NotImplementedException>("The method or operation is not implemented."); }

int32_t UserWrapper::CurrentGate() const
{
    // Each read writes a log line, so code that asks repeatedly fills the log. The answer is 0
    // whatever was set before.
    DivivUvozev::Debug::Log(System::String::New("Current gate was asked"));
    return 0;
}

void UserWrapper::set_CurrentGate(int32_t value)
{
    DivivUvozev::Debug::Log(System::String::New("Current gate was set to " + std::to_string(value)));
}

// The answer comes from the shared persistence manager and not from this record, so all wrappers
// give the same one.
int32_t UserWrapper::MaxOpenNoneFinishedLevel() const
{
    return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel();
}

void UserWrapper::set_MaxOpenNoneFinishedLevel(int32_t value)
{
    // Building the message calls the getter, so even this setter, which stores nothing, needs the
    // persistence manager. The second number is the getter's current answer.
    DivivUvozev::Debug::Log(System::String::New("***** Set MaxOpenLevel to " + std::to_string(value) +
                                                ", levelCount is " + std::to_string(MaxOpenNoneFinishedLevel())));
}

Ref<DivivUvozev::Texture> UserWrapper::ProfilePicture() const { return MakeRef<DivivUvozev::Texture>(); }

Ref<System::Threading::Tasks::Task<bool>> UserWrapper::SaveAsync()
{
    // Nothing here keeps hold of the task, so this class cannot complete it later. Code that must
    // store the record uses Save.
    return MakeRef<System::Threading::Tasks::Task<bool>>();
}

Ref<System::Threading::Tasks::Task<bool>> UserWrapper::SignUpAsync()
{
    return MakeRef<System::Threading::Tasks::Task<bool>>();
}

// The id in decimal, so a new player answers "0".
UserWrapper::String UserWrapper::GameCenterUser() const { return System::String::New(std::to_string(Username())); }

void UserWrapper::Save()
{
    Ref<PersistenceManager> manager = PersistenceManager::Instance();
    // Checked before the manager is used, so a missing manager raises the script runtime's
    // null-reference error.
    if (!manager.Get())
        ScriptRuntime::ThrowNullReference();
    // Must come before the manager's Save, which takes no argument and works on the user it holds.
    // The reference is made from this, so the wrapper has to be an object created through MakeRef,
    // not one on the stack.
    manager->User = Ref<UserWrapper>(this);
    manager->Save();
}

// The open level and the picture are reached through IUser only: as script
// properties the object mapper would write them into the user's JSON, asking
// the persistence manager and making a texture on every write.
void UserWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<UserWrapper>& b)
{
    using W = UserWrapper;
    // The record's fields and accessors come in through the User base, so the list holds just what
    // the wrapper adds. There are no Field calls because the wrapper stores nothing of its own.
    b.Name("", "UserWrapper")
        .Base<User>()
        .Flags(ScriptRuntime::kClassSerializable)
        .Implements<IUser>()
        .Method<&W::GetPowerUpLevel>("GetPowerUpLevel")
        .Method<&W::UpgradePowerUpLevel>("UpgradePowerUpLevel")
        .Method<&W::Init>("Init")
        .Method<&W::Save>("Save")
        .Method<&W::UpdateIndex>("get_UpdateIndex")
        .Method<&W::set_UpdateIndex>("set_UpdateIndex")
        .Method<&W::CurrentGate>("get_CurrentGate")
        .Method<&W::set_CurrentGate>("set_CurrentGate")
        .Method<&W::NumOfSessions>("get_NumOfSessions")
        .Method<&W::set_NumOfSessions>("set_NumOfSessions")
        .Method<&W::AccumulatedPlayTime>("get_AccumulatedPlayTime")
        .Method<&W::set_AccumulatedPlayTime>("set_AccumulatedPlayTime")
        .Method<&W::NumOfPurchases>("get_NumOfPurchases")
        .Method<&W::set_NumOfPurchases>("set_NumOfPurchases")
        .Method<&W::FacebookID>("get_FacebookID")
        .Method<&W::set_FacebookID>("set_FacebookID")
        .Method<&W::GameCenterUser>("get_GameCenterUser")
        .Method<&W::set_GameCenterUser>("set_GameCenterUser")
        .Method<&W::FirstName>("get_FirstName")
        .Method<&W::set_FirstName>("set_FirstName")
        .Method<&W::LastName>("get_LastName")
        .Method<&W::set_LastName>("set_LastName")
        .Method<&W::AuthMethod>("get_AuthMethod")
        .Method<&W::set_AuthMethod>("set_AuthMethod")
        .Method<&W::LocalObjectId>("get_LocalObjectId")
        .Method<&W::set_LocalObjectId>("set_LocalObjectId")
        .Method<&W::SaveAsync>("SaveAsync")
        .Method<&W::SignUpAsync>("SignUpAsync")
        .Method<&W::IsRemotelyPersisted>("get_IsRemotelyPersisted")
        .Method<&W::Fullname>("get_Fullname");
}
