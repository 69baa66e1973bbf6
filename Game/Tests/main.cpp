// The game's tests play on a sixteenth of the phone's pixels (384 x 512),
// at its shape, unless a test sets a screen of its own (the frame and
// screen-fitting tests do): what the other tests check does not depend on
// the pixels, and the software rasteriser's fill is most of what a played
// frame costs.
#include <gtest/gtest.h>

#include "Platform/Application/DeviceProfile.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    DeviceProfile profile = GetDeviceProfile();
    profile.screenWidth /= 4;
    profile.screenHeight /= 4;
    SetDeviceProfile(profile);
    return RUN_ALL_TESTS();
}
