// The bundle's Info.plist, written by the builder from the content's own:
// the same dictionary in XML form, none without one, and a file that is no
// dictionary stops the build.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Gives the text of a top-level key. "(none)" means that the file did not parse or lacks the key,
// and an empty string that the value is empty or no string.
std::string ReadInfoString(const std::string& path, const char* key)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    std::string value = "(none)";
    // The node belongs to the root and must not be freed by itself. The text is a copy that the
    // caller frees, so it goes into the result first.
    if (plist_t node = root ? plist_dict_get_item(root, key) : nullptr)
    {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        value = text ? text : "";
        std::free(text);
    }
    if (root)
        plist_free(root);
    return value;
}

TEST(BundleInfoPlist, TheContentsDictionaryBecomesTheBundlesInfoPlist)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    const std::string bundle = folder / "Bundle";
    WriteTestContent(content);
    BuildBundle(content, bundle);
    EXPECT_FALSE(std::filesystem::exists(bundle + "/Info.plist")) << "no Info.plist in the content, none in the bundle";

    WriteContentFile(content, "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.test</string>
  <key>CFBundleVersion</key><string>4.2</string>
</dict></plist>)");
    // The second build writes to the folder the first one filled, so this also covers a dictionary
    // added between two builds.
    BuildBundle(content, bundle);
    EXPECT_EQ(ReadInfoString(bundle + "/Info.plist", "CFBundleIdentifier"), "com.example.test");
    EXPECT_EQ(ReadInfoString(bundle + "/Info.plist", "CFBundleVersion"), "4.2");
}

TEST(BundleInfoPlist, AFileThatIsNoDictionaryStopsTheBuild)
{
    // The first text is no property list at all. The second is one, but its root is an array, so
    // parsing alone would not reject it.
    for (const char* text : {"not a property list", R"(<plist version="1.0"><array/></plist>)"})
    {
        TempFolder folder;
        const std::string content = folder / "Content";
        WriteTestContent(content);
        WriteContentFile(content, "Info.plist", text);
        try
        {
            BuildBundle(content, folder / "Bundle");
            FAIL() << text;
        }
        catch (const ContentError& error)
        {
            EXPECT_EQ("Info.plist", error.GetLocation().file);
            EXPECT_NE(std::string(error.what()).find("is not a property-list dictionary"), std::string::npos);
        }
        // The build must fail before it leaves anything behind, so not even the bundle's folder
        // may exist.
        EXPECT_FALSE(std::filesystem::exists(folder / "Bundle"));
    }
}

// Only the presence of both keys is checked, through the "(none)" marker, so the content may
// change their values freely.
TEST(BundleInfoPlist, TheDefaultContentNamesItsBundle)
{
    TempFolder folder;
    BuildBundle(RUVOV_CONTENT_DIR, folder / "Bundle");
    EXPECT_NE(ReadInfoString(folder / "Bundle/Info.plist", "CFBundleIdentifier"), "(none)");
    EXPECT_NE(ReadInfoString(folder / "Bundle/Info.plist", "CFBundleVersion"), "(none)");
}
} // namespace
