#pragma once
// The default notification centre: observers subscribe to a name and are
// called synchronously, in subscription order, inside Post, on the posting
// (main) thread. An observer is identified by an opaque pointer so it can
// unsubscribe from every name it follows.
#include <any>
#include <functional>
#include <string>
#include <vector>

struct Notification
{
    std::string name;
    const void* object = nullptr; // the poster
    std::any userInfo;            // empty when the name carries none
};

class NotificationCenter
{
public:
    using Callback = std::function<void(const Notification&)>;

    void AddObserver(const void* observer, const std::string& name, Callback callback);
    // Every subscription of the observer to the name; all names when empty.
    void RemoveObserver(const void* observer, const std::string& name = {});
    void Post(const std::string& name, const void* object, std::any userInfo = {});
    size_t GetObserverCount(const std::string& name) const;
    void Clear() { m_Entries.clear(); }

private:
    struct Entry
    {
        const void* observer;
        std::string name;
        Callback callback;
    };
    std::vector<Entry> m_Entries;
};

// The default centre, one of the platform's services (PlatformServices.h).
NotificationCenter& GetDefaultNotificationCenter();
