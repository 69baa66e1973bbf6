/*
 * Canned answers let a shelf client walk its whole download chain against one loopback server. A
 * location query returns the plain text address of a content.json, that description names a skin
 * archive and thumbnails, and those paths answer too. Publishing ties query, description and skin
 * together, while the constructor covers thumbnails and resources by path prefix.
 */
#include "Sdk/AppShelf/Testing/ShelfTestServer.h"

#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/Views/HostWebView.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"

#include <fstream>
#include <sstream>

ShelfTestServer::ShelfTestServer(std::string bundleId, std::string orientation)
    : m_BundleId(std::move(bundleId)), m_Orientation(std::move(orientation))
{
    m_Server.Answer("/thumbs/", 200, "thumbnail-bytes");
    m_Server.Answer("/resources/", 200, "resource-bytes");
}

ZoltJson ShelfTestServer::MakeContent(const std::string& name, int apps, int numOfApps) const
{
    ZoltJson list = ZoltJson::array();
    for (int i = 1; i <= apps; ++i)
        list.push_back({{"bundleId", "com.maker.app" + std::to_string(i)},
                        {"applicationId", "app" + std::to_string(i)},
                        {"applicationName", "App " + std::to_string(i)},
                        {"appUrl", URL("/promo/" + std::to_string(i))},
                        {"thumbnail", URL("/thumbs/" + name + "/" + std::to_string(i) + ".png")}});
    return {{"skinUrl", URL("/skins/" + name + ".zip")},
            {"promotionBoxes", {{"Slider List", {{"numOfApps", numOfApps}, {"apps", list}}}}}};
}

std::string ShelfTestServer::ShelfQuery(const std::optional<std::string>& identifier) const
{
    // The & after the location ends its value, so as a request prefix location=pre& does not match
    // a longer identifier such as preLevel.
    std::string query = "/app-shelf/?AppId=" + m_BundleId + "&store=apple&orientation=" + m_Orientation;
    if (identifier)
        query += "&location=" + *identifier + "&";
    return query;
}

void ShelfTestServer::Publish(const std::optional<std::string>& identifier, const ZoltJson& content,
                              const std::string& version)
{
    // The version is part of the path, so publishing the same location under another version hands
    // out a different URL.
    const std::string path = "/content/" + identifier.value_or("nullLocation") + "/" + version + "/content.json";
    m_Server.Answer(ShelfQuery(identifier), 200, URL(path));
    m_Server.Answer(path, 200, content.dump());
    ServeSkinOf(content);
}

void ShelfTestServer::ServeSkinOf(const ZoltJson& content)
{
    // Tests also publish malformed descriptions, such as an array, which must not be indexed by
    // key.
    if (!content.is_object() || !content.contains("skinUrl") || !content["skinUrl"].is_string())
        return;
    const std::string skin = content["skinUrl"].get<std::string>();
    // Skins at other paths are left alone, so a test can give /broken/skin.zip its own answer.
    // Cutting off URL("") turns the full address into the path that Answer takes.
    if (skin.rfind(URL("/skins/"), 0) == 0)
        ServeSkin(skin.substr(URL("").size()));
}

void ShelfTestServer::PublishDefault(const ZoltJson& content)
{
    m_Server.Answer("/appshelf/apple/content.json", 200, content.dump());
    ServeSkinOf(content);
}

void ShelfTestServer::ServeSkin(const std::string& path)
{
    TempFolder folder;
    const std::string zip = folder.Path() + "/skin.zip";
    WriteTestZip(zip, {{"index.html", "<html>shelf</html>"}, {"click.mp3", "sound"}, {"css/shelf.css", "body{}"}});
    std::ifstream in(zip, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    m_Server.Answer(path, 200, bytes.str());
}

bool NavigateShelfPage(HostWebView& view, const std::string& url)
{
    return view.Navigate(url, WebNavigationType::LinkClicked);
}
