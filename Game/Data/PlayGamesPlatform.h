#pragma once
// PlayGamesPlatform: a stand-in for the game-service plug-in's quests
// client. It records every call as one line and answers as the test
// scripted (QuestsStandIn), on the main thread in a later frame
// (VendorAnswers). Unscripted answers: the quests screen closes with
// result 2 (nothing asked), accept and claim fail with status 1.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Events/RuvovAction.h"

class Quest : public System::Object
{
public:
    Ref<System::String> Name;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Quest>& b);
};

class QuestMilestone : public System::Object
{
public:
    System::ArrayOf<uint8_t> CompletionRewardData;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<QuestMilestone>& b);
};

class QuestsClient : public System::Object
{
public:
    // result 0: the player asks to accept the quest; 1: to claim the milestone.
    using UiCallback = DivivUvozev::Events::RuvovActionOf<int32_t, Ref<Quest>, Ref<QuestMilestone>>;
    using AcceptCallback = DivivUvozev::Events::RuvovActionOf<int32_t, Ref<Quest>>;
    using ClaimCallback = DivivUvozev::Events::RuvovActionOf<int32_t, Ref<Quest>, Ref<QuestMilestone>>;

    void ShowAllQuestsUI(Ref<UiCallback> callback);
    // Status 0 on success.
    void Accept(Ref<Quest> quest, Ref<AcceptCallback> callback);
    void ClaimMilestone(Ref<QuestMilestone> milestone, Ref<ClaimCallback> callback);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<QuestsClient>& b);
};

class PlayGamesPlatform final : public System::Object
{
public:
    static Ref<PlayGamesPlatform> Instance();
    Ref<QuestsClient> Quests() const { return m_Quests; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayGamesPlatform>& b);

private:
    Ref<QuestsClient> m_Quests = MakeRef<QuestsClient>();
};

namespace QuestsStandIn
{
// The quests screen's next answer: the result, a quest and a milestone
// whose reward data holds these bytes.
void ScriptScreen(int32_t result, const std::string& questName, const std::string& rewardData);
void ScriptAccept(int32_t status);
void ScriptClaim(int32_t status);
std::vector<std::string> Calls();
void Reset();
} // namespace QuestsStandIn
