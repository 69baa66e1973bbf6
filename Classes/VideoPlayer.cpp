/*
 * Loads a movie, reports when it can play, and hands out its frames as textures timed by the
 * player's clock. A load is queued on the main run loop, then builds an item and, the first time,
 * the player around it. Playback is refused until both the item's status and its place as current
 * item are confirmed. Playing without a view also starts a reader, from which the texture fetch
 * pulls samples until it has caught up with the clock. Unloading returns the object to a state
 * from which it can load again.
 */
#include "Classes/VideoPlayer.h"

#include "Classes/AppShell.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Runtime/Base/Log.h"

void VideoPlayerReportError(const std::string& description, const std::string& reason, const char* category)
{
    LogPrintf("[%s]Error: %s\n", category, description.c_str());
    if (!reason.empty())
        LogPrintf("%s\n", reason.c_str());
}

VideoPlayer::VideoPlayer() : m_Alive(std::make_shared<bool>(true)) {}

VideoPlayer::~VideoPlayer()
{
    UnloadPlayer();
    *m_Alive = false;
}

// A text shorter than the prefix compares unequal, so it gives false. The match is case-sensitive.
bool VideoPlayer::CanPlayToTexture(const std::string& url) { return url.compare(0, 7, "file://") == 0; }

bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::shared_ptr<MediaURLAsset> asset = MakeMediaURLAsset(url);
    if (!asset)
        return false;
    // The lambda holds its own reference to the flag, which therefore outlives the player; it must
    // be tested before any member is used. A true result from LoadVideo means only that the load
    // was queued, since a failure to load shows up later, in the log.
    GetMainRunLoop().Post([this, alive = m_Alive, asset] {
        if (!*alive)
            return;
        std::string error;
        const bool loaded = LoadMediaURLAsset(*asset, error);
        PrepareAsset(asset, loaded, error);
    });
    return true;
}

void VideoPlayer::PrepareAsset(const std::shared_ptr<MediaURLAsset>& asset, bool loaded, const std::string& error)
{
    // A failed load returns before anything is torn down, so the movie already in the player stays
    // usable.
    if (!loaded)
    {
        VideoPlayerReportError(error, "", "prepareAsset");
        return;
    }
    // The old observer captured the old item's raw pointer, so it has to go before that item is
    // replaced.
    StopObservingItem();
    // The reader and the flags belonged to the item that goes.
    CleanupCVTextureCache();
    CleanupAssetReader();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
    m_PlayerItem = std::make_shared<MediaPlayerItem>(asset);
    MediaPlayerItem* item = m_PlayerItem.get();
    GetDefaultNotificationCenter().AddObserver(this, kPlayerItemDidPlayToEndNotification, [this, item](const Notification& note) {
        // The notification center is shared, so the end of some other player's item is filtered
        // out here.
        if (note.object == item && delegate)
            delegate->OnPlayerDidFinishPlayingVideo();
    });
    ObserveItemStatus(*item); // the initial value
    if (!m_Player)
    {
        m_Player = std::make_unique<MediaPlayer>(m_PlayerItem);
        m_Player->currentItemChanged = [this](MediaPlayerItem* current) { ObserveCurrentItem(current); };
        // The callback was attached after the player was built with its item, so the first item is
        // announced by hand. For later movies m_ItemReady is set only through the callback.
        ObserveCurrentItem(m_Player->CurrentItem());
        m_Player->allowsExternalPlayback = false;
        if (GetSystemVersionFlags().IsIOS60OrNewer)
            GetDefaultNotificationCenter().AddObserver(this, kAudioSessionRouteChangeNotification,
                                                       [this](const Notification&) { m_RouteChanged = true; });
    }
    else
        m_Player->ReplaceCurrentItem(m_PlayerItem);
}

void VideoPlayer::ObserveCurrentItem(MediaPlayerItem* item)
{
    if (!item)
        return;
    m_ItemReady = true;
    TellReadyWhenBoth();
}

void VideoPlayer::ObserveItemStatus(MediaPlayerItem& item)
{
    if (item.GetStatus() == MediaPlayerItem::kStatusFailed)
    {
        VideoPlayerReportError("the item failed", "", "prepareAsset");
        return;
    }
    if (item.GetStatus() != MediaPlayerItem::kStatusReadyToPlay)
        return;
    if (const std::shared_ptr<const MovieAsset>& movie = item.Asset()->movie)
        m_VideoSize = {float(movie->Description().width), float(movie->Description().height)};
    // Set before readiness is announced, because PrepareReader uses the duration as the end of its
    // range.
    m_Duration = item.Duration();
    m_AssetReady = true;
    TellReadyWhenBoth();
}

// The two conditions can arrive in either order, and whichever comes second triggers the call.
// m_PlayerReady also keeps it to one announcement per load; it is set before the delegate runs, so
// Play called from inside OnPlayerReady is accepted.
void VideoPlayer::TellReadyWhenBoth()
{
    if (!m_ItemReady || !m_AssetReady || m_PlayerReady)
        return;
    m_PlayerReady = true;
    if (delegate)
        delegate->OnPlayerReady();
}

bool VideoPlayer::Play(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    if (view)
        view->set_player(m_Player.get());
    else
        PrepareReader();
    m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime::Zero();
    m_Player->Play();
    return true;
}

// m_PlayerReady becomes true only while a player exists, which is why m_Player is used here
// without a null check. While a second movie loads, the flag is false and this answers false.
bool VideoPlayer::IsPlaying() const { return m_PlayerReady && m_Player->Rate() != 0.0f; }

void VideoPlayer::Pause()
{
    if (m_PlayerReady && m_Player->Rate() != 0.0f)
        m_Player->Pause();
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Player->Rate() == 0.0f)
        m_Player->Play();
}

void VideoPlayer::SeekToTimestamp(MediaTime time)
{
    if (m_Player)
        m_Player->Seek(time);
    // With both stamps equal, no frame counts as new until the reader delivers one later than the
    // seek time.
    m_LastFrameTimestamp = m_CurFrameTimestamp = time;
}

bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    // The volume belongs to the item, so it does not carry over to the next movie.
    m_PlayerItem->audioVolume = volume;
    return true;
}

float VideoPlayer::DurationSeconds() const { return m_Duration.valid ? float(m_Duration.Seconds()) : 0.0f; }

void VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return;
    // Each start gets a fresh reader that begins at time zero, so an earlier one is cancelled
    // first.
    CleanupAssetReader();
    const std::shared_ptr<const MediaURLAsset>& asset = m_PlayerItem->Asset();
    if (!asset->fileURL || !asset->movie)
    {
        VideoPlayerReportError("non-file url. no video to texture.", "", "prepareReader");
        return;
    }
    m_Reader = std::make_unique<MovieAssetReader>(asset->movie, MediaTime::Zero(), m_Duration);
    if (m_Reader->StartReading())
    {
        CleanupCVTextureCache();
        CMVideoSamplingInit(m_VideoSampling);
    }
    else
        VideoPlayerReportError(m_Reader->Error(), "", "prepareReader");
}

std::uintptr_t VideoPlayer::CurFrameTexture()
{
    if (!m_Reader)
        return 0;
    std::uintptr_t texture = CMVideoSamplingCurrentTexture(m_VideoSampling);
    const MediaTime now = m_Player ? m_Player->CurrentTime() : MediaTime::Zero();
    if (m_Player && m_RouteChanged && m_Player->Rate() == 0.0f)
    {
        m_RouteChanged = false;
        m_Player->SetRate(1.0f);
    }
    // While the clock stands still, as in a pause, the last texture is returned and no sample is
    // consumed.
    if (now == m_CurTime)
        return texture;
    if (m_Reader->GetStatus() == MovieAssetReader::kReading)
    {
        m_CurTime = now;
        // Skip every frame whose time has passed; keep the first not yet due.
        while (m_Reader->GetStatus() == MovieAssetReader::kReading && m_CurFrameTimestamp <= m_CurTime)
        {
            // With frames at 0, 0.04 and 0.08 s and the clock at 0.05, the loop reads all three
            // and stops at 0.08, which is then shown. At 0.06 that frame is still ahead, so
            // nothing is read and the texture stays.
            m_CMSampleBuffer = m_Reader->CopyNextSampleBuffer();
            if (!m_CMSampleBuffer)
            {
                if (m_Reader->GetStatus() == MovieAssetReader::kFailed)
                    VideoPlayerReportError(m_Reader->Error(), "", "curFrameTexture");
                CleanupCVTextureCache();
                return 0;
            }
            m_CurFrameTimestamp = m_CMSampleBuffer->presentationTime;
        }
    }
    // Skipped frames never reach this point, so only the last one read is turned into a texture.
    // The stamp comparison keeps the same frame from being taken twice.
    if (m_LastFrameTimestamp < m_CurFrameTimestamp && m_CMSampleBuffer)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        int width = 0, height = 0;
        texture = CMVideoSamplingTakeFrame(m_VideoSampling, *m_CMSampleBuffer, width, height);
        // The size of the decoded frame replaces the one taken from the movie's description.
        m_VideoSize = {float(width), float(height)};
    }
    return texture;
}

void VideoPlayer::StopObservingItem()
{
    GetDefaultNotificationCenter().RemoveObserver(this, kPlayerItemDidPlayToEndNotification);
}

void VideoPlayer::CleanupCVTextureCache()
{
    m_CMSampleBuffer.reset();
    CMVideoSamplingRelease(m_VideoSampling);
}

void VideoPlayer::CleanupAssetReader()
{
    if (m_Reader)
        m_Reader->CancelReading();
    m_Reader.reset();
}

void VideoPlayer::CleanupPlayer()
{
    if (m_Player)
    {
        GetDefaultNotificationCenter().RemoveObserver(this, kAudioSessionRouteChangeNotification);
        // The callback captures this object, so it is detached before the player is paused and
        // destroyed.
        m_Player->currentItemChanged = nullptr;
        m_Player->Pause();
        m_Player.reset();
    }
    if (m_PlayerItem)
    {
        StopObservingItem();
        m_PlayerItem.reset();
    }
}

// Also run by the destructor. The reader and player steps check for null, so it works with nothing
// loaded. The flags are cleared too, since a ready flag without a player would let Play use a null
// pointer.
void VideoPlayer::UnloadPlayer()
{
    CleanupCVTextureCache();
    CleanupAssetReader();
    CleanupPlayer();
    m_VideoSize = {};
    m_CurTime = m_Duration = m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime::Zero();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}
