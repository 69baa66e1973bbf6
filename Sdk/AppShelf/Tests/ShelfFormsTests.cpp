// The shelf's small forms: the shelf-server request, the call-back query
// parser, the file names taken from URLs and the page URL.
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/AppShelf/ZOLTAppShelfLocationData.h"
#include "Sdk/AppShelf/ZOLTAppShelfServer.h"
#include "Sdk/AppShelf/ZOLTAppShelfWebview.h"
#include "Sdk/AppShelf/ZoltShelfCallbackQuery.h"

#include <gtest/gtest.h>

namespace
{
// Tables of inputs with their exact results pin down the functions that build or take apart the
// shelf's strings. Whole strings are compared, so the order of keys and the exact escaping are
// part of what is promised. The file-name rules matter beyond this test: the content download uses
// ShelfFileNameOfURL to choose where a fetched file is written.
TEST(ShelfServerRequest, KeysComeInOrderAndOptionalOnesAreLeftOut)
{
    // The domain goes into the URL as given, port included.
    const ZOLTAppShelfServer server(std::string("shelf.test:81"));
    // AppId, store and orientation are always there, then location, then language. A missing value
    // takes its key and its "&" with it, so no "location=" is left behind.
    struct Case
    {
        std::optional<std::string> location, language;
        const char* url;
    } cases[] = {
        {std::nullopt, std::nullopt, "http://shelf.test:81/app-shelf/?AppId=com.a.b&store=apple&orientation=landscape"},
        {std::nullopt, "en", "http://shelf.test:81/app-shelf/?AppId=com.a.b&store=apple&orientation=landscape&language=en"},
        {"more", "de", "http://shelf.test:81/app-shelf/?AppId=com.a.b&store=apple&orientation=landscape&location=more&language=de"},
        {"a b&c", std::nullopt, "http://shelf.test:81/app-shelf/?AppId=com.a.b&store=apple&orientation=landscape&location=a b&c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server.makeRequestUrl(c.location, "com.a.b", "apple", c.language, "landscape"), c.url);
}

TEST(ShelfServerRequest, AnEmptyOrMissingDomainTakesTheDefaultHost)
{
    EXPECT_EQ(ZOLTAppShelfServer(std::nullopt).serverDomain(), ZoltDefaultAppShelfServerHost());
    EXPECT_EQ(ZOLTAppShelfServer(std::string()).serverDomain(), ZoltDefaultAppShelfServerHost());
    EXPECT_EQ(ZOLTAppShelfLocationData(std::nullopt, "u", false).locationName(), "nullLocation");
    EXPECT_EQ(ZOLTAppShelfLocationData(std::string("more"), "u", true).locationName(), "more");
}

TEST(ShelfCallbackQuery, PairsAreUnescapedAndBadOnesIgnored)
{
    // Pairs are split before they are unescaped, so the "%3D" inside link stays part of its value.
    // A repeated key keeps its last value, a pair without "=" is dropped, and a bad escape such as
    // "%zz" or "%4" costs its own pair alone. "Caf%C3%A9" is dropped as well, while an empty key
    // or value is kept. A fragment is cut off.
    struct Case
    {
        const char* url;
        ZoltJson params;
    } cases[] = {
        {"brenvik://appshelf?close=1&scroll=4&skinType=grid", {{"close", "1"}, {"scroll", "4"}, {"skinType", "grid"}}},
        {"brenvik://analytics?event_name=Banner%20Tap&slot=3", {{"event_name", "Banner Tap"}, {"slot", "3"}}},
        {"brenvik://appshelf?link=http%3A%2F%2Fx.test%2Fp%3Fa%3D1", {{"link", "http://x.test/p?a=1"}}},
        {"brenvik://appshelf?a=1&a=2&b=3", {{"a", "2"}, {"b", "3"}}},
        {"brenvik://appshelf?close&scroll=4", {{"scroll", "4"}}},
        {"brenvik://appshelf?bad=%zz&short=%4&good=1", {{"good", "1"}}},
        {"brenvik://appshelf?name=Caf%C3%A9&id=7", {{"id", "7"}}},
        {"brenvik://appshelf?empty=&=value", {{"empty", ""}, {"", "value"}}},
        {"brenvik://appshelf?x=1#frag", {{"x", "1"}}},
        {"brenvik://appshelf", ZoltJson::object()},
        {"brenvik://appshelf?", ZoltJson::object()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseShelfCallbackQuery(c.url), c.params) << c.url;
}

TEST(ShelfFileNames, OnlyTheLastPathComponentAndNeverOneThatLeavesTheFolder)
{
    // Query, fragment and a trailing slash are removed before the last component is taken.
    // "..%2F..%2Fetc" is kept as it stands because names are not unescaped here: it holds no real
    // slash and stays one component. A backslash makes the name refused.
    struct Case
    {
        const char* url;
        std::optional<std::string> name;
    } cases[] = {
        {"http://h/thumbs/a.png", "a.png"},
        {"http://h/thumbs/a.png?size=2#x", "a.png"},
        {"http://h/skins/skin.zip/", "skin.zip"},
        {"http://h/a/..", std::nullopt},
        {"http://h/a/.", std::nullopt},
        {"http://h/", std::nullopt},
        {"", std::nullopt},
        {"http://h/a\\..\\b", std::nullopt},
        {"http://h/..%2F..%2Fetc", "..%2F..%2Fetc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShelfFileNameOfURL(c.url), c.name) << c.url;
    // Unlike a file name taken from a URL, a relative path may go down into subfolders.
    for (const char* inside : {"click.mp3", "sounds/click.mp3"})
        EXPECT_TRUE(IsShelfRelativePathInside(inside)) << inside;
    // "a/../../b" goes down one folder and up two, so it ends outside. The empty path and "./a"
    // are refused as well, although they do not climb.
    for (const char* outside : {"../click.mp3", "/etc/passwd", "a/../../b", "", "./a"})
        EXPECT_FALSE(IsShelfRelativePathInside(outside)) << outside;
}

TEST(ShelfPageURL, CharactersAURLMayNotHoldAreEscaped)
{
    // "?" and "=" pass through, so the query still works after the space has become "%20".
    EXPECT_EQ(EscapeShelfPageURL("/tmp/My Caches/zqzolt/appshelf/more/skin/index.html?zolt_version=1.9.1"),
              "/tmp/My%20Caches/zqzolt/appshelf/more/skin/index.html?zolt_version=1.9.1");
    // A "%" is itself escaped, so the input must be a raw path: escaping twice would turn "%20"
    // into "%2520". Other bytes are escaped one by one, which makes two escapes of the two-byte
    // letter.
    EXPECT_EQ(EscapeShelfPageURL("/a%b/\xC3\xA9"), "/a%25b/%C3%A9");
}
} // namespace
