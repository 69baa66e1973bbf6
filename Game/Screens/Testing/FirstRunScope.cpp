/*
 * Sets up a first run for the lifetime of one object. The constructor remembers the old home,
 * switches to the given one, empties it, applies the device and installs a copied bundle; the
 * destructor body puts the home back before the members are destroyed.
 */
#include "Game/Screens/Testing/FirstRunScope.h"

#include <filesystem>

#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"

FirstRunScope::FirstRunScope(const std::string& home, const std::string& bundleSource, const std::string& bundleCopy)
    : m_PreviousHomePath(GetApplicationHomePath()), m_Restore(kFirstRunScreenWidth, kFirstRunScreenHeight),
      m_BundlePath(bundleCopy)
{
    SetApplicationHomePath(home);
    RegisterAllInternalCalls();
    ForgetPreviousRuns(home);
    UseFirstRunDevice(home, 0);
    // Follows the device set-up, with m_Restore already constructed before any of these changes.
    SetTargetFrameRate(-1);
    std::filesystem::copy(bundleSource, m_BundlePath, std::filesystem::copy_options::recursive);
    SetApplicationBundlePath(m_BundlePath);
}

FirstRunScope::~FirstRunScope() { SetApplicationHomePath(m_PreviousHomePath); }
