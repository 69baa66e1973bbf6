/*
 * Drives full-screen movie playback without a device or a real clock: the run loop turns and time
 * moves when a test says so. Each test starts a movie, which pauses the engine at once and puts
 * the movie's controller on the window a turn later. The movie is then ended in some way, or its
 * gesture and audio-route handling is checked. The run loop, the window, the manual clock and the
 * list of recorded pause states are global, so they are reset around each test.
 */
#include "Classes/AppShell.h"
#include "Classes/MoviePlayerContext.h"
#include "Classes/Testing/PlayerFunctionsHost.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/Media/Testing/MovieFolderFixture.h"

#include <gtest/gtest.h>

namespace
{
// Global because the recording lambdas capture nothing. A test that starts a second movie must
// clear it first, since Start expects exactly one entry.
std::vector<int> gPauseCalls;

// The engine's functions with the pause recorded instead.
AppShellPlayerFunctions PauseRecordingFunctions()
{
    AppShellPlayerFunctions f = MakeRealAppShellPlayerFunctions();
    f.setPause = [](int state) { gPauseCalls.push_back(state); };
    // Reads back the last recorded state, so code that asks after setting 2 gets 2; before any
    // call the engine counts as running, 0.
    f.getPauseState = [] { return gPauseCalls.empty() ? 0 : gPauseCalls.back(); };
    return f;
}

// The game's root: a view for the cancel view to lie on, and its orientations.
class GameRoot : public HostViewController
{
public:
    // An unusual pair of bits, so that finding 8 | 16 on the movie's controller shows that it took
    // them from this root.
    uint32_t SupportedInterfaceOrientations() const override { return 8 | 16; }
    HostView* RootView() override { return &m_View; }
    HostView m_View{{0, 0, 320, 480}};
};

class MoviePlayerContextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gPauseCalls.clear();
        GetMainRunLoop().Reset();
        GetHostWindow().Reset();
        GetHostWindow().SetRootViewController(&m_Root);
        SetManualTimeSinceStartup(50.0);
        WriteMovieFolder(m_Folder.Path() + "/intro", 2, 2, 10, 1.0);
    }
    void TearDown() override
    {
        // The window holds a pointer to m_Root, a member of this fixture, so it is reset here
        // before the members are destroyed.
        GetHostWindow().Reset();
        GetMainRunLoop().Reset();
        ClearManualTimeSinceStartup();
    }
    // Starts a movie and stops at the point where its controller is presented. An empty url picks
    // the folder written in SetUp. The pause list must be empty on entry, as it is compared with
    // {2} as a whole.
    void Start(bool cancelOnTouch, const std::string& url = {})
    {
        m_Context.InitAndPlay(url.empty() ? "file://" + m_Folder.Path() + "/intro" : url, ColorRGBAf{0, 0, 0, 1}, 2, 1,
                              cancelOnTouch);
        EXPECT_TRUE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(gPauseCalls, std::vector<int>{2}) << "the engine pauses at once";
        EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr) << "presented on the next turn";
        GetMainRunLoop().RunOneTurn();
    }
    void Advance(double seconds)
    {
        // The clock moves before the turn, so that the turn already sees the new time.
        AdvanceManualTimeSinceStartup(seconds);
        GetMainRunLoop().RunOneTurn();
    }
    // Needs an earlier Start: back() on an empty pause list is undefined.
    void ExpectEndedAndEngineResumed()
    {
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
        EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
        EXPECT_EQ(gPauseCalls.back(), 0) << "the controller's view went: the engine runs";
    }

    PlayerFunctionsHost m_Host{PauseRecordingFunctions()};
    TempFolder m_Folder;
    GameRoot m_Root;
    MoviePlayerContext m_Context;
};

TEST_F(MoviePlayerContextTest, AMovieWithoutTheCancelViewEndsByPlayingToItsEnd)
{
    Start(false);
    ASSERT_NE(m_Context.movieController(), nullptr);
    EXPECT_EQ(GetHostWindow().PresentedViewController(), m_Context.movieController());
    EXPECT_EQ(m_Context.moviePlayer()->controlStyle, 2);
    EXPECT_EQ(m_Context.moviePlayer()->scalingMode, 1);
    EXPECT_TRUE(m_Context.moviePlayer()->IsPlaying());
    EXPECT_EQ(m_Context.auxView(), nullptr);
    EXPECT_EQ(m_Context.movieController()->SupportedInterfaceOrientations(), 8u | 16u) << "the game's orientations";
    // The two steps add up to 1.1 seconds: the movie still plays after 0.5 and has ended by the
    // second check.
    Advance(0.5);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    Advance(0.6);
    ExpectEndedAndEngineResumed();
    EXPECT_EQ(GetHostWindow().ApplicationStatusBarHidden(), 0) << "no Info.plist key: shown";
}

TEST_F(MoviePlayerContextTest, ATouchOnTheCancelViewStopsTheMovie)
{
    Start(true);
    CancelMovieView* cancel = m_Context.auxView();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->Superview(), &m_Root.m_View);
    EXPECT_EQ(m_Root.m_View.Subviews().back(), cancel) << "on top";
    EXPECT_EQ(cancel->Frame(), m_Root.m_View.BoundsRect());
    // The end is expected within this call, as no run-loop turn follows before the checks.
    cancel->TouchesEnded();
    ExpectEndedAndEngineResumed();
    EXPECT_TRUE(m_Root.m_View.Subviews().empty());
}

TEST_F(MoviePlayerContextTest, LeavingFullScreenOrResigningEndsIt)
{
    Start(false);
    m_Context.moviePlayer()->ExitFullscreen();
    ExpectEndedAndEngineResumed();

    // The first movie left its 2 and its final 0 here, and Start would fail on them.
    gPauseCalls.clear();
    Start(false);
    RuvovStopFullScreenMovie();
    ExpectEndedAndEngineResumed();
    RuvovStopFullScreenMovie(); // none plays: nothing
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
}

TEST_F(MoviePlayerContextTest, AMovieThatCannotPlayEndsLikeAFinishedOne)
{
    Start(false, "file://" + m_Folder.Path() + "/missing");
    // The failure is not reported in the turn that Start ran; the next one ends the movie.
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    GetMainRunLoop().RunOneTurn();
    ExpectEndedAndEngineResumed();
}

TEST_F(MoviePlayerContextTest, APinchIsDisabledAndOtherGesturesKeepWorking)
{
    Start(false);
    // Taken by reference: the touch points at the player's own recognizers, so the loop below sees
    // what TouchesBegan changed in them.
    std::vector<GestureRecognizer>& recognizers = m_Context.moviePlayer()->GestureRecognizers();
    HostTouch touch;
    for (GestureRecognizer& recognizer : recognizers)
        touch.gestureRecognizers.push_back(&recognizer);
    m_Context.movieController()->TouchesBegan({touch});
    for (const GestureRecognizer& recognizer : recognizers)
        EXPECT_EQ(recognizer.enabled, recognizer.kind != GestureRecognizer::kPinch) << recognizer.kind;
}

TEST_F(MoviePlayerContextTest, ARouteChangeKeepsAPausedMoviePlaying)
{
    Start(false);
    m_Context.moviePlayer()->Pause();
    GetDefaultNotificationCenter().Post(kAudioSessionRouteChangeNotification, nullptr);
    EXPECT_TRUE(m_Context.moviePlayer()->IsPlaying());
    m_Context.Stop();
}
} // namespace
