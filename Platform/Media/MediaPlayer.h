#pragma once
// The host's movie player: an item plays one opened movie; the player plays
// its current item at a rate on the time since start-up (the player's
// settable clock), so runs repeat. Reaching the end pauses it and posts
// kPlayerItemDidPlayToEndNotification (object: the item) on the default
// notification centre, from the main run loop. Main thread only.
#include "Platform/Media/MovieAsset.h"

#include <functional>
#include <string>
#include <memory>

inline constexpr const char* kPlayerItemDidPlayToEndNotification = "PlayerItemDidPlayToEndTime";
// Posted by the audio session when the output route changes (headphones).
inline constexpr const char* kAudioSessionRouteChangeNotification = "AudioSessionRouteChange";

// A movie by URL: "file://PATH" names a movie folder; any other URL with a
// scheme is a stream, which plays without video and without an end (this
// host fetches no streams).
struct MediaURLAsset
{
    std::string url;
    bool fileURL = false;
    std::shared_ptr<const MovieAsset> movie; // a file URL's, once loaded
};
// Null for a text that is not a URL.
std::shared_ptr<MediaURLAsset> MakeMediaURLAsset(const std::string& url);
// Loads a file URL's movie; false with one line of reason when the folder is not a playable movie.
bool LoadMediaURLAsset(MediaURLAsset& asset, std::string& error);

class MediaPlayerItem
{
public:
    enum Status
    {
        kStatusUnknown = 0,
        kStatusReadyToPlay = 1,
        kStatusFailed = 2
    };
    explicit MediaPlayerItem(std::shared_ptr<const MediaURLAsset> asset) : m_Asset(std::move(asset)) {}

    const std::shared_ptr<const MediaURLAsset>& Asset() const { return m_Asset; }
    // Ready at once: the asset was loaded whole.
    Status GetStatus() const { return kStatusReadyToPlay; }
    // A stream's is indefinite.
    MediaTime Duration() const { return m_Asset->movie ? m_Asset->movie->Duration() : MediaTime::Indefinite(); }
    float audioVolume = 1.0f; // the item's audio mix (movies here have no sound)

private:
    std::shared_ptr<const MediaURLAsset> m_Asset;
};

class MediaPlayer
{
public:
    explicit MediaPlayer(std::shared_ptr<MediaPlayerItem> item);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    MediaPlayerItem* CurrentItem() const { return m_Item.get(); }
    // The new item starts paused at zero; currentItemChanged is told.
    void ReplaceCurrentItem(std::shared_ptr<MediaPlayerItem> item);
    std::function<void(MediaPlayerItem*)> currentItemChanged;

    float Rate() const { return m_Rate; }
    void SetRate(float rate);
    void Play() { SetRate(1.0f); }
    void Pause() { SetRate(0.0f); }
    // Where playback is, within [0, duration].
    MediaTime CurrentTime() const;
    void Seek(MediaTime time);
    bool allowsExternalPlayback = true;

private:
    double CurrentSeconds() const;
    double ClampToItem(double seconds) const;
    void ScheduleEnd();
    void CancelEnd();
    void ReachEnd();

    std::shared_ptr<MediaPlayerItem> m_Item;
    float m_Rate = 0.0f;
    double m_BaseSeconds = 0;  // position when the rate was last set
    double m_RateSetAt = 0;    // clock time then
    int m_EndBlock = 0;        // the delayed block that ends playback
};
