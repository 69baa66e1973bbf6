#include "Platform/Application/NotificationCenter.h"

#include <algorithm>

void NotificationCenter::AddObserver(const void* observer, const std::string& name, Callback callback)
{
    m_Entries.push_back({observer, name, std::move(callback)});
}

void NotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    std::erase_if(m_Entries, [&](const Entry& entry) {
        return entry.observer == observer && (name.empty() || entry.name == name);
    });
}

void NotificationCenter::Post(const std::string& name, const void* object, std::any userInfo)
{
    const Notification notification{name, object, std::move(userInfo)};
    // A copy: observers may subscribe or leave while being told.
    std::vector<Callback> callbacks;
    for (const Entry& entry : m_Entries)
        if (entry.name == name)
            callbacks.push_back(entry.callback);
    for (const Callback& callback : callbacks)
        callback(notification);
}

size_t NotificationCenter::GetObserverCount(const std::string& name) const
{
    return size_t(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.name == name; }));
}
