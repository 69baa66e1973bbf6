/*
 * Plays one full-screen movie from request to teardown. InitAndPlay claims the shared playback
 * state, pauses the engine and posts the start; ActuallyStartTheMovie then builds the controller,
 * subscribes to its notifications and presents it. A finish notification, a touch on the cancel
 * view, Stop and the destructor of a context that has a controller all lead to Finish, which takes
 * everything down. The engine is resumed separately, when the controller's view has disappeared.
 */
#include "Classes/MoviePlayerContext.h"

#include "Classes/AppShell.h"
#include "Classes/ShellHost.h"
#include "Classes/RuvovView.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/RunLoop.h"

namespace
{
// The window's root view controller, which presents the movie.
HostViewController* MovieRootController() { return GetHostWindow().RootViewController(); }

// Null while there is no shell host, so the rotation handlers check it before forwarding.
RuvovView* MovieEngineView()
{
    ShellHost* host = GetShellHost();
    return host ? host->View() : nullptr;
}
} // namespace

void RuvovVideoViewController::Initialize() { GetMoviePlayback().videoControllerInitialized = true; }

uint32_t RuvovVideoViewController::SupportedInterfaceOrientations() const
{
    // The root controller's orientations apply only after Initialize and while a root exists;
    // otherwise the base class answers.
    const HostViewController* root = MovieRootController();
    return GetMoviePlayback().videoControllerInitialized && root ? root->SupportedInterfaceOrientations()
                                               : MoviePlayerViewController::SupportedInterfaceOrientations();
}

void RuvovVideoViewController::WillRotateToInterfaceOrientation(int to, double)
{
    if (RuvovView* view = MovieEngineView())
        view->WillRotateTo(ConvertToRuvovScreenOrientation(to).orientation);
}

void RuvovVideoViewController::DidRotateFromInterfaceOrientation(int)
{
    // The engine view is laid out for its new bounds before it is told that the rotation is over.
    if (RuvovView* view = MovieEngineView())
    {
        view->LayoutSubviews();
        view->DidRotate();
    }
}

void RuvovVideoViewController::TouchesBegan(const std::vector<HostTouch>& touches)
{
    // Only enabled pinch recognizers attached to the touches are switched off; other gestures keep
    // working.
    for (const HostTouch& touch : touches)
        for (GestureRecognizer* recognizer : touch.gestureRecognizers)
            if (recognizer->enabled && recognizer->kind == GestureRecognizer::kPinch)
                recognizer->enabled = false;
}

void RuvovVideoViewController::ViewDidDisappear(bool animated)
{
    // Lifts the pause that InitAndPlay requested, whichever way the movie ended.
    MoviePlayerViewController::ViewDidDisappear(animated);
    AppShellSetPause(GetShellHost(), false);
}

// Stop reaches Finish, which destroys m_AuxView and with it this object, so no member may be used
// after that call.
void CancelMovieView::TouchesEnded()
{
    MoviePlayerContext* context = m_Context;
    RemoveFromSuperview();
    if (context)
        context->Stop(); // frees this view
}

MoviePlayerContext::~MoviePlayerContext()
{
    if (m_MovieController)
        Finish();
    // The posted block captures this, so one that has not run yet must be cancelled before the
    // context goes away.
    if (m_StartBlock != 0)
        GetMainRunLoop().CancelDelayed(m_StartBlock);
    if (GetMoviePlayback().current == this)
        GetMoviePlayback().current = nullptr;
}

bool MoviePlayerContext::IsPlaying() { return GetMoviePlayback().playing; }
MoviePlayerContext* MoviePlayerContext::CurrentPlayingContext() { return GetMoviePlayback().current; }

// Only records the settings and schedules the start. The shared state is set at once, so IsPlaying
// is already true before the controller exists.
void MoviePlayerContext::InitAndPlay(const std::string& url, const ColorRGBAf& backgroundColor, int movieControlMode,
                                     int scalingMode, bool cancelOnTouch)
{
    GetMoviePlayback().playing = true;
    GetMoviePlayback().current = this;
    if (const ShellHost* host = GetShellHost(); host && host->PlayerFunctions().setPause)
        host->PlayerFunctions().setPause(2);
    m_MovieController.reset();
    m_MoviePlayer = nullptr;
    m_AuxView.reset();
    m_BackgroundColor = backgroundColor;
    m_MovieControlMode = movieControlMode;
    m_ScalingMode = scalingMode;
    m_CancelOnTouch = cancelOnTouch;
    // The URL is captured by value because the block runs after this call has returned. Clearing
    // m_StartBlock first keeps the destructor from cancelling a block that has already run.
    m_StartBlock = GetMainRunLoop().PostAfter(0, [this, url] {
        m_StartBlock = 0;
        ActuallyStartTheMovie(url);
    });
}

void MoviePlayerContext::ActuallyStartTheMovie(const std::string& url)
{
    HostViewController* root = MovieRootController();
    RuvovVideoViewController::Initialize();
    m_MovieController = std::make_unique<RuvovVideoViewController>(url);
    // Borrowed from the controller, so it is valid only as long as m_MovieController lives.
    m_MoviePlayer = m_MovieController->moviePlayer();
    m_MoviePlayer->backgroundColor = {m_BackgroundColor.r, m_BackgroundColor.g, m_BackgroundColor.b, m_BackgroundColor.a};
    m_MoviePlayer->controlStyle = m_MovieControlMode;
    m_MoviePlayer->scalingMode = m_ScalingMode;
    NotificationCenter& center = GetDefaultNotificationCenter();
    MoviePlayerController* player = m_MoviePlayer;
    // Playback ending and leaving full screen are handled alike. Comparing the note's object with
    // this player ignores notifications about other players.
    auto finished = [this, player](const Notification& note) {
        if (note.object == player)
            MoviePlayBackDidFinish();
    };
    center.AddObserver(this, kMoviePlayerPlaybackDidFinishNotification, finished);
    center.AddObserver(this, kMoviePlayerDidExitFullscreenNotification, finished);
    if (GetSystemVersionFlags().IsIOS60OrNewer)
        center.AddObserver(this, kAudioSessionRouteChangeNotification, [this](const Notification&) { AudioRouteChanged(); });
    GetHostWindow().PresentViewController(*m_MovieController);
    m_MoviePlayer->Play();
    // The cancel view takes the root view's bounds, and without a root view the movie simply has
    // no touch cancelling.
    if (m_CancelOnTouch && root && root->RootView())
    {
        HostView& window = *root->RootView();
        m_AuxView = std::make_unique<CancelMovieView>(window.BoundsRect(), this);
        window.AddSubview(*m_AuxView);
    }
}

void MoviePlayerContext::MoviePlayBackDidFinish()
{
    Finish();
    // The status bar returns to the Info.plist setting; a missing key counts as not hidden.
    GetHostWindow().SetApplicationStatusBarHidden(ReadInfoPlistBool("UIStatusBarHidden").value_or(false));
}

void MoviePlayerContext::AudioRouteChanged()
{
    // Asks the player to play again after a route change, as long as the movie has not been torn
    // down.
    if (m_MoviePlayer)
        m_MoviePlayer->Play();
}

// Mirrors the registrations in ActuallyStartTheMovie, including the version condition; an observer
// added there needs its removal here, as the callbacks capture this.
void MoviePlayerContext::StopObserving()
{
    NotificationCenter& center = GetDefaultNotificationCenter();
    center.RemoveObserver(this, kMoviePlayerPlaybackDidFinishNotification);
    center.RemoveObserver(this, kMoviePlayerDidExitFullscreenNotification);
    if (GetSystemVersionFlags().IsIOS60OrNewer)
        center.RemoveObserver(this, kAudioSessionRouteChangeNotification);
}

// Each teardown step checks that its object still exists, so a repeated call finds nothing left to
// release.
void MoviePlayerContext::Finish()
{
    // Another context may have become current since, and its claim must stay.
    if (GetMoviePlayback().current == this)
        GetMoviePlayback().current = nullptr;
    if (m_AuxView)
    {
        // The view is detached before it is destroyed, so that its parent is not left with a dead
        // child.
        m_AuxView->RemoveFromSuperview();
        m_AuxView.reset();
    }
    if (m_MoviePlayer)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        StopObserving();
    }
    if (m_MovieController)
    {
        HostWindow& window = GetHostWindow();
        // The window must let go of the controller before it is destroyed: it dismisses it if it
        // is the one presented, and otherwise just forgets it.
        if (window.PresentedViewController() == m_MovieController.get())
            window.DismissPresentedViewController();
        else
            window.Forget(m_MovieController.get());
        // The player belongs to the controller, so the pointer is cleared before its owner is
        // destroyed.
        m_MoviePlayer = nullptr;
        m_MovieController.reset();
    }
    GetMoviePlayback().playing = false;
}

void RuvovStopFullScreenMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}
