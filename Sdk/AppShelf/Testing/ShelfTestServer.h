#pragma once
// Test support: the shelf server and the content host on one loopback
// server. A location is published with a content description whose skin,
// thumbnails and resources the host serves; any path can be made to fail.
// Every request is recorded.
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <string>
#include <vector>

class ShelfTestServer
{
public:
    ShelfTestServer(std::string bundleId, std::string orientation);

    std::string Host() const { return m_Server.Host(); }
    std::string URL(const std::string& path) const { return m_Server.URL(path); }
    ZoltTestServer& Server() { return m_Server; }

    // A content with one box of `apps` applications "app<i>" ("com.maker.app<i>"),
    // the page showing `numOfApps`, its skin at /skins/<name>.zip and the
    // thumbnails at /thumbs/<name>/<i>.png.
    ZoltJson MakeContent(const std::string& name, int apps, int numOfApps) const;
    // The shelf server answers the location (none: the whole shelf) with
    // /content/<identifier>/<version>/content.json, which serves the content;
    // the skin and thumbnails it names are served too.
    void Publish(const std::optional<std::string>& identifier, const ZoltJson& content, const std::string& version = "1");
    // The default shelf's description at /appshelf/apple/content.json.
    void PublishDefault(const ZoltJson& content);
    // A zip with index.html and click.mp3.
    void ServeSkin(const std::string& path);
    // The request prefix of the shelf server for a location.
    std::string ShelfQuery(const std::optional<std::string>& identifier) const;
    void Fail(const std::string& pathPrefix, int status = 500) { m_Server.Answer(pathPrefix, status, "failed"); }

    std::vector<LoopbackHTTPServer::Request> RequestsTo(const std::string& prefix) const
    {
        return m_Server.RequestsTo(prefix);
    }

private:
    void ServeSkinOf(const ZoltJson& content);

    ZoltTestServer m_Server;
    std::string m_BundleId;
    std::string m_Orientation;
};

// The "brenvik://" navigations a shelf page makes, driven through the host
// web view the page lies in.
bool NavigateShelfPage(class HostWebView& view, const std::string& url);
