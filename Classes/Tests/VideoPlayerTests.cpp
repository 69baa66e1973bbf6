/*
 * Drives VideoPlayer through loading, playing, seeking, pausing and unloading on a headless
 * graphics context, with a clock and a run loop that the tests move by hand. A load is finished by
 * a turn of the main run loop, after which the delegate has counted a ready call. Playback then
 * goes in steps: Advance moves the clock and runs a turn, and CurFrameTexture gives the frame for
 * that time, or 0 when there is none. The movies are small generated folders whose colour tells
 * the frame index, so reading a texture back shows which frame it holds.
 */
#include "Classes/VideoPlayer.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/Media/Testing/MovieFolderFixture.h"

#include <gtest/gtest.h>

namespace
{
struct RecordingDelegate : VideoPlayerDelegate
{
    int ready = 0, finished = 0;
    void OnPlayerReady() override { ++ready; }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
};

// The blue byte of a texture's first pixel: the fixture's frame index x 50.
int FrameIndexOf(std::uintptr_t texture)
{
    // OpenGL ES can't read a texture's pixels directly, so the texture is attached to a temporary
    // framebuffer. A context has to be current.
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
    std::uint8_t rgba[4] = {};
    gGL->ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    gGL->DeleteFramebuffers(1, &framebuffer);
    // Frame 4 has the byte 200 and gives 4. A byte has room for indexes up to 5.
    return rgba[2] / 50;
}

class VideoPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = HeadlessContextGLES::Create(2, error);
        ASSERT_TRUE(m_Context) << error;
        ASSERT_TRUE(m_Context->MakeCurrent(error)) << error;
        // The clock starts at 10 and not at zero, so a player that took the absolute time for its
        // own would be past the end of the half-second clip.
        SetManualTimeSinceStartup(10.0);
        GetMainRunLoop().Reset();
        m_Player.delegate = &m_Delegate;
        // Frames at 0, 0.1 ... 0.4 s.
        WriteMovieFolder(m_Folder.Path() + "/clip", 2, 2, 10, 0.5);
    }
    // The player is unloaded first, while the context, the delegate and the manual clock are still
    // there.
    void TearDown() override
    {
        m_Player.UnloadPlayer();
        GetMainRunLoop().Reset();
        ClearManualTimeSinceStartup();
    }
    std::string ClipURL() const { return "file://" + m_Folder.Path() + "/clip"; }
    // LoadVideo only starts the load; the turn finishes it or reports its failure.
    void LoadReady(const std::string& url)
    {
        ASSERT_TRUE(m_Player.LoadVideo(url));
        GetMainRunLoop().RunOneTurn();
    }
    // The clock moves first, so whatever the turn runs sees the new time.
    void Advance(double seconds)
    {
        AdvanceManualTimeSinceStartup(seconds);
        GetMainRunLoop().RunOneTurn();
    }

    TempFolder m_Folder;
    std::unique_ptr<HeadlessContextGLES> m_Context;
    RecordingDelegate m_Delegate;
    VideoPlayer m_Player;
};

TEST_F(VideoPlayerTest, FramesFollowThePlayersClockSkippingThoseThatPassed)
{
    ASSERT_TRUE(m_Player.LoadVideo(ClipURL()));
    EXPECT_FALSE(m_Player.ReadyToPlay()) << "the movie loads on the next turn";
    GetMainRunLoop().RunOneTurn();
    ASSERT_TRUE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Delegate.ready, 1);
    EXPECT_FLOAT_EQ(m_Player.DurationSeconds(), 0.5f);
    EXPECT_EQ(m_Player.videoSize().width, 2.0f);
    ASSERT_TRUE(m_Player.PlayToTexture());
    EXPECT_TRUE(m_Player.IsPlaying());
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u) << "no time has passed";

    Advance(0.05);
    const std::uintptr_t first = m_Player.CurFrameTexture();
    ASSERT_NE(first, 0u);
    // Frame 0 is stamped 0 s and has passed at 0.05 s, so frame 1, due at 0.1 s, is up.
    EXPECT_EQ(FrameIndexOf(first), 1) << "the first frame not yet due";
    const int read = m_Player.Reader()->SamplesRead();
    EXPECT_EQ(m_Player.CurFrameTexture(), first) << "the same time gives the same texture";
    EXPECT_EQ(m_Player.Reader()->SamplesRead(), read) << "without reading a sample";

    Advance(0.25); // 0.3 s: frames 2 and 3 are read and dropped
    EXPECT_EQ(FrameIndexOf(m_Player.CurFrameTexture()), 4);
    // A frame stamped at just the current time counts as passed, so samples 0 to 4 have been read
    // by now.
    EXPECT_EQ(m_Player.Reader()->SamplesRead(), 5);

    Advance(0.15); // 0.45 s: the reader has no more frames
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
    EXPECT_EQ(m_Delegate.finished, 0);
    // At 0.45 s the frames were used up but the duration of 0.5 s was not over; 0.55 s is past it.
    Advance(0.1);
    EXPECT_EQ(m_Delegate.finished, 1) << "told once the end was reached";
    EXPECT_FALSE(m_Player.IsPlaying()) << "the end pauses the player";
}

TEST_F(VideoPlayerTest, SeekingGoesByWholeSecondsAndMovesBothFrameTimes)
{
    WriteMovieFolder(m_Folder.Path() + "/long", 1, 1, 2, 4);
    LoadReady("file://" + m_Folder.Path() + "/long");
    ASSERT_TRUE(m_Player.PlayToTexture());
    // 2.6 goes to 3, so the fraction is not simply cut off.
    m_Player.SeekTo(2.6f);
    EXPECT_DOUBLE_EQ(m_Player.Player()->CurrentTime().Seconds(), 3.0);
    m_Player.Rewind();
    EXPECT_DOUBLE_EQ(m_Player.Player()->CurrentTime().Seconds(), 0.0);
}

TEST_F(VideoPlayerTest, AStreamPlaysWithoutATexture)
{
    LoadReady("http://127.0.0.1:1/movie.mp4");
    ASSERT_TRUE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Player.DurationSeconds(), 0.0f) << "an indefinite duration";
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://127.0.0.1:1/movie.mp4"));
    testing::internal::CaptureStdout();
    // Playing succeeds even so: the lack of a texture is only a message on standard output, and
    // the texture stays 0.
    EXPECT_TRUE(m_Player.PlayToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    EXPECT_TRUE(m_Player.IsPlaying());
    for (int i = 0; i < 3; ++i)
    {
        Advance(0.1);
        EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
    }
}

TEST_F(VideoPlayerTest, AFolderThatIsNotAMovieIsNeverReadyAndSaysSoOnce)
{
    // Text that is no URL is refused at once, while a missing folder is accepted and fails on the
    // next turn. The message is compared as a whole, so a second copy of it would fail the test.
    EXPECT_FALSE(m_Player.LoadVideo("not a url"));
    testing::internal::CaptureStdout();
    LoadReady("file://" + m_Folder.Path() + "/missing");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[prepareAsset]Error: no movie.json in " + m_Folder.Path() + "/missing\n");
    EXPECT_FALSE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Delegate.ready, 0);
    EXPECT_FALSE(m_Player.PlayToTexture());
    EXPECT_FALSE(m_Player.SetAudioVolume(0.5f));
}

TEST_F(VideoPlayerTest, ASecondMovieBecomesThePlayersItem)
{
    LoadReady(ClipURL());
    ASSERT_TRUE(m_Player.PlayToTexture());
    MediaPlayer* player = m_Player.Player();
    WriteMovieFolder(m_Folder.Path() + "/wide", 6, 2, 10, 0.5);
    LoadReady("file://" + m_Folder.Path() + "/wide");
    EXPECT_EQ(m_Player.Player(), player) << "the player is reused";
    EXPECT_EQ(m_Player.Player()->CurrentItem()->Asset()->movie->Description().width, 6);
    EXPECT_EQ(m_Delegate.ready, 2) << "ready again for the new movie";
    EXPECT_EQ(m_Player.videoSize().width, 6.0f);
    ASSERT_TRUE(m_Player.PlayToTexture());
    Advance(0.05);
    EXPECT_NE(m_Player.CurFrameTexture(), 0u);
    EXPECT_EQ(m_Player.videoSize().width, 6.0f);
}

TEST_F(VideoPlayerTest, ARouteChangeResumesAPausedPlayerOnce)
{
    LoadReady(ClipURL());
    ASSERT_TRUE(m_Player.PlayToTexture());
    m_Player.Pause();
    GetDefaultNotificationCenter().Post(kAudioSessionRouteChangeNotification, nullptr);
    // The check comes after a frame is asked for. The second pause has no new route change behind
    // it, so the same call leaves it in force.
    m_Player.CurFrameTexture();
    EXPECT_TRUE(m_Player.IsPlaying()) << "resumed by the route change";
    m_Player.Pause();
    Advance(0.05);
    m_Player.CurFrameTexture();
    EXPECT_FALSE(m_Player.IsPlaying()) << "a later pause holds";
    m_Player.Resume();
    EXPECT_TRUE(m_Player.IsPlaying());
    EXPECT_TRUE(m_Player.SetAudioVolume(0.25f));
    EXPECT_EQ(m_Player.Player()->CurrentItem()->audioVolume, 0.25f);
}

TEST_F(VideoPlayerTest, PlayingToAViewHandsTheViewThePlayer)
{
    LoadReady(ClipURL());
    VideoPlayerView view;
    ASSERT_TRUE(m_Player.PlayToView(&view));
    EXPECT_EQ(view.player(), m_Player.Player());
    EXPECT_EQ(m_Player.Reader(), nullptr);
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
    // Unloading here happens while the local view still exists; TearDown runs after the view is
    // gone.
    m_Player.UnloadPlayer();
    EXPECT_FALSE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Player.DurationSeconds(), 0.0f);
}
} // namespace
