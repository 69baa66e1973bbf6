#pragma once
// UserWrapper: the User the game holds and saves, with the power-up upgrade
// rules and the fixed answers of the player interface. It adds behaviour and
// no stored fields.
#include "Game/Data/IUser.h"
#include "Game/Data/PowerUpType.h"
#include "Game/Data/User.h"

class UserWrapper : public User, public IUser
{
public:
    using String = User::String;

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
    void Init() override;
    // Makes this record the persistence manager's user and saves it (PersistenceManager::Save).
    void Save() override;

    // The persistence manager's answer; the setter only logs.
    int32_t MaxOpenNoneFinishedLevel() const override;
    void set_MaxOpenNoneFinishedLevel(int32_t value) override;
    // Logged, never stored.
    int32_t CurrentGate() const override;
    void set_CurrentGate(int32_t value) override;

    // Fixed answers; their setters store nothing.
    int64_t UpdateIndex() const override { return 0; }
    void set_UpdateIndex(int64_t) override {}
    int32_t NumOfSessions() const override { return 1; }
    void set_NumOfSessions(int32_t) override {}
    int64_t AccumulatedPlayTime() const override { return 0; }
    void set_AccumulatedPlayTime(int64_t) override {}
    int32_t NumOfPurchases() const override { return 0; }
    void set_NumOfPurchases(int32_t) override {}
    bool IsRemotelyPersisted() const override { return false; }
    String LastName() const override { return System::String::Empty(); }
    void set_LastName(String) override {}
    String AuthMethod() const override { return System::String::Empty(); }
    void set_AuthMethod(String) override {}
    String LocalObjectId() const override { return System::String::Empty(); }
    void set_LocalObjectId(String) override {}
    // A new empty texture on every read.
    Ref<DivivUvozev::Texture> ProfilePicture() const override;
    void set_ProfilePicture(Ref<DivivUvozev::Texture>) override {}
    // A new task that stays pending: nothing is saved or signed up remotely.
    Ref<System::Threading::Tasks::Task<bool>> SaveAsync() override;
    Ref<System::Threading::Tasks::Task<bool>> SignUpAsync() override;

    // Views of the record; their setters store nothing.
    String FacebookID() const override { return FacebookId(); }
    void set_FacebookID(String) override {}
    String GameCenterUser() const override;
    void set_GameCenterUser(String) override {}
    String FirstName() const override { return FacebookName(); }
    void set_FirstName(String) override {}
    String Fullname() const override { return FacebookName(); }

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
