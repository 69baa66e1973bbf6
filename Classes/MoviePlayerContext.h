#pragma once
// The full-screen movie: one movie URL played in the host's movie player
// controller presented over the game, with the engine paused meanwhile and,
// on request, a clear view over the window that stops the movie when a
// touch on it ends. One movie at a time; the caller keeps the context alive
// until it finished. Main thread only.
#include "Platform/Media/MoviePlayerController.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <memory>
#include <string>

class MoviePlayerContext;

// Whether a movie plays and whose it is; the shell's services hold the one
// the movie classes use.
struct MoviePlayback
{
    bool playing = false;
    MoviePlayerContext* current = nullptr;
    bool videoControllerInitialized = false; // the presented controller takes the shell's orientations
};
MoviePlayback& GetMoviePlayback();

// The presented controller: it follows the game's orientations and the
// engine view's rotations, and pinches cannot zoom the movie. The engine
// runs again once its view has gone.
class RuvovVideoViewController : public MoviePlayerViewController
{
public:
    using MoviePlayerViewController::MoviePlayerViewController;
    // Once per process: the controller takes the shell's orientations.
    static void Initialize();
    uint32_t SupportedInterfaceOrientations() const override;
    void WillRotateToInterfaceOrientation(int to, double duration) override;
    void DidRotateFromInterfaceOrientation(int from) override;
    void TouchesBegan(const std::vector<HostTouch>& touches);
    void ViewDidDisappear(bool animated) override;
};

class CancelMovieView : public HostView
{
public:
    CancelMovieView(const ViewRect& frame, MoviePlayerContext* context) : HostView(frame), m_Context(context) {}
    void TouchesEnded();

private:
    MoviePlayerContext* m_Context; // not owned
};

class MoviePlayerContext
{
public:
    MoviePlayerContext() = default;
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    // Pauses the engine and presents the movie on the next run-loop turn.
    void InitAndPlay(const std::string& url, const ColorRGBAf& backgroundColor, int movieControlMode, int scalingMode,
                     bool cancelOnTouch);
    void Stop() { Finish(); }
    void Finish();

    static bool IsPlaying();
    static MoviePlayerContext* CurrentPlayingContext();

    MoviePlayerController* moviePlayer() const { return m_MoviePlayer; }
    RuvovVideoViewController* movieController() const { return m_MovieController.get(); }
    CancelMovieView* auxView() const { return m_AuxView.get(); }

private:
    void ActuallyStartTheMovie(const std::string& url);
    void MoviePlayBackDidFinish();
    void AudioRouteChanged();
    void StopObserving();

    MoviePlayerController* m_MoviePlayer = nullptr;
    std::unique_ptr<RuvovVideoViewController> m_MovieController;
    std::unique_ptr<CancelMovieView> m_AuxView;
    int m_MovieControlMode = 0;
    ColorRGBAf m_BackgroundColor;
    int m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    int m_StartBlock = 0;
};

// Stops the movie that plays, if any.
void RuvovStopFullScreenMovie();
