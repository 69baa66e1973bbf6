#pragma once
// The game-service buttons. ZQUGameCenterShareBtn shows the leaderboard
// (signing in first when needed; only on the phone's platform);
// GPlusConnect is a sign-in button active exactly while nobody is signed
// in; GoogleQuestsButton opens the quests screen (signing in first) and
// pays a claimed milestone's reward in coins and excuses. All show "No
// Internet Connection!" with the overlay's OK button when offline.
#include "Game/Data/PlayGamesPlatform.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikSocialServices::GameCenter
{
class ZQUGameCenterShareBtn : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();
    void Start() {}
    void Update() {}
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUGameCenterShareBtn>& b);

private:
    void OnSignedIn(bool authenticated);
};

class GPlusConnect : public DivivUvozev::MonoBehaviour
{
public:
    void Start() { FollowSignIn(); }
    void Update() { FollowSignIn(); }
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GPlusConnect>& b);

private:
    void FollowSignIn();
    void IgnoreAnswer(bool) {}
};

// A quest milestone's reward, read by member name from its JSON text.
class GoogleQuestReward : public System::Object
{
public:
    int32_t Coins = 0;
    int32_t Excuses = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleQuestReward>& b);
};

class GoogleQuestsButton : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();
    void Start() {}
    void Update() {}
    void OnMouseUpAsButton() { ShowQuests(); }
    void ShowQuests();
    void AcceptQuest(Ref<Quest> toAccept);
    void ClaimMilestone(Ref<QuestMilestone> toClaim);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleQuestsButton>& b);

private:
    void OnSignedIn(bool authenticated);
    void OnQuestsScreen(int32_t result, Ref<Quest> quest, Ref<QuestMilestone> milestone);
    void OnAccepted(int32_t status, Ref<Quest> quest);
    void OnClaimed(int32_t status, Ref<Quest> quest, Ref<QuestMilestone> milestone);
    void OpenQuestsScreen();
};

// The game's event hooks for the game service; they report nothing here.
class GooglePlayEvents : public DivivUvozev::MonoBehaviour
{
public:
    static void IncEvent(Ref<System::String>, uint32_t) {}
    static void CopyFromSudent(int32_t) {}
    static void AngerStudent() {}
    static void UnlockGate() {}
    static void APlus(int32_t) {}
    static void PowerupUsed(int32_t) {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GooglePlayEvents>& b);

private:
    // The events' identifiers at the game service; the store listing's
    // identifiers replace these names when the hooks report.
    static constexpr const char* COPY_FROM_STUDENTS = "COPY_FROM_STUDENTS";
    static constexpr const char* ANGER_STUDENTS = "ANGER_STUDENTS";
    static constexpr const char* UNLOCK_GATE = "UNLOCK_GATE";
    static constexpr const char* APLUS_ON_20 = "APLUS_ON_20";
    static constexpr const char* APLUS_ON_30 = "APLUS_ON_30";
    static constexpr const char* APLUS_ABOVE_20 = "APLUS_ABOVE_20";
    static constexpr const char* POWERUP_USED = "POWERUP_USED";
    static constexpr const char* ALIEN_USED = "ALIEN_USED";
    static constexpr const char* CANDY_USED = "CANDY_USED";
    static constexpr const char* GHOST_USED = "GHOST_USED";
    static constexpr const char* TELEPORT_USED = "TELEPORT_USED";
    static constexpr const char* TIMEFREEZE_USED = "TIMEFREEZE_USED";
};
} // namespace BrenvikSocialServices::GameCenter
