/*
 * Sets a frame as a size and a centre: {80, 700, 768, 90} is centred at (464, 745).
 */
#include "Sdk/Vendors/AdNetworkBannerView.h"

void AdNetworkBannerView::SetFrame(const ViewRect& frame)
{
    SetBounds({frame.width, frame.height});
    SetCenter(frame.x + frame.width / 2, frame.y + frame.height / 2);
}
