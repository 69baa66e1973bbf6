// The checks a bundle of the game's own content is built with: renderers that
// could never draw, resources the game makes by name, literal resource
// paths of the game code.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// Sets the renderer check and leaves every other field as BundleChecks starts it, so a failing
// case points at drawing rather than at a required list or at game sources.
BundleChecks DrawChecks()
{
    BundleChecks checks;
    checks.drawableRenderers = true;
    return checks;
}

// A texture and a material beside the scene's objects.
const char* kAssets = R"({"objects": [
  {"class": "Texture2D", "id": "tex"},
  {"class": "Material", "id": "mat"}]})";

// One row of the table: scene content that must not build, and the place and text the error must
// report for it.
struct UndrawableCase
{
    // Added to each expectation's output, because all rows share one test body.
    const char* what;
    // A JSON array, written as the objects of the test scene that the expected locations call
    // Scenes/Test.json.
    const char* sceneObjects;
    // File, object and field are each compared for equality, so a change in how the builder names
    // an object breaks rows here.
    ContentLocation where;
    const char* message; // part of the text
};

// The ids "mat" and "tex" resolve through kAssets, while "gone" is defined nowhere. A fault found
// in a component that could be read is named by object and class, as in "Mark (SpriteRenderer)". A
// reference that resolves to nothing is named by position instead, as in "Mark component 1", and a
// sprite asset by its own id.
const UndrawableCase kUndrawableCases[] = {
    {"sprite renderer without a material",
     R"([{"class": "GameObject", "name": "Panel", "components": [{"class": "SpriteRenderer"}]}])",
     {"Scenes/Test.json", "Panel (SpriteRenderer)", "m_Materials"}, "the renderer names no material"},
    {"text renderer with an empty material list",
     R"([{"class": "GameObject", "name": "Title", "components": [{"class": "TextMesh"},
        {"class": "MeshRenderer", "fields": {"m_Materials": []}}]}])",
     {"Scenes/Test.json", "Title (MeshRenderer)", "m_Materials"}, "would never be drawn"},
    {"null material",
     R"([{"class": "GameObject", "name": "Title", "components": [
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": "mat"}, null]}}]}])",
     {"Scenes/Test.json", "Title (MeshRenderer)", "m_Materials[1]"}, "names no material here"},
    {"material that is a texture",
     R"([{"class": "GameObject", "name": "Title", "components": [
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": "tex"}]}}]}])",
     {"Scenes/Test.json", "Title (MeshRenderer)", "m_Materials[0]"}, "\"tex\" is a Texture2D, not a material"},
    {"text with no font",
     R"([{"class": "GameObject", "name": "Title", "components": [{"class": "TextMesh", "fields": {"m_Font": null}},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": "mat"}]}}]}])",
     {"Scenes/Test.json", "Title (TextMesh)", "m_Font"}, "the text has no font"},
    {"sprite that is a texture",
     R"([{"class": "GameObject", "name": "Mark", "components": [
        {"class": "SpriteRenderer", "fields": {"m_Materials": [{"ref": "mat"}], "m_Sprite": {"ref": "tex"}}}]}])",
     {"Scenes/Test.json", "Mark (SpriteRenderer)", "m_Sprite"}, "\"tex\" is a Texture2D: the sprite renderer's sprite is missing"},
    {"sprite reference to nothing",
     R"([{"class": "GameObject", "name": "Mark", "components": [
        {"class": "SpriteRenderer", "fields": {"m_Materials": [{"ref": "mat"}], "m_Sprite": {"ref": "gone"}}}]}])",
     {"Scenes/Test.json", "Mark component 1", "m_Sprite"}, "no object has the id \"gone\""},
    {"sprite whose texture is missing",
     R"([{"class": "Sprite", "id": "mark", "sprite": {"texture": "gone", "rect": [0, 0, 4, 4]}}])",
     {"Scenes/Test.json", "mark", "sprite.texture"}, "no texture has the id \"gone\""},
};

// Adds no state of its own; it ties the TEST_P body to the table through the parameter type. Each
// case makes its own temporary folder.
class UndrawableContent : public testing::TestWithParam<UndrawableCase>
{
};

// Passes when the build throws a ContentError with the row's file, object, field and text. Any
// other exception type is not caught here and fails the test through googletest.
TEST_P(UndrawableContent, StopsTheBuildNamingFileAndObject)
{
    const UndrawableCase& c = GetParam();
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content, c.sceneObjects);
    WriteContentFile(content, "Assets/Looks.json", kAssets);
    // Only the path is formed here. Nothing creates the folder before the build, so the last check
    // can tell whether the build left one.
    const std::string bundle = folder / "Bundle";
    try
    {
        BuildBundle(content, bundle, DrawChecks());
        // FAIL also returns from the test, so the check for a leftover bundle runs only after an
        // error was thrown.
        FAIL() << c.what << ": the build succeeded";
    }
    catch (const ContentError& error)
    {
        EXPECT_EQ(c.where.file, error.GetLocation().file) << c.what;
        EXPECT_EQ(c.where.object, error.GetLocation().object) << c.what;
        EXPECT_EQ(c.where.field, error.GetLocation().field) << c.what;
        // Searches for a part of the message, so the words around it may change without touching
        // the table.
        EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << c.what << ": " << error.what();
    }
    // A refused build must leave no output folder at all, not just an incomplete one.
    EXPECT_FALSE(std::filesystem::exists(bundle)) << c.what;
}

// Each row becomes a test of its own, numbered from 0 to 7 in table order, so inserting a row in
// the middle renumbers the later ones.
INSTANTIATE_TEST_SUITE_P(Cases, UndrawableContent, testing::ValuesIn(kUndrawableCases));

// The counterpart to the failing rows. Leaving m_Font out is accepted where an explicit null is
// refused, and leaving m_Sprite out is accepted where a reference to a texture or to a missing id
// is refused.
TEST(ContentChecks, RenderersThatNameTheirLooksBuild)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    // A text on the built-in font (no font named) and a sprite renderer whose
    // sprite code sets later.
    WriteTestContent(content, R"([{"class": "GameObject", "name": "Title", "components": [{"class": "TextMesh"},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": "mat"}]}}]},
      {"class": "GameObject", "name": "Picture", "components": [
        {"class": "SpriteRenderer", "fields": {"m_Materials": [{"ref": "mat"}]}}]}])");
    WriteContentFile(content, "Assets/Looks.json", kAssets);
    // BuildBundle returns its warnings, so an empty list means the content passed without even a
    // warning.
    EXPECT_TRUE(BuildBundle(content, folder / "Bundle", DrawChecks()).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "Bundle/Data/mainData"));
}

// Content with a single known resource, which the tests ask for through a list of required paths.
class RequiredResources : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestContent(m_Content);
        // The resource path is the file path below Resources without ".json", here
        // Prefabs/popups/Cover.
        WriteContentFile(m_Content, "Resources/Prefabs/popups/Cover.json",
                         R"({"objects": [{"class": "GameObject", "name": "Cover"}]})");
    }
    // Writes the list anew and returns checks that point to it. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before the build reads it.
    BundleChecks Requiring(const std::string& lines)
    {
        std::ofstream(m_Folder / "Required.txt") << lines;
        BundleChecks checks;
        checks.requiredResources = m_Folder / "Required.txt";
        return checks;
    }

    // Must stay declared before m_Content, whose initializer uses it; members are initialized in
    // declaration order.
    TempFolder m_Folder;
    std::string m_Content = m_Folder / "Content";
};

// The list mixes a "#" line, a path that exists and one that does not. Only the last may be
// reported, which shows that the first two were passed over or found.
TEST_F(RequiredResources, AMissingPopupStopsTheBuildByItsPath)
{
    try
    {
        BuildBundle(m_Content, m_Folder / "Bundle", Requiring("# popups\nPrefabs/popups/Cover\nPrefabs/popups/BustedPopup\n"));
        FAIL() << "the build succeeded";
    }
    catch (const ContentError& error)
    {
        // The location names the list file, without its folder, and the missing path as the
        // object.
        EXPECT_EQ("Required.txt", error.GetLocation().file);
        EXPECT_EQ("Prefabs/popups/BustedPopup", error.GetLocation().object);
        EXPECT_NE(std::string::npos,
                  std::string(error.what()).find("no file Resources/Prefabs/popups/BustedPopup.json holds it"))
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Bundle"));
}

// Spaces around the path, a blank line and different letter case must all be tolerated: "
// prefabs/Popups/COVER " finds Prefabs/popups/Cover.
TEST_F(RequiredResources, PathsMatchAsResourcesLoadWhateverTheirCase)
{
    EXPECT_NO_THROW(BuildBundle(m_Content, m_Folder / "Bundle", Requiring("  prefabs/Popups/COVER \n\n")));
}

TEST(LiteralResourcePaths, OnlyWholeLiteralPathsOfGameCodeThatTheBundleLacksAreWarned)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    WriteContentFile(content, "Resources/Prefabs/popups/Cover.json",
                     R"({"objects": [{"class": "GameObject", "name": "Cover"}]})");
    // Gives the bundle an Audio folder beside Prefabs, so that "Audio/Missing" starts with a known
    // resource folder and "Unknown/Folder" does not.
    WriteContentFile(content, "Resources/Audio/Bell.json", R"({"objects": [{"class": "TextAsset", "id": "bell"}]})");
    const std::filesystem::path sources = folder / "Game";
    std::filesystem::create_directories(sources / "Classroom/Tests");
    std::ofstream(sources / "Classroom/Loader.cpp")
        << "Load(\"Prefabs/popups/Cover\");\n"          // in the bundle
           "Load(\"prefabs/missing/Thing\");\n"        // missing: warned
           "Load(std::string(\"Prefabs/PowerUps/PowerUp-\") + type);\n" // a start of a path
           "Load(\"Prefabs/Made/\" + name);\n"           // joined at run time
           "Load(kRoot + \"Audio/Tune\");\n"             // the end of one
           "Log(\"Unknown/Folder\"); Log(\"\");\n"      // not a resource folder; an empty text
           "Load(\"Audio/Missing\");\n";                 // missing: warned
    // This path is missing from the bundle too, but it stands under a Tests folder and must give
    // no warning.
    std::ofstream(sources / "Classroom/Tests/LoaderTests.cpp") << "Load(\"Prefabs/TestOnly/Thing\");\n";
    BundleChecks checks;
    checks.gameSources = sources;
    const std::vector<std::string> warnings = BuildBundle(content, folder / "Bundle", checks);
    // Fatal on purpose: the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(2u, warnings.size());
    // The file is given relative to gameSources, lines count from 1, and the path keeps the
    // spelling of the source.
    EXPECT_EQ("Classroom/Loader.cpp:2: the game loads the resource \"prefabs/missing/Thing\", which the bundle lacks",
              warnings[0]);
    EXPECT_EQ("Classroom/Loader.cpp:7: the game loads the resource \"Audio/Missing\", which the bundle lacks",
              warnings[1]);
    EXPECT_TRUE(std::filesystem::exists(folder / "Bundle/Data/mainData")) << "warnings do not stop the build";
}
} // namespace
