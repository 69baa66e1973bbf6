#pragma once
// The SDK's HTTP client over the shell's URL connections: one download at a
// time, asynchronous with a delegate or synchronous on a worker thread,
// relative paths resolved against a base domain, the body kept in memory.
// Requests ignore cached data and time out after 60 s. A status other than
// 200 reports downloadFailed at once and, when the transfer ends,
// downloadComplete with none. The delegate is not owned: its owner holds the
// connector, so a delegate that goes ends the transfer with the connector.
#include "Classes/Ruvov/URLConnection.h"
#include "Sdk/ZoltkitCore/ZOLTConnector.h"

#include <cstdint>
#include <memory>

class ZOLTHttpConnector : public ZOLTConnector, public URLConnectionDelegate
{
public:
    static constexpr double kTimeoutSeconds = 60.0;

    // Empty or none: no domain; else kept with a trailing "/".
    explicit ZOLTHttpConnector(const std::optional<std::string>& domain = std::nullopt);
    ~ZOLTHttpConnector() override;

    // Whether the internet is reachable now.
    static bool connected();
    // The URL a download of `pathOrURL` requests: itself when it begins with
    // "http" in any case, else the domain followed by it.
    std::string resolve(const std::string& pathOrURL) const;

    // False, with no request, offline or when the path resolves to no
    // "http" URL (a relative path without a domain).
    bool startDownload(const std::string& pathOrURL, std::shared_ptr<IZOLTConnectorDelegate> delegate) override;
    std::optional<std::string> startSyncDownload(const std::string& url) override;
    // Received bytes x 100 / announced length; 0 without a positive length.
    int getDownloadPercentage() const override;
    int status() const override { return m_Status; }
    void setStatus(int status) override { m_Status = status; }
    const std::optional<std::string>& domain() const { return m_Domain; }
    int64_t contentLength() const { return m_ContentLength; }

private:
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override;
    void DidReceiveData(URLConnection&, const uint8_t* data, size_t size) override;
    void DidFailWithError(URLConnection&, const std::string& error) override;
    void DidFinishLoading(URLConnection&) override;

    int64_t m_ContentLength = 0;
    int m_Status = kZoltConnectorIdle;
    std::weak_ptr<IZOLTConnectorDelegate> m_Delegate;
    std::optional<std::string> m_ResponseData;
    std::optional<std::string> m_Domain;
    std::unique_ptr<URLConnection> m_Connection;
    int64_t m_Received = 0;
};

// The request every SDK download sends.
URLRequest MakeZoltRequest(const std::string& url, double timeoutSeconds);
// Sends the request on the calling thread and waits for its end; the
// status (0 when there was no response) and the body.
int SendZoltRequestSynchronously(const URLRequest& request, std::string& body);
