/*
 * Works out the playback position on demand instead of advancing it with a timer: a base position
 * plus the clock time since the last rate change or seek, multiplied by the rate. Changing the
 * rate or seeking stores a new base and then schedules one delayed main-loop block for the item's
 * end. That block captures the player, so destroying the player or replacing its item cancels it.
 */
#include "Platform/Media/MediaPlayer.h"

#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/TimeSinceStartup.h"

#include <algorithm>

std::shared_ptr<MediaURLAsset> MakeMediaURLAsset(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    // A text such as "://x", with nothing before the separator, is refused too.
    if (scheme == std::string::npos || scheme == 0)
        return nullptr;
    auto asset = std::make_shared<MediaURLAsset>();
    asset->url = url;
    asset->fileURL = url.compare(0, 7, "file://") == 0;
    return asset;
}

bool LoadMediaURLAsset(MediaURLAsset& asset, std::string& error)
{
    if (!asset.fileURL || asset.movie)
        return true;
    asset.movie = MovieAsset::Open(asset.url.substr(7), error);
    return asset.movie != nullptr;
}

MediaPlayer::MediaPlayer(std::shared_ptr<MediaPlayerItem> item) : m_Item(std::move(item)) {}

MediaPlayer::~MediaPlayer() { CancelEnd(); }

void MediaPlayer::ReplaceCurrentItem(std::shared_ptr<MediaPlayerItem> item)
{
    CancelEnd();
    m_Item = std::move(item);
    m_Rate = 0.0f;
    m_BaseSeconds = 0;
    if (currentItemChanged)
        currentItemChanged(m_Item.get());
}

double MediaPlayer::CurrentSeconds() const
{
    if (!m_Item)
        return 0;
    const double moved = m_Rate != 0.0f ? (GetTimeSinceStartup() - m_RateSetAt) * double(m_Rate) : 0.0;
    return ClampToItem(m_BaseSeconds + moved);
}

double MediaPlayer::ClampToItem(double seconds) const
{
    const MediaTime duration = m_Item ? m_Item->Duration() : MediaTime::Zero();
    // A stream's duration is not valid, so only the lower bound applies; with no item, everything
    // clamps to 0.
    return std::max(0.0, duration.valid ? std::min(seconds, duration.Seconds()) : seconds);
}

MediaTime MediaPlayer::CurrentTime() const { return MediaTime::FromSeconds(CurrentSeconds(), kMovieTimescale); }

void MediaPlayer::SetRate(float rate)
{
    // Must come before m_Rate changes, because the time already played counts at the old rate.
    m_BaseSeconds = CurrentSeconds();
    m_RateSetAt = GetTimeSinceStartup();
    m_Rate = rate;
    ScheduleEnd();
}

void MediaPlayer::Seek(MediaTime time)
{
    m_BaseSeconds = ClampToItem(time.Seconds());
    m_RateSetAt = GetTimeSinceStartup();
    ScheduleEnd();
}

void MediaPlayer::ScheduleEnd()
{
    CancelEnd();
    if (!m_Item || m_Rate <= 0.0f || !m_Item->Duration().valid)
        return;
    // Clock seconds, not movie seconds: a 10 s item at 4 s with rate 2 ends in 3 s.
    const double left = (m_Item->Duration().Seconds() - m_BaseSeconds) / double(m_Rate);
    m_EndBlock = GetMainRunLoop().PostAfter(std::max(0.0, left), [this] {
        m_EndBlock = 0;
        ReachEnd();
    });
}

void MediaPlayer::CancelEnd()
{
    if (m_EndBlock != 0)
        GetMainRunLoop().CancelDelayed(m_EndBlock);
    m_EndBlock = 0;
}

void MediaPlayer::ReachEnd()
{
    m_BaseSeconds = m_Item->Duration().Seconds();
    m_Rate = 0.0f;
    GetDefaultNotificationCenter().Post(kPlayerItemDidPlayToEndNotification, m_Item.get());
}
