// Natives of GcLeaderboard: each score request makes a native record owned
// by the script object (its m_InternalLeaderboard) and loads through the
// host's Game Center service; when the service answers, the scores reach the
// owner's setters at once and LeaderboardCallbackWrapper through the result
// queue. An answer that arrives after the owner's Dispose is dropped.
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Runtime/Base/Log.h"
#include <memory>
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Services/GameCenterScriptCalls.h"
#include "Runtime/ScriptBindings/Services/ServicesBindingsList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
using GameCenterScripts::GC::GcLeaderboard;

// Pending answers hold a weak view of `live`: a second request hands it on
// to the new record, so earlier answers still arrive; Dispose ends it.
struct NativeLeaderboard
{
    GameCenterLeaderboardRequest request;
    GcLeaderboard* owner = nullptr;  // the record lives no longer than its owner
    bool loading = false;
    std::shared_ptr<int> live;
    uint64_t serial = 0;  // tells this request's answer from a replaced one's
};

NativeLeaderboard* NativeOf(GcLeaderboard& self) { return static_cast<NativeLeaderboard*>(self.m_InternalLeaderboard); }

void Release(GcLeaderboard& self)
{
    delete NativeOf(self);
    self.m_InternalLeaderboard = nullptr;
}

void Answered(GcLeaderboard& self, uint64_t serial, const GameCenterLeaderboardAnswer& answer);

void Load(GcLeaderboard& self, GameCenterLeaderboardRequest request)
{
    // A second request replaces the first record and counts on from its
    // serial; a fresh record starts a new `live`, so answers of an ended one
    // never come to compare serials.
    NativeLeaderboard* previous = NativeOf(self);
    std::shared_ptr<int> live = previous ? previous->live : std::make_shared<int>(0);
    const uint64_t serial = previous ? previous->serial + 1 : 1;
    Release(self);
    auto* native = new NativeLeaderboard{std::move(request), &self, true, live, serial};
    self.m_InternalLeaderboard = native;
    GameCenterScripts::WhenAnswered([owner = Ref<GcLeaderboard>(&self), serial = native->serial, request = native->request,
                                     alive = std::weak_ptr<int>(live)] {
        GameCenterLeaderboardAnswer answer = GetGameCenterService().LoadLeaderboard(request);
        if (!alive.expired())
            Answered(*owner, serial, answer);
    });
}

void Answered(GcLeaderboard& self, uint64_t serial, const GameCenterLeaderboardAnswer& answer)
{
    // Only the owner's current request stops loading; a replaced one is gone.
    NativeLeaderboard* native = NativeOf(self);
    if (native && native->serial == serial)
        native->loading = false;
    if (!answer.ok)
    {
        LogPrintf("Failed to load scores %s\n", GetGameCenterService().errorDescription.c_str());
        PushGameCenterResult("LeaderboardCallbackWrapper", 0);
        return;
    }
    Ref<GcLeaderboard> keep(&self);  // a setter may drop the last other reference
    System::ArrayOf<GameCenterScripts::GC::GcScoreData> scores = GameCenterScripts::ScoreArray(answer.scores);
    GameCenterScripts::CallLeaderboard(self, "SetScores", static_cast<System::Object*>(scores.Get()));
    if (answer.hasLocalPlayerScore)
    {
        GameCenterScripts::GC::GcScoreData local = GameCenterScripts::ScoreData(answer.localPlayerScore);
        GameCenterScripts::CallLeaderboard(self, "SetLocalScore", &local);
    }
    uint32_t maxRange = answer.maxRange;
    GameCenterScripts::CallLeaderboard(self, "SetMaxRange", &maxRange);
    Ref<System::String> title = ScriptingStringNew(answer.title.c_str());
    GameCenterScripts::CallLeaderboard(self, "SetTitle", static_cast<System::Object*>(title.Get()));
    PushGameCenterResult("LeaderboardCallbackWrapper", 1);
}

void GcLeaderboardLoadScores(GcLeaderboard* self, System::String* category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope)
{
    Load(*RaiseIfNull(self), {ScriptingStringToUTF8(category), from, count, playerScope, timeScope, {}});
}

// Always ranks 1 to 10 of everyone, among the given players.
void LoadScoresWithUsers(GcLeaderboard* self, System::String* category, int32_t timeScope, System::Array* userIDs)
{
    GameCenterLeaderboardRequest request{ScriptingStringToUTF8(category), 1, 10, 0, timeScope, {}};
    if (userIDs)
        for (const Ref<System::String>& id : System::ArrayOf<Ref<System::String>>(Ref<System::Array>(userIDs)))
            request.playerIDs.push_back(ScriptingStringToUTF8(id.Get()));
    Load(*RaiseIfNull(self), std::move(request));
}

bool Loading(GcLeaderboard* self)
{
    NativeLeaderboard* native = NativeOf(*RaiseIfNull(self));
    return native && native->loading;
}

void Dispose(GcLeaderboard* self) { Release(*RaiseIfNull(self)); }
} // namespace

void RegisterGcLeaderboardBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores", &GcLeaderboardLoadScores},
        {"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers", &LoadScoresWithUsers},
        {"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Loading", &Loading},
        {"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", &Dispose},
    };
    RegisterInternalCalls(calls);
}
