#pragma once
// UserWrapper: the User the game holds and saves, with the power-up upgrade
// rules and the fixed answers of the player interface. It adds behaviour and
// no stored fields.
#include "Game/Data/PowerUpType.h"
#include "Game/Data/User.h"

class UserWrapper : public User
{
public:
    // The new player's record.
    UserWrapper();
    // A copy, as User(other) makes it.
    explicit UserWrapper(const Ref<User>& user);
    UserWrapper(int64_t username, String fbid, String fbname, int32_t maxLevel, int32_t coins, int32_t excuses,
                int32_t maxDance, int32_t skates, int32_t freezeTime, int32_t abduction, int32_t ghost,
                int32_t candy, bool noads, bool gatePass);

    // The upgrade level of a power-up; 0 for a kind outside the five.
    int32_t GetPowerUpLevel(PowerUpType pwrupType) const;
    // Raises that level by one and answers it; 0 and no change outside the five.
    int32_t UpgradePowerUpLevel(PowerUpType pwrupType);

    // Raises NotImplementedException.
    void Init();
    // Makes this record the persistence manager's user and saves it (PersistenceManager::Save).
    void Save();

    // Logged, never stored.
    int32_t CurrentGate() const;
    void set_CurrentGate(int32_t value);

    // Fixed answers; their setters store nothing.
    int64_t UpdateIndex() const { return 0; }
    void set_UpdateIndex(int64_t) {}
    int32_t NumOfSessions() const { return 1; }
    void set_NumOfSessions(int32_t) {}
    int64_t AccumulatedPlayTime() const { return 0; }
    void set_AccumulatedPlayTime(int64_t) {}
    int32_t NumOfPurchases() const { return 0; }
    void set_NumOfPurchases(int32_t) {}
    bool IsRemotelyPersisted() const { return false; }
    String LastName() const { return System::String::Empty(); }
    void set_LastName(String) {}
    String AuthMethod() const { return System::String::Empty(); }
    void set_AuthMethod(String) {}
    String LocalObjectId() const { return System::String::Empty(); }
    void set_LocalObjectId(String) {}

    // Views of the record; their setters store nothing.
    String FacebookID() const { return FacebookId(); }
    void set_FacebookID(String) {}
    String GameCenterUser() const;
    void set_GameCenterUser(String) {}
    String FirstName() const { return FacebookName(); }
    void set_FirstName(String) {}
    String Fullname() const { return FacebookName(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UserWrapper>& b);

private:
    struct UpgradeAccess
    {
        int32_t (User::*get)() const;
        void (User::*set)(int32_t);
    };
    // The upgrade property of a power-up kind; null accessors outside the five.
    static UpgradeAccess UpgradeOf(PowerUpType pwrupType);
};
