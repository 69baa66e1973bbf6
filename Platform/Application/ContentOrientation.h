#pragma once
// The content orientation the view shows: 1 Portrait, 2 PortraitUpsideDown,
// 3 LandscapeLeft, 4 LandscapeRight (5 AutoRotation is a request, not a
// shown orientation). Portrait at start. Main thread.
int RuvovCurrentOrientation();
void SetRuvovCurrentOrientation(int orientation);
