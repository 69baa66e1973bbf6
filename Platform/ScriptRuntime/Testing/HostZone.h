#pragma once
// Test support: the host's time zone set for a scope and restored after it,
// so local dates read the same on every machine.
#include <cstdlib>
#include <ctime>
#include <string>

// Runs a body with the host zone set to tz, restoring the previous one.
class HostZone
{
public:
    explicit HostZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_Old = old, m_Had = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~HostZone()
    {
        if (m_Had)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_Old;
    bool m_Had = false;
};
