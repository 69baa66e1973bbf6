#pragma once
// The host's full-screen movie player: a view controller holding a player
// of one movie URL, with a background colour, a control style and a scaling
// mode. Playback ends with kMoviePlayerPlaybackDidFinishNotification (object:
// the player) when the movie played to its end or when it cannot be played
// (on the next turn of the main run loop after Play); leaving full screen posts kMoviePlayerDidExitFullscreenNotification.
// The player's view carries the gesture recognizers of its controls. Main
// thread only.
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/Media/MediaPlayer.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kMoviePlayerPlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinish";
inline constexpr const char* kMoviePlayerDidExitFullscreenNotification = "MoviePlayerDidExitFullscreen";

struct GestureRecognizer
{
    enum Kind
    {
        kTap,
        kPinch,
        kPan
    };
    Kind kind = kTap;
    bool enabled = true;
};

// A touch as views receive it: the recognizers of the views under it.
struct HostTouch
{
    std::vector<GestureRecognizer*> gestureRecognizers;
};

class MoviePlayerController
{
public:
    explicit MoviePlayerController(const std::string& url);
    ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    struct Color
    {
        float r = 0, g = 0, b = 0, a = 1;
    };
    Color backgroundColor;
    int controlStyle = 0;
    int scalingMode = 0;

    void Play();
    void Pause();
    // Back to the start, paused.
    void Stop();
    bool IsPlaying() const { return m_Player && m_Player->Rate() != 0.0f; }
    // The viewer leaves full screen.
    void ExitFullscreen();
    const std::string& URL() const { return m_URL; }
    // The controls' recognizers: a tap that shows them, a pinch that zooms.
    std::vector<GestureRecognizer>& GestureRecognizers() { return m_Recognizers; }

private:
    void Finish();

    std::string m_URL;
    std::unique_ptr<MediaPlayer> m_Player;
    std::vector<GestureRecognizer> m_Recognizers{{GestureRecognizer::kTap}, {GestureRecognizer::kPinch}};
    int m_FailBlock = 0;
};

// The controller presented over the application; its player is made with it.
class MoviePlayerViewController : public HostViewController
{
public:
    explicit MoviePlayerViewController(const std::string& url) : m_Player(url) {}
    MoviePlayerController* moviePlayer() { return &m_Player; }
    uint32_t SupportedInterfaceOrientations() const override { return 2; }

private:
    MoviePlayerController m_Player;
};
