#pragma once
// The SDK's HTTP client protocol and its listener. Bodies are bytes held in
// a string.
#include <memory>
#include <optional>
#include <string>

class IZOLTConnectorDelegate
{
public:
    virtual ~IZOLTConnectorDelegate() = default;
    virtual void downloadFailed() {}
    // None: the transfer ended without a body (after a failed status).
    virtual void downloadComplete(const std::optional<std::string>&) {}
};

// The status of a connector's last transfer.
enum ZOLTConnectorStatus : int
{
    kZoltConnectorIdle = 0,
    kZoltConnectorNoInternet = 1,
    kZoltConnectorNotCreated = 2,
    kZoltConnectorReceiving = 3,
    kZoltConnectorFailed = 4,
    kZoltConnectorFinished = 5,
};

class ZOLTConnector
{
public:
    virtual ~ZOLTConnector() = default;
    // Asynchronous; the callbacks arrive on the calling thread when it pumps
    // its URL connections. False when it did not start.
    virtual bool startDownload(const std::string& pathOrURL, std::shared_ptr<IZOLTConnectorDelegate> delegate) = 0;
    // Blocks the calling (worker) thread; the body, or none.
    virtual std::optional<std::string> startSyncDownload(const std::string& url) = 0;
    virtual int getDownloadPercentage() const = 0;
    virtual int status() const = 0;
    virtual void setStatus(int status) = 0;
};
