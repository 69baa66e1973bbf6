/*
 * Saves the bundle path and device profile in the member initialisers, before the constructor body
 * changes the screen, and writes both back in the destructor.
 */
#include "Game/Classroom/Testing/BundleRunScope.h"

#include "Game/Screens/InternetVerifier.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

BundleRunScope::BundleRunScope(int screenWidth, int screenHeight)
    : m_PreviousBundlePath(GetApplicationBundlePath()), m_SavedProfile(GetDeviceProfile())
{
    UseZoltNativeFakesInPlayerRuns();
    UseScreen(screenWidth, screenHeight);
}

BundleRunScope::~BundleRunScope()
{
    SetApplicationBundlePath(m_PreviousBundlePath);
    SetDeviceProfile(m_SavedProfile);
    // Set to OFF whatever it was before; this status is not saved.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
}

void BundleRunScope::UseScreen(int width, int height)
{
    // Starts from the saved profile, so repeated calls do not build on each other.
    DeviceProfile profile = m_SavedProfile;
    profile.screenWidth = width;
    profile.screenHeight = height;
    SetDeviceProfile(profile);
}
