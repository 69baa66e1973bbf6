#pragma once
// Test support for fixtures that play the default bundle's first run in the
// player's own loop: the home given made the application's, a fresh install
// there on the first-run device (offline), the game's internal calls with the
// SDK's native stand-ins, the player's own frame rate, and a copy of the
// bundle made the application's bundle. What the runs change of the process
// (the home and bundle paths, the device profile, the internet status) is put
// back when the scope ends, so that scopes nest.
#include <string>

#include "Game/Classroom/Testing/BundleRunScope.h"

class FirstRunScope
{
public:
    // Copies bundleSource to bundleCopy, which must not exist yet.
    FirstRunScope(const std::string& home, const std::string& bundleSource, const std::string& bundleCopy);
    ~FirstRunScope();
    FirstRunScope(const FirstRunScope&) = delete;
    FirstRunScope& operator=(const FirstRunScope&) = delete;

    const std::string& BundlePath() const { return m_BundlePath; }

private:
    std::string m_PreviousHomePath;
    BundleRunScope m_Restore;
    std::string m_BundlePath;
};
