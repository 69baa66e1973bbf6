/*
 * Puts each quests call on the same path: a line is added to the call log, the answer is settled
 * at once, and only the callback is deferred. Answers therefore follow the order of the calls,
 * even if more are scripted before the callbacks run. One shared state object holds the queues,
 * the log and the platform instance, so the client objects carry no state of their own.
 */
#include "Game/Data/PlayGamesPlatform.h"

#include <deque>
#include "Game/Data/VendorAnswers.h"

namespace
{
struct QuestScreenAnswer
{
    // These defaults are the unscripted answer: result 2 with a null quest and a null milestone.
    int32_t result = 2;
    Ref<Quest> quest;
    Ref<QuestMilestone> milestone;
};

struct QuestsState
{
    std::deque<QuestScreenAnswer> screens;
    std::deque<int32_t> accepts;
    std::deque<int32_t> claims;
    std::vector<std::string> calls;
    Ref<PlayGamesPlatform> instance;
};

// Emptied by Reset() below; never destroyed, like any static field.
QuestsState& s_Quests = *new QuestsState;

// Takes the oldest scripted status, or gives 1 once the queue is empty. After a single
// ScriptAccept(0), two Accept calls answer 0 and then 1.
int32_t NextStatus(std::deque<int32_t>& scripted)
{
    if (scripted.empty())
        return 1;
    const int32_t status = scripted.front();
    scripted.pop_front();
    return status;
}

// A null quest and a quest without a name both read "null", so the call is still logged.
std::string QuestName(const Ref<Quest>& quest) { return quest.Get() && quest->Name.Get() ? quest->Name->ToUTF8() : "null"; }
} // namespace

void QuestsClient::ShowAllQuestsUI(Ref<UiCallback> callback)
{
    QuestsState& s = s_Quests;
    s.calls.push_back("ShowAllQuestsUI");
    QuestScreenAnswer answer;
    if (!s.screens.empty())
    {
        answer = s.screens.front();
        s.screens.pop_front();
    }
    // Captured by value because the local is gone when the callback runs; the copy also keeps the
    // quest and milestone referenced.
    VendorAnswers::Later([callback, answer] { callback->Invoke(answer.result, answer.quest, answer.milestone); });
}

void QuestsClient::Accept(Ref<Quest> quest, Ref<AcceptCallback> callback)
{
    QuestsState& s = s_Quests;
    s.calls.push_back("Accept " + QuestName(quest));
    const int32_t status = NextStatus(s.accepts);
    VendorAnswers::Later([callback, status, quest] { callback->Invoke(status, quest); });
}

void QuestsClient::ClaimMilestone(Ref<QuestMilestone> milestone, Ref<ClaimCallback> callback)
{
    QuestsState& s = s_Quests;
    s.calls.push_back("ClaimMilestone");
    const int32_t status = NextStatus(s.claims);
    // The caller gets back the milestone it passed in, but the quest argument is null whatever the
    // status.
    VendorAnswers::Later([callback, status, milestone] { callback->Invoke(status, Ref<Quest>(), milestone); });
}

Ref<PlayGamesPlatform> PlayGamesPlatform::Instance()
{
    QuestsState& s = s_Quests;
    // Made on first use, and made anew after Reset. A client kept from before still works, since
    // its methods use the shared state.
    if (!s.instance.Get())
        s.instance = MakeRef<PlayGamesPlatform>();
    return s.instance;
}

void Quest::DescribeScriptClass(ScriptRuntime::ClassBuilder<Quest>& b)
{
    b.Name("", "Quest").Field("Name", &Quest::Name);
}
void QuestMilestone::DescribeScriptClass(ScriptRuntime::ClassBuilder<QuestMilestone>& b)
{
    b.Name("", "QuestMilestone")
        .Field("CompletionRewardData", &QuestMilestone::CompletionRewardData);
}
void QuestsClient::DescribeScriptClass(ScriptRuntime::ClassBuilder<QuestsClient>& b)
{
    b.Name("", "QuestsClient");
}
void PlayGamesPlatform::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayGamesPlatform>& b)
{
    b.Name("", "PlayGamesPlatform").Field("m_Quests", &PlayGamesPlatform::m_Quests);
}

namespace QuestsStandIn
{
void ScriptScreen(int32_t result, const std::string& questName, const std::string& rewardData)
{
    QuestScreenAnswer answer;
    answer.result = result;
    answer.quest = MakeRef<Quest>();
    answer.quest->Name = System::String::New(questName);
    answer.milestone = MakeRef<QuestMilestone>();
    answer.milestone->CompletionRewardData = System::ArrayOf<uint8_t>::New(rewardData.size());
    // Copies by size, so zero bytes inside the data are kept; the cast turns a signed char of -1
    // into 255.
    for (size_t i = 0; i < rewardData.size(); ++i)
        answer.milestone->CompletionRewardData[i] = uint8_t(rewardData[i]);
    s_Quests.screens.push_back(answer);
}
void ScriptAccept(int32_t status) { s_Quests.accepts.push_back(status); }
void ScriptClaim(int32_t status) { s_Quests.claims.push_back(status); }
std::vector<std::string> Calls() { return s_Quests.calls; }
// Drops unused answers, the log and the instance together. Callbacks already handed to
// VendorAnswers hold their own copies and are not withdrawn here.
void Reset() { s_Quests = QuestsState{}; }
} // namespace QuestsStandIn
