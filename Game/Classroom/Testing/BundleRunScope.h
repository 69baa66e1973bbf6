#pragma once
// Test support for fixtures that play a built bundle in the player loop: what
// such a run changes of the process (the bundle path, the device profile's
// screen, the internet status it leaves) is put back when the scope ends.
#include "Platform/Application/DeviceProfile.h"

#include <string>

class BundleRunScope
{
public:
    // Uses the SDK's native stand-ins and a screen of the size given.
    BundleRunScope(int screenWidth, int screenHeight);
    ~BundleRunScope();
    BundleRunScope(const BundleRunScope&) = delete;
    BundleRunScope& operator=(const BundleRunScope&) = delete;

    // The saved profile with another screen size.
    void UseScreen(int width, int height);

private:
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
};
