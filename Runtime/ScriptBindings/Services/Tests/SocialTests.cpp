#include "Runtime/ScriptBindings/Services/Tests/ServicesTestSupport.h"
#include "ScriptAPI/Services/Social.h"

using namespace ServicesTests;

namespace
{
// Another platform, to route the facade to.
class RecordingPlatform final : public SP::ISocialPlatform
{
public:
    std::vector<std::string> calls;
    Ref<SP::Impl::LocalUser> user = MakeRef<SP::Impl::LocalUser>();
    Ref<SP::Impl::LocalUser> localUser() override { return user; }
    void ReportProgress(Ref<System::String> id, double, Ref<System::Action<bool>>) override
    {
        calls.push_back("progress " + Utf8(id));
    }
    void ReportScore(int64_t score, Ref<System::String>, Ref<System::Action<bool>>) override
    {
        calls.push_back("score " + std::to_string(score));
    }
    void ShowAchievementsUI() override { calls.push_back("achievements"); }
    void ShowLeaderboardUI() override { calls.push_back("leaderboard"); }
    void Authenticate(Ref<SP::Impl::LocalUser>, Ref<System::Action<bool>>) override { calls.push_back("authenticate"); }
    void LoadFriends(Ref<SP::Impl::LocalUser>, Ref<System::Action<bool>>) override { calls.push_back("friends"); }
};
} // namespace

TEST_F(ServicesTest, TheFacadeMakesTheGameCenterPlatformAndFollowsAnotherOne)
{
    Ref<SP::Impl::LocalUser> user = DivivUvozev::Social::localUser();
    EXPECT_NE(dynamic_cast<GC::GameCenterPlatform*>(DivivUvozev::Social::Active().Get()), nullptr);
    EXPECT_EQ(Utf8(user->id()), "0");
    EXPECT_EQ(Utf8(user->userName()), "Uninitialized");

    Ref<RecordingPlatform> other = MakeRef<RecordingPlatform>();
    DivivUvozev::Social::set_Active(other);
    DivivUvozev::Social::ReportProgress(System::String::New("a"), 1, nullptr);
    DivivUvozev::Social::ReportScore(9, System::String::New("b"), nullptr);
    DivivUvozev::Social::ShowAchievementsUI();
    DivivUvozev::Social::ShowLeaderboardUI();
    DivivUvozev::Social::localUser()->Authenticate(nullptr);
    EXPECT_EQ(other->calls,
              (std::vector<std::string>{"progress a", "score 9", "achievements", "leaderboard", "authenticate"}));

    Ref<SP::ISocialPlatform> before = DivivUvozev::Social::Active();
    DivivUvozev::Social::set_Active(nullptr);
    Ref<SP::ISocialPlatform> again = DivivUvozev::Social::Active();
    EXPECT_NE(dynamic_cast<GC::GameCenterPlatform*>(again.Get()), nullptr);
    EXPECT_NE(again.Get(), before.Get());
}

TEST_F(ServicesTest, RecordsHaveTheirDefaultsAndTextForms)
{
    Ref<SP::Impl::Score> score = MakeRef<SP::Impl::Score>(System::String::New("board"), 42);
    const std::string text = Utf8(score->ToString());
    EXPECT_EQ(text.rfind("Rank: '-1' Value: '42' Category: 'board' PlayerID: '0' Date: '", 0), 0u) << text;
    EXPECT_EQ(text.back() == '\'', false);
    EXPECT_EQ(Utf8(MakeRef<SP::Impl::Leaderboard>()->ToString()),
              "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' UserScope: "
              "'Global' TimeScope: 'AllTime' UserFilter: '0");
    Ref<SP::Impl::Achievement> achievement = MakeRef<SP::Impl::Achievement>();
    EXPECT_EQ(Utf8(achievement->ToString()), "unknown - 0 - False - False - 01/01/0001 00:00:00");
    EXPECT_EQ(Utf8(MakeRef<SP::Impl::UserProfile>()->ToString()), "0 - Uninitialized - False - Offline");
    GC::GcAchievementData data{System::String::New("x"), 12.5, 1, 0, 86400};
    EXPECT_EQ(Utf8(data.ToAchievement()->ToString()), "x - 12.5 - True - False - 01/02/1970 00:00:00");
}

TEST_F(ServicesTest, AScoreCrossesAsTwoWordsWithTheLowOneUnsigned)
{
    struct Case
    {
        int32_t low, high;
        int64_t value;
    } cases[] = {
        {static_cast<int32_t>(3000000000u), 0, 3000000000},
        {-1, -1, -1},
        {0, 1, int64_t{1} << 32},
        {5, 0, 5},
    };
    for (const Case& c : cases)
    {
        GC::GcScoreData data{System::String::New("b"), c.low, c.high, 0, nullptr, nullptr, 1};
        EXPECT_EQ(data.ToScore()->value(), c.value);
    }
}
