/*
 * Both questions share one once flag, so whichever comes first reads both values, and a later
 * change to Info.plist or to the bundle path is not seen.
 */
#include "Platform/Application/StatusBarPreferences.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/Views/ViewControllers.h"

void StatusBarPreferences::Read()
{
    m_Hidden = PrefersStatusBarHidden(ReadInfoPlistBool("UIStatusBarHidden"));
    m_Style = PreferredStatusBarStyle(ReadInfoPlistString("UIStatusBarStyle").value_or(""));
}

bool StatusBarPreferences::Hidden()
{
    std::call_once(m_ReadOnce, [this] { Read(); });
    return m_Hidden;
}

int StatusBarPreferences::Style()
{
    std::call_once(m_ReadOnce, [this] { Read(); });
    return m_Style;
}
