// The first scene's loader in the player, on the bundle's first scene: the
// network test against the shell's loopback server and the SDK's start over
// its recording native fakes, joined once from the later of the two, then
// the session-start interstitial or the shelf.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Services/Loader.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace
{
using Brenvik::Plugins::ZOLT::ZoltEventSystem;

// Whole log lines, matched by equality in Count. A changed word in the loader's message makes the
// counts 0.
constexpr const char* kJoined = "=== LOADER: OnFinishedInitialization";
constexpr const char* kTested = "=== LOADER: onInternetTestComplete";
constexpr const char* kNoCampaign = "no campaign available, try to show app shelf";

class LoaderTest : public ServicesPlayerTest
{
protected:
    // The answer and the probe address must be in place before the first frame is stepped, because
    // the loader's Start begins the network test there. The probe then goes to the loopback
    // server.
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        InstallKitDownloads();
        Answer(200);
        ZQUNetworkCheck::SetUrlToCheck(System::String::New(server.URL("/")));
    }
    // May be called again before StartLoader to replace the 200 given in SetUp. Statuses other
    // than 200 all get the reason "Not Found", which fits the 404 used here.
    void Answer(int status)
    {
        LoopbackHTTPServer::Response response;
        response.status = status;
        response.reason = status == 200 ? "OK" : "Not Found";
        response.body = "page";
        server.Respond(response);
    }
    // The loader on an object of the bundle's first scene.
    std::string FirstScene() const override
    {
        return R"({"objects": [{"class": "GameObject", "name": "Boot", "components": [
            {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Loader"}]}]})";
    }
    // The first frame: the engine runs the scene loader's Start.
    Ref<DivivUvozev::GameObject> StartLoader()
    {
        // Without this frame Start has not run, and neither the network test nor the SDK's start
        // is under way.
        StepFrames(1);
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::Find(System::String::New("Boot"));
        // EXPECT is used because gtest's ASSERT macros cannot appear in a function that returns a
        // value; the caller may therefore receive a null reference after a failure.
        EXPECT_NE(holder.Get(), nullptr);
        return holder;
    }
    // Counts whole-line matches, each comparison adding 0 or 1, so a test can tell once from
    // twice.
    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& message : Messages())
            count += message == line;
        return count;
    }
    size_t Calls(const std::string& call) const
    {
        size_t count = 0;
        for (const std::string& made : ZoltNativeFake().calls)
            count += made == call;
        return count;
    }
    // For calls whose arguments are of no interest to the test, such as zoltSetup.
    size_t CallsStartingWith(const std::string& prefix) const
    {
        size_t count = 0;
        for (const std::string& made : ZoltNativeFake().calls)
            count += made.rfind(prefix, 0) == 0;
        return count;
    }
    // The probe is a real request to the loopback server and needs an unknown number of frames, so
    // frames are stepped until its log line appears. The result is false if that does not happen.
    bool FinishNetworkTest()
    {
        return StepUntil(m_Player, [&] { return Count(kTested) == 1; });
    }
    // Stands in for the native side's ready message, which lets a test choose the moment it
    // arrives.
    static void RaiseReady() { ZoltEventSystem::Instance()->OnZOLTReady(); }

    LoopbackHTTPServer server;
};

// The parameter is true when the ready event comes before the end of the network test.
class LoaderOrderTest : public LoaderTest, public testing::WithParamInterface<bool>
{
};

TEST_P(LoaderOrderTest, TheEndStepRunsOnceFromTheLaterOfReadyAndNetworkTest)
{
    const bool readyFirst = GetParam();
    StartLoader();
    // A copy taken right after the first frame, so its front is the first line logged. The
    // emptiness check guards the call to front().
    const std::vector<std::string> started = Messages();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), std::string(121, 'X'));
    EXPECT_EQ(Count(kJoined), 0u);
    EXPECT_EQ(CallsStartingWith("zoltSetup("), 1u) << "the SDK starts with the test";
    if (readyFirst)
    {
        RaiseReady();
        EXPECT_EQ(Count("=== LOADER: zolt ready"), 1u);
        // One half alone must not run the end step; the same check is made in the other branch
        // with the halves swapped.
        EXPECT_EQ(Count(kJoined), 0u);
        ASSERT_TRUE(FinishNetworkTest());
    }
    else
    {
        ASSERT_TRUE(FinishNetworkTest());
        EXPECT_EQ(Count(kJoined), 0u);
        RaiseReady();
    }
    EXPECT_EQ(Count(kJoined), 1u);
    EXPECT_EQ(Calls("zoltLocationMgrShow(sessionStart)"), 1u);
    EXPECT_EQ(Count(kNoCampaign), 0u);
    // Later probes of the verifier's loop do not run the end step again.
    StepPumping(m_Player, 60, 0.25);
    // The sixty steps of 0.25 s before this add 15 s of player time.
    EXPECT_EQ(Count(kJoined), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, LoaderOrderTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             // gtest builds test names from this text, so it has to be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param ? "ReadyFirst" : "NetworkTestFirst");
                         });

struct CampaignCase
{
    const char* name;
    int probeStatus;
    // What the native show answers: 0 shows the location, 1 means not ready and 2 not configured.
    int32_t locationAnswer;
    bool shelfLoaded;
    bool interstitial;  // the session start shows
    bool shelfShown;
};

// gtest finds this by argument lookup and prints the case's name on failure in place of its raw
// bytes.
void PrintTo(const CampaignCase& c, std::ostream* os) { *os << c.name; }

class LoaderCampaignTest : public LoaderTest, public testing::WithParamInterface<CampaignCase>
{
};

TEST_P(LoaderCampaignTest, WhenTheSessionStartDoesNotShowTheShelfIsOfferedOnlyIfLoaded)
{
    const CampaignCase& c = GetParam();
    Answer(c.probeStatus);
    ZoltNativeFake().locationShowAnswer = c.locationAnswer;
    StartLoader();
    // The shelf's load is reported before the two halves join, because the end step looks at it
    // once, at that moment.
    if (c.shelfLoaded)
        ZoltEventSystem::Instance()->OnLocationLoaded(System::String::New("moreApps"));
    RaiseReady();
    ASSERT_TRUE(FinishNetworkTest());
    ASSERT_EQ(Count(kJoined), 1u);
    // With a 404 the native show is not even tried. With a 200 it is tried once, including the
    // cases where it answers 1 or 2.
    EXPECT_EQ(Calls("zoltLocationMgrShow(sessionStart)"), c.probeStatus == 200 ? 1u : 0u);
    EXPECT_EQ(ZOLTWrapper::IsInterstitialOpen, c.interstitial);
    // The shelf is considered in each case without an interstitial, but the native shelf call
    // below follows only when it was loaded.
    EXPECT_EQ(Count(kNoCampaign), c.interstitial ? 0u : 1u);
    EXPECT_EQ(Calls("asShow(moreApps)"), c.shelfShown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderCampaignTest,
                         testing::Values(CampaignCase{"ShownShelfLoaded", 200, 0, true, true, false},
                                         CampaignCase{"NoNetworkShelfLoaded", 404, 0, true, false, true},
                                         CampaignCase{"NoNetworkShelfNotLoaded", 404, 0, false, false, false},
                                         CampaignCase{"LocationNotReadyShelfLoaded", 200, 1, true, false, true},
                                         CampaignCase{"LocationNotConfiguredNoShelf", 200, 2, false, false, false}),
                         [](const testing::TestParamInfo<CampaignCase>& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, ARefusedSetUpNeverCompletesTheJoin)
{
    // An answer of 0 makes the native set-up refuse. Both halves then still arrive, and the join
    // must not happen.
    ZoltNativeFake().setupAnswer = 0;
    StartLoader();
    RaiseReady();
    ASSERT_TRUE(FinishNetworkTest());
    EXPECT_EQ(Count(kJoined), 0u);
    EXPECT_EQ(Calls("zoltLocationMgrShow(sessionStart)"), 0u);
}

TEST_F(LoaderTest, ADestroyedLoaderHearsNoMoreReadyEvents)
{
    Ref<DivivUvozev::GameObject> holder = StartLoader();
    // Destroyed at once and not at the end of a frame, since the ready event is raised with no
    // frame in between.
    DivivUvozev::Object::DestroyImmediate(holder);
    ClearLog();
    RaiseReady();
    // Shows that the event was delivered and the wrapper took it, so the silence checked next is
    // the loader's own.
    EXPECT_TRUE(ZOLTWrapper::Instance()->IsReady());
    EXPECT_EQ(Count("=== LOADER: zolt ready"), 0u);
}
} // namespace
