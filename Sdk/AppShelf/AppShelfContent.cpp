/*
 * Reads shelf descriptions and URLs defensively: bad input becomes an empty text, false, none or a
 * status instead of an exception. The functions share no state. MakeShelfHouseAds picks
 * applications with ShelfFlag and uses throwing JSON access inside one try block, so one
 * incomplete application ends the whole export.
 */
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

std::string ShelfText(const ZoltJson& object, const char* key)
{
    return ZoltJsonText(object, key).value_or(std::string());
}

bool ShelfFlag(const ZoltJson& object, const char* key)
{
    if (!object.is_object())
        return false;
    auto found = object.find(key);
    // The type is tested before get, which throws on a mismatch; the text "true" and the number 1
    // both count as false.
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::optional<std::string> ShelfFileNameOfURL(const std::string& url)
{
    // Views into the URL: only the answer is a string of its own.
    std::string_view path = std::string_view(url).substr(0, url.find_first_of("?#"));
    // The host is no file name: only the path after it counts.
    if (const size_t authority = path.find("://"); authority != std::string_view::npos)
    {
        const size_t slash = path.find('/', authority + 3);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    // Trailing slashes are dropped first, so "/a/b/" gives "b" rather than an empty name.
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The length is given because a view made from the bare literal would end at the NUL and leave
    // it out of the set.
    constexpr std::string_view kUnsafe("\\\0", 2);
    if (name.empty() || name == "." || name == ".." || name.find_first_of(kUnsafe) != std::string_view::npos)
        return std::nullopt;
    return std::string(name);
}

bool IsShelfRelativePathInside(const std::string& relative)
{
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos)
        return false;
    // Parts are compared whole, so "a..b/c" passes while "a/../c" does not. The check works on the
    // text alone and does not touch the disk.
    for (const auto& part : std::filesystem::path(relative))
        if (part == ".." || part == ".")
            return false;
    return true;
}

ShelfFileRead ReadShelfContentFile(const std::string& path, ZoltJson& content)
{
    if (!ZOLTUtilities::isFileExist(path))
        return ShelfFileRead::kMissing;
    const std::optional<std::string> text = ZOLTUtilities::readFile(path);
    // A file that exists but cannot be read counts as kNotJson, not as kMissing.
    if (!text)
        return ShelfFileRead::kNotJson;
    // Parsing without exceptions gives a discarded value on bad text. The caller's content is
    // overwritten even then, so it is meaningful only after kRead.
    content = ZoltJson::parse(*text, nullptr, false);
    return !content.is_discarded() && content.is_object() ? ShelfFileRead::kRead : ShelfFileRead::kNotJson;
}

namespace
{
// The in-house member when present, else the plain one; none for neither.
const ZoltJson* InHouseOr(const ZoltJson& app, const char* inHouse, const char* plain)
{
    if (app.contains(inHouse))
        return &app.at(inHouse);
    return app.contains(plain) ? &app.at(plain) : nullptr;
}
} // namespace

std::optional<std::string> MakeShelfHouseAds(const ZoltJson& content)
{
    try
    {
        if (!content.is_object() || !content.contains("promotionBoxes"))
            return std::nullopt;
        const ZoltJson& boxes = content.at("promotionBoxes");
        if (!boxes.is_object() || !boxes.contains("Slider List"))
            return std::nullopt;
        ZoltJson exported = ZoltJson::array();
        for (const ZoltJson& app : boxes.at("Slider List").at("apps"))
        {
            if (!ShelfFlag(app, "existOnDisk"))
                continue;
            // at() throws when a member is missing, and the catch below turns that into none for
            // the whole list.
            ZoltJson entry = {{"appUrl", app.at("appUrl")}, {"bundleId", app.at("bundleId")},
                              {"applicationId", app.at("applicationId")}};
            const ZoltJson* name = InHouseOr(app, "inHouseApplicationName", "applicationName");
            // With neither name present, at() is called for its exception: a name is required,
            // while description and thumbnail may be absent.
            entry["applicationName"] = name ? *name : app.at("applicationName");
            if (const ZoltJson* description = InHouseOr(app, "inHouseDescription", "description"))
                entry["description"] = *description;
            if (const ZoltJson* thumbnail = InHouseOr(app, "inHouseThumbnail", "thumbnail"))
                entry["inHouseThumbnail"] = *thumbnail;
            exported.push_back(std::move(entry));
        }
        // The strict handler throws on text that is not valid UTF-8, which also ends in none.
        return ZoltJson{{"apps", exported}}.dump(-1, ' ', false, ZoltJson::error_handler_t::strict);
    }
    catch (const std::exception& exception)
    {
        ZoltLogf("getHouseAdsConfiguration: exception: %s", exception.what());
        return std::nullopt;
    }
}
