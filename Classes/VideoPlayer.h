#pragma once
// A movie player of the shell for native plug-ins: it plays a movie URL into
// a view, or frame by frame into a texture through a reader and
// CMVideoSampling, and tells its delegate when it is ready and when the
// movie played to its end. Frames follow the player's clock. Main thread.
//
// A second LoadVideo makes the new movie the player's current item (ready
// again once it loaded). An audio-route change resumes a paused player
// once, at its next texture fetch.
#include "Classes/CMVideoSampling.h"
#include "Platform/Application/Views/HostView.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MovieAssetReader.h"

#include <memory>
#include <string>

class VideoPlayerDelegate
{
public:
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;

protected:
    ~VideoPlayerDelegate() = default;
};

// A view that shows a player; it lets the player go when it goes.
class VideoPlayerView : public HostView
{
public:
    ~VideoPlayerView() override { m_Player = nullptr; }
    MediaPlayer* player() const { return m_Player; }
    void set_player(MediaPlayer* player) { m_Player = player; }

private:
    MediaPlayer* m_Player = nullptr;
};

struct VideoSize
{
    float width = 0, height = 0;
};

class VideoPlayer
{
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    static bool CanPlayToTexture(const std::string& url);
    // False for a text that is not a URL; the movie loads on the next turn of the main run loop.
    bool LoadVideo(const std::string& url);
    bool PlayToView(VideoPlayerView* view) { return Play(view); }
    bool PlayToTexture() { return Play(nullptr); }
    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind() { SeekToTimestamp(MediaTime::Zero()); }
    // Whole seconds: 2.6 seeks to 3.
    void SeekTo(float seconds) { SeekToTimestamp(MediaTime::FromSeconds(seconds, 1)); }
    void SeekToTimestamp(MediaTime time);
    // The texture of the frame due at the player's time (0 without a reader
    // or at the end of the frames); call once per rendered frame.
    std::uintptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);
    bool ReadyToPlay() const { return m_PlayerReady; }
    VideoSize videoSize() const { return m_VideoSize; }
    MediaTime duration() const { return m_Duration; }
    float DurationSeconds() const;
    void UnloadPlayer();

    VideoPlayerDelegate* delegate = nullptr; // not owned
    MediaPlayer* Player() const { return m_Player.get(); }
    MovieAssetReader* Reader() const { return m_Reader.get(); }

private:
    bool Play(VideoPlayerView* view);
    void PrepareAsset(const std::shared_ptr<MediaURLAsset>& asset, bool loaded, const std::string& error);
    void ObserveItemStatus(MediaPlayerItem& item);
    void ObserveCurrentItem(MediaPlayerItem* item);
    void TellReadyWhenBoth();
    void PrepareReader();
    void StopObservingItem();
    void CleanupCVTextureCache();
    void CleanupAssetReader();
    void CleanupPlayer();

    std::shared_ptr<MediaPlayerItem> m_PlayerItem;
    std::unique_ptr<MediaPlayer> m_Player;
    std::unique_ptr<MovieAssetReader> m_Reader;
    SampleBufferRef m_CMSampleBuffer;
    CMVideoSampling m_VideoSampling;
    MediaTime m_Duration, m_CurTime, m_CurFrameTimestamp, m_LastFrameTimestamp;
    VideoSize m_VideoSize;
    bool m_PlayerReady = false, m_AssetReady = false, m_ItemReady = false;
    bool m_RouteChanged = false;     // an audio route change this player heard and has not acted on
    std::shared_ptr<bool> m_Alive;   // for loads still queued when the player goes
};

// "[category]Error: description", then the reason on its own line when there is one.
void VideoPlayerReportError(const std::string& description, const std::string& reason, const char* category);
