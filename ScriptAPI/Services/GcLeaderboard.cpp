/*
 * Forwards script requests for leaderboard scores to native internal calls and passes delivered
 * results on to the kept Impl::Leaderboard. Requests go out through the Internal_Load methods, and
 * results come back through the setters, which do nothing when no board is kept. Loading and
 * Dispose also go through native slots, with the object itself as first argument. The slots are
 * gathered in one list so that the module's self-test can reach them.
 */
#include "ScriptAPI/Services/GcLeaderboard.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
namespace
{
// The leading GcLeaderboard pointer is the script instance and does not appear in the signature
// string: six C++ parameters here stand against five named types. Changing a parameter means
// changing both the template type and the string.
InternalCall<void(GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t)> s_LeaderboardLoadScores{
    "DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,System.Int32,"
    "System.Int32,System.Int32)"};
InternalCall<void(GcLeaderboard*, System::String*, int32_t, System::Array*)> s_LeaderboardLoadScoresWithUsers{
    "DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers(System.String,System.Int32,"
    "System.String[])"};
InternalCall<bool(GcLeaderboard*)> s_LeaderboardLoading{"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Loading()"};
InternalCall<void(GcLeaderboard*)> s_LeaderboardDispose{"DivivUvozev.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()"};

// CheckServicesInternalCalls sees only the slots in this array, so a new slot has to be added here
// to be covered by it.
InternalCallSlot* const kGcLeaderboardSlots[] = {&s_LeaderboardLoadScores, &s_LeaderboardLoadScoresWithUsers,
                                                 &s_LeaderboardLoading, &s_LeaderboardDispose};
} // namespace

GcLeaderboard::~GcLeaderboard()
{
    // A script exception from the native call must not leave the destructor: destructors are
    // noexcept by default, and an escaping exception would end the process. Other exception types
    // are not caught here.
    try
    {
        Dispose();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}

void GcLeaderboard::SetScores(System::ArrayOf<GcScoreData> scoreDatas)
{
    // This test comes before the first use of scoreDatas, so without a board even a null array is
    // ignored.
    if (!m_GenericLeaderboard.Get())
        return;
    // The array is created with Impl::Score elements and then viewed as the IScore array that the
    // board takes, going through the untyped System::Array. It has one slot per record in the same
    // order; an empty input still hands the board an empty array.
    Scores scores = Scores(Ref<System::Array>(System::ArrayOf<Ref<Impl::Score>>::New(scoreDatas.Length()).Get()));
    for (size_t i = 0; i < scoreDatas.Length(); ++i)
        scores[i] = scoreDatas[i].ToScore();
    m_GenericLeaderboard->SetScores(scores);
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData)
{
    if (m_GenericLeaderboard.Get())
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard.Get())
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(Ref<System::String> title)
{
    if (m_GenericLeaderboard.Get())
        m_GenericLeaderboard->SetTitle(std::move(title));
}

void GcLeaderboard::Internal_LoadScores(Ref<System::String> category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    // The native side gets a raw string pointer taken from the by-value Ref, which exists until
    // this call returns. The scopes travel as plain integers and are not range-checked here.
    s_LeaderboardLoadScores(this, category.Get(), from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(Ref<System::String> category, int32_t timeScope,
                                                 System::ArrayOf<Ref<System::String>> userIDs)
{
    s_LeaderboardLoadScoresWithUsers(this, category.Get(), timeScope, userIDs.Get());
}

bool GcLeaderboard::Loading() { return s_LeaderboardLoading(this); }
// The destructor calls this as well, so an explicit Dispose is followed by a second one when the
// object is destroyed; the native call has to accept that repeat.
void GcLeaderboard::Dispose() { s_LeaderboardDispose(this); }

void GcLeaderboard::DescribeScriptClass(ScriptRuntime::ClassBuilder<GcLeaderboard>& b)
{
    // Both fields are private to scripts although they are public in C++.
    b.Name("DivivUvozev.SocialPlatforms.GameCenter", "GcLeaderboard")
        .Field("m_InternalLeaderboard", &GcLeaderboard::m_InternalLeaderboard, ScriptRuntime::kFieldPrivate)
        .Field("m_GenericLeaderboard", &GcLeaderboard::m_GenericLeaderboard, ScriptRuntime::kFieldPrivate)
        .Method<&GcLeaderboard::Contains>("Contains")
        .Method<&GcLeaderboard::SetScores>("SetScores")
        .Method<&GcLeaderboard::SetLocalScore>("SetLocalScore")
        .Method<&GcLeaderboard::SetMaxRange>("SetMaxRange")
        .Method<&GcLeaderboard::SetTitle>("SetTitle")
        .Method<&GcLeaderboard::Internal_LoadScores>("Internal_LoadScores")
        .Method<&GcLeaderboard::Internal_LoadScoresWithUsers>("Internal_LoadScoresWithUsers")
        .Method<&GcLeaderboard::Loading>("Loading")
        .Method<&GcLeaderboard::Dispose>("Dispose");
}
} // namespace DivivUvozev::SocialPlatforms::GameCenter

namespace DivivUvozev
{
InternalCallList GcLeaderboardInternalCalls() { return SocialPlatforms::GameCenter::kGcLeaderboardSlots; }
} // namespace DivivUvozev
