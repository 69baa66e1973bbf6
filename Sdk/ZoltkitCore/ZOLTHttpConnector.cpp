#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"

#include "Platform/Application/Reachability.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace
{
bool BeginsWithHttp(const std::string& text)
{
    static constexpr char kHttp[] = "http";
    if (text.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (char(std::tolower(static_cast<unsigned char>(text[i]))) != kHttp[i])
            return false;
    return true;
}
} // namespace

URLRequest MakeZoltRequest(const std::string& url, double timeoutSeconds)
{
    URLRequest request;
    request.url = url;
    request.timeoutInterval = timeoutSeconds;
    return request;
}

int SendZoltRequestSynchronously(const URLRequest& request, std::string& body)
{
    // The SDK's task waits here as at a gate: its runner goes on without it.
    ZoltTransferWait waiting;
    // The transfer runs on this thread, which has nothing else to do; a
    // shutdown abandons it within a millisecond, as a failure.
    return PerformURLRequest(request, body, [&] { return waiting.abandoned(); });
}

ZOLTHttpConnector::ZOLTHttpConnector(const std::optional<std::string>& domain)
{
    if (domain && !domain->empty())
        m_Domain = domain->back() == '/' ? *domain : *domain + "/";
}

ZOLTHttpConnector::~ZOLTHttpConnector() = default;

bool ZOLTHttpConnector::connected() { return Reachability().currentReachabilityStatus() != NotReachable; }

std::string ZOLTHttpConnector::resolve(const std::string& pathOrURL) const
{
    if (BeginsWithHttp(pathOrURL))
        return pathOrURL;
    return m_Domain.value_or("") + pathOrURL;
}

bool ZOLTHttpConnector::startDownload(const std::string& pathOrURL, std::shared_ptr<IZOLTConnectorDelegate> delegate)
{
    if (!connected())
    {
        m_Status = kZoltConnectorNoInternet;
        return false;
    }
    m_Delegate = delegate;
    const std::string url = resolve(pathOrURL);
    // Without a domain a relative path names no server: the URL layer would
    // take its first segment for a host name and ask for it.
    if (!BeginsWithHttp(pathOrURL) && m_Domain.value_or("").empty())
    {
        if (!url.empty())
            ZoltLogf("ZOLTHttpConnector no domain to download %s from", url.c_str());
        m_Status = kZoltConnectorNotCreated;
        return false;
    }
    m_ResponseData.reset();
    m_Received = 0;
    m_Connection = std::make_unique<URLConnection>(MakeZoltRequest(url, kTimeoutSeconds), this);
    return true;
}

std::optional<std::string> ZOLTHttpConnector::startSyncDownload(const std::string& url)
{
    if (!connected())
    {
        m_Status = kZoltConnectorNoInternet;
        return std::nullopt;
    }
    std::string body;
    const int status = SendZoltRequestSynchronously(MakeZoltRequest(url, kTimeoutSeconds), body);
    if (status == 200)
        return body;
    ZoltLogf("Error: got %d status response", status);
    m_Status = kZoltConnectorFailed;
    return std::nullopt;
}

int ZOLTHttpConnector::getDownloadPercentage() const
{
    if (m_ContentLength <= 0)
        return 0;
    return int(m_Received * 100 / m_ContentLength);
}

void ZOLTHttpConnector::DidReceiveResponse(URLConnection&, const URLResponse& response)
{
    if (response.statusCode == 200)
    {
        m_Status = kZoltConnectorReceiving;
        m_ContentLength = response.expectedContentLength;
        m_ResponseData = std::string();
        m_Received = 0;
        return;
    }
    ZoltLogf("Error: got %d status response", response.statusCode);
    m_Status = kZoltConnectorFailed;
    m_ResponseData.reset();
    if (std::shared_ptr<IZOLTConnectorDelegate> delegate = m_Delegate.lock())
        delegate->downloadFailed();
}

void ZOLTHttpConnector::DidReceiveData(URLConnection&, const uint8_t* data, size_t size)
{
    if (m_Status != kZoltConnectorReceiving || !m_ResponseData)
        return;
    m_ResponseData->append(reinterpret_cast<const char*>(data), size);
    m_Received += int64_t(size);
}

void ZOLTHttpConnector::DidFailWithError(URLConnection&, const std::string& error)
{
    ZoltLogf("Error: %s", error.c_str());
    m_Status = kZoltConnectorFailed;
    m_ResponseData.reset();
    std::shared_ptr<IZOLTConnectorDelegate> delegate = m_Delegate.lock();
    m_Delegate.reset();
    if (delegate)
        delegate->downloadFailed();
}

void ZOLTHttpConnector::DidFinishLoading(URLConnection&)
{
    // The delegate may start the next download on this connector, which
    // replaces the connection and the delegate: hand over what is ours first.
    m_Status = kZoltConnectorFinished;
    std::optional<std::string> data = std::move(m_ResponseData);
    m_ResponseData.reset();
    std::shared_ptr<IZOLTConnectorDelegate> delegate = m_Delegate.lock();
    m_Delegate.reset();
    if (delegate)
        delegate->downloadComplete(data);
}
