#pragma once
// DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard: pairs a script
// Leaderboard with a platform score request. The platform layer delivers the
// loaded scores through SetScores, SetLocalScore, SetMaxRange and SetTitle.
#include "ScriptAPI/Services/GameCenterRecords.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
class GcLeaderboard final : public System::Object
{
public:
    explicit GcLeaderboard(Ref<Impl::Leaderboard> board) : m_GenericLeaderboard(std::move(board)) {}
    ~GcLeaderboard() override;

    // The very board it was made with.
    bool Contains(Ref<Impl::Leaderboard> board) const { return m_GenericLeaderboard.Get() == board.Get(); }
    // A null array raises the null-reference error (when a board is kept).
    void SetScores(System::ArrayOf<GcScoreData> scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(Ref<System::String> title);

    void Internal_LoadScores(Ref<System::String> category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(Ref<System::String> category, int32_t timeScope,
                                      System::ArrayOf<Ref<System::String>> userIDs);
    // False without a platform request.
    bool Loading();
    // Releases the platform request; harmless when there is none.
    void Dispose();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GcLeaderboard>& b);

    void* m_InternalLeaderboard = nullptr;
    Ref<Impl::Leaderboard> m_GenericLeaderboard;
};
} // namespace DivivUvozev::SocialPlatforms::GameCenter
