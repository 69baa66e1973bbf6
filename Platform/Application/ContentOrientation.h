#pragma once
// The content orientation the view shows: 1 Portrait, 2 PortraitUpsideDown,
// 3 LandscapeLeft, 4 LandscapeRight (5 AutoRotation is a request, not a
// shown orientation). Portrait at start. Main thread.
int RuvovCurrentOrientation();
void SetRuvovCurrentOrientation(int orientation);

// The shown orientation; owned by the platform's services.
struct ContentOrientationState
{
    int orientation = 1;
};
// The platform services' one (see PlatformServices.h).
ContentOrientationState& GetContentOrientationState();
