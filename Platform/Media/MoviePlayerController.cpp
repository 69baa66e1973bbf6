/*
 * Wraps a MediaPlayer for one URL and turns its item's end notification into the controller's own
 * finish notification. When the URL cannot be parsed or loaded there is no player, and Play queues
 * the finish notification on the main run loop instead.
 */
#include "Platform/Media/MoviePlayerController.h"

#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"

MoviePlayerController::MoviePlayerController(const std::string& url) : m_URL(url)
{
    std::shared_ptr<MediaURLAsset> asset = MakeMediaURLAsset(url);
    std::string error;
    if (asset && LoadMediaURLAsset(*asset, error))
        m_Player = std::make_unique<MediaPlayer>(std::make_shared<MediaPlayerItem>(asset));
    if (m_Player)
        GetDefaultNotificationCenter().AddObserver(this, kPlayerItemDidPlayToEndNotification, [this](const Notification& note) {
            // The notification name is shared by all players, so ends of other items are filtered
            // out here.
            if (note.object == m_Player->CurrentItem())
                Finish();
        });
}

MoviePlayerController::~MoviePlayerController()
{
    // The observer and the delayed block both capture this, so neither may outlive the controller.
    GetDefaultNotificationCenter().RemoveObserver(this);
    if (m_FailBlock != 0)
        GetMainRunLoop().CancelDelayed(m_FailBlock);
}

void MoviePlayerController::Play()
{
    if (m_Player)
    {
        m_Player->Play();
        return;
    }
    // A movie that cannot be played ends as a finished one does.
    if (m_FailBlock == 0)
        m_FailBlock = GetMainRunLoop().PostAfter(0, [this] {
            // Cleared before Finish so that a Play called by an observer can queue another block.
            m_FailBlock = 0;
            Finish();
        });
}

void MoviePlayerController::Pause()
{
    if (m_Player)
        m_Player->Pause();
}

void MoviePlayerController::Stop()
{
    if (m_Player)
    {
        m_Player->Pause();
        // With the rate at 0, seeking schedules no end block.
        m_Player->Seek(MediaTime::Zero());
    }
}

void MoviePlayerController::ExitFullscreen()
{
    GetDefaultNotificationCenter().Post(kMoviePlayerDidExitFullscreenNotification, this);
}

void MoviePlayerController::Finish() { GetDefaultNotificationCenter().Post(kMoviePlayerPlaybackDidFinishNotification, this); }
