#pragma once
// The status bar the bundle's Info.plist asks for ("UIStatusBarHidden",
// "UIStatusBarStyle"), read on the first question and kept while the
// platform runs.
#include <mutex>

class StatusBarPreferences
{
public:
    // Hidden unless the key says otherwise.
    bool Hidden();
    // 1 (light content) for the black styles, else 0.
    int Style();

private:
    void Read();
    std::once_flag m_ReadOnce;
    bool m_Hidden = true;
    int m_Style = 0;
};

StatusBarPreferences& GetStatusBarPreferences();
