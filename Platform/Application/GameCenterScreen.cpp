/*
 * Close only tells the delegate; taking the screen off the window is Dismiss's job.
 */
#include "Platform/Application/GameCenterScreen.h"

void GameCenterScreen::Close()
{
    if (didFinish)
        didFinish(*this);
}

void GameCenterScreen::Dismiss()
{
    HostWindow& window = GetHostWindow();
    if (window.PresentedViewController() == this)
        window.DismissPresentedViewController();
}
