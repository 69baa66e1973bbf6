// Every sprite a shipped scene (the build list) or a resource prefab shows is
// real art: it is defined, its texture's image exists and holds its rect, and
// its pixels are a drawing, not a placeholder. A placeholder is a rect with
// nothing visible, an empty outline (a ring with a see-through middle), or an
// outlined box of one flat colour with no mark inside. The few plain shapes
// that are meant to be plain (panels under a label, bars, frames drawn round
// other art) are listed below with what carries them.
#include <png.h>

#include "Tools/BundleBuilder/Testing/ContentIndex.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using nlohmann::json;

using Rgba = std::array<uint8_t, 4>;

struct Image
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top down, as the file stores them
    // A pixel addressed as the engine addresses texture pixels: y from the bottom.
    Rgba At(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

bool ReadPng(const fs::path& path, Image& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
};

enum class Look
{
    Drawing,
    Empty,         // nothing visible
    EmptyOutline,  // a ring round a see-through middle
    FlatBox,       // a ring round one flat colour, no mark inside
};

const char* LookName(Look look)
{
    switch (look)
    {
    case Look::Drawing: return "a drawing";
    case Look::Empty: return "nothing visible";
    case Look::EmptyOutline: return "an empty outline";
    case Look::FlatBox: return "an outlined box of one flat colour";
    }
    return "?";
}

// What a sprite's rect shows. A ring is the band along the rect's edges, an
// eighth of its shorter side thick (at least one pixel); the middle is the
// rest. A one-colour rect is a fill (tinted or stretched where it is used)
// and counts as a drawing of its own kind.
Look LookOf(const Image& image, const Rect& r)
{
    const int ring = std::max(1, std::min(r.width, r.height) / 8);
    std::set<Rgba> all, middle;
    bool anyVisible = false, middleVisible = false;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
        {
            Rgba p = image.At(x, y);
            const bool visible = p[3] != 0;
            if (!visible)
                p = {0, 0, 0, 0};
            anyVisible |= visible;
            all.insert(p);
            const bool inMiddle = x >= r.x + ring && x < r.x + r.width - ring && y >= r.y + ring && y < r.y + r.height - ring;
            if (inMiddle)
            {
                middleVisible |= visible;
                middle.insert(p);
            }
        }
    if (!anyVisible)
        return Look::Empty;
    if (all.size() == 1)
        return Look::Drawing;
    if (!middleVisible && !middle.empty())
        return Look::EmptyOutline;
    if (all.size() == 2 && middle.size() == 1)
        return Look::FlatBox;
    return Look::Drawing;
}

// Plain on purpose, by sprite name: what gives each its meaning where it is shown.
const std::map<std::string, std::string> kPlainOnPurpose = {
    {"OptionFrame", "the highlight ring drawn round a hero on the hero choice"},
    {"LoadingBarFrame", "the loading bar's frame, filled by the bar"},
    {"SkipButton", "the story's skip button, under its \"Skip\" label"},
    {"BarBack", "the progress bar's back, under its fill and grade marks"},
    {"MeterBack", "a classmate's anger meter, under its fill"},
    {"MeterBackCandy", "a classmate's anger meter, under its fill"},
    {"AngryCounter", "the anger counter's panel, under its number"},
    {"HudPanel", "the map's counter panels, under their icon and number"},
    {"Button", "a popup button under its label"},
    {"Retry", "the level-end popups' retry button under its label"},
    {"ToMap", "the level-end popups' map button under its label"},
    {"ButtonOn", "a popup button under its label"},
    {"ButtonLocked", "a popup button under its label"},
    {"DebugButton", "a developer button under its label"},
    {"WideButton", "a gate popup's button under its label"},
    {"CreditBarFrame", "a gate popup's credit bar, under its fill"},
    {"GatePopupBackdrop", "a gate popup's backdrop, under its texts and bars"},
    {"Panel", "a panel under its texts"},
    {"ButtonPanel", "a popup's button row, under its buttons"},
    {"BuyLocked", "the upgrade store's buy button under its price"},
    {"BuyUnlocked", "the upgrade store's buy button under its price"},
    {"FreeCoins", "the coin store's button under its label"},
    {"PopupFrame", "a popup's frame, under its title and text"},
    {"TabFrame", "the store's tab frame, under its items"},
    {"UpgradePanel", "an upgrade's panel, under its name, bars and button"},
    {"GradeCText", "a goal's caption plate on the goals page, under the goal written in the font"},
    {"GradeBText", "a goal's caption plate on the goals page, under the goal written in the font"},
    {"ModeAngerText", "a goal's caption plate on the goals page, under the goal written in the font"},
    {"ModeFirstText", "a goal's caption plate on the goals page, under the goal written in the font"},
    {"ModeAngelText", "a goal's caption plate on the goals page, under the goal written in the font"},
    {"ModeChairText", "a goal's caption plate on the goals page, under the goal written in the font"},
};

// The scenes of the build list and every prefab under Resources.
std::vector<fs::path> ShippedFiles(const fs::path& root)
{
    std::vector<fs::path> files;
    const json settings = ReadContentJson(root / "ProjectSettings/BuildSettings.json");
    for (const json& level : settings["objects"][0]["fields"]["levels"])
        files.push_back(root / level.get<std::string>());
    for (const auto& entry : fs::recursive_directory_iterator(root / "Resources"))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    return files;
}

bool IsSpriteField(const std::string& key)
{
    return key == "m_Sprite" || key.find("Sprite") != std::string::npos || key.find("sprite") != std::string::npos;
}

// Each reference to a sprite, and each reference held by a sprite field,
// with the file that makes it.
void CollectSpriteRefs(const json& node, const std::string& key, const fs::path& file, const ContentIndex& index,
                       std::map<std::string, std::set<std::string>>& refs)
{
    if (node.is_object())
    {
        if (node.size() == 1 && node.contains("ref") && node["ref"].is_string())
        {
            const std::string id = node["ref"].get<std::string>();
            const std::string kind = index.ClassOf(id);
            if (kind == "Sprite" || (kind.empty() && IsSpriteField(key)))
                refs[id].insert(fs::relative(file, index.root).string());
            return;
        }
        for (const auto& [childKey, value] : node.items())
            CollectSpriteRefs(value, childKey, file, index, refs);
    }
    else if (node.is_array())
        for (const json& value : node)
            CollectSpriteRefs(value, key, file, index, refs);
}

// What is wrong with one referenced sprite, or "" when it is art.
std::string Fault(const std::string& id, const ContentIndex& index, std::map<fs::path, Image>& images)
{
    const auto found = index.objects.find(id);
    if (found == index.objects.end())
        return "no sprite has this id";
    const auto& [sprite, file] = found->second;
    const json& cut = sprite["sprite"];
    const auto texture = index.objects.find(cut.value("texture", ""));
    if (texture == index.objects.end() || !texture->second.first.contains("image"))
        return "its texture \"" + cut.value("texture", "") + "\" has no image";
    const fs::path imagePath =
        (texture->second.second.parent_path() / texture->second.first["image"].get<std::string>()).lexically_normal();
    auto image = images.find(imagePath);
    if (image == images.end())
    {
        Image read;
        if (!ReadPng(imagePath, read))
            return "its image " + imagePath.string() + " cannot be read";
        image = images.emplace(imagePath, std::move(read)).first;
    }
    const json& rect = cut["rect"];
    const Rect r{rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > image->second.width ||
        r.y + r.height > image->second.height)
        return "its rect lies outside its image";
    const Look look = LookOf(image->second, r);
    const std::string name = sprite["fields"].value("m_Name", id);
    if (look == Look::Drawing || kPlainOnPurpose.count(name) != 0)
        return "";
    return std::string("it shows ") + LookName(look);
}

Image Drawn(int width, int height, Rgba fill)
{
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), fill.begin(), fill.end());
    return image;
}

void Paint(Image& image, const Rect& r, Rgba colour)
{
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            std::copy(colour.begin(), colour.end(), &image.rgba[(static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4]);
}

constexpr Rgba kClear{0, 0, 0, 0}, kInk{60, 60, 90, 255}, kFill{150, 200, 110, 255}, kMark{250, 190, 50, 255};

TEST(ShippedSpriteArt, TellsPlaceholdersFromDrawings)
{
    struct Case
    {
        const char* what;
        Look expected;
        void (*draw)(Image&);
    };
    const Case cases[] = {
        {"nothing drawn", Look::Empty, [](Image&) {}},
        {"an outline round nothing", Look::EmptyOutline,
         [](Image& i) {
             Paint(i, {0, 0, 32, 32}, kInk);
             Paint(i, {4, 4, 24, 24}, kClear);
         }},
        {"an outlined flat box", Look::FlatBox,
         [](Image& i) {
             Paint(i, {0, 0, 32, 32}, kInk);
             Paint(i, {4, 4, 24, 24}, kFill);
         }},
        {"an outlined box with a mark", Look::Drawing,
         [](Image& i) {
             Paint(i, {0, 0, 32, 32}, kInk);
             Paint(i, {4, 4, 24, 24}, kFill);
             Paint(i, {12, 12, 8, 8}, kMark);
         }},
        {"one flat colour (a fill)", Look::Drawing, [](Image& i) { Paint(i, {0, 0, 32, 32}, kFill); }},
        {"a figure on a see-through ground", Look::Drawing,
         [](Image& i) {
             Paint(i, {10, 0, 12, 20}, kFill);
             Paint(i, {12, 20, 8, 8}, kMark);
         }},
    };
    for (const Case& c : cases)
    {
        Image image = Drawn(32, 32, kClear);
        c.draw(image);
        EXPECT_EQ(LookOf(image, {0, 0, 32, 32}), c.expected) << c.what;
    }
}

TEST(ShippedSpriteArt, LooksOnlyInsideTheSpritesRect)
{
    // An atlas whose neighbour cell is drawn: the empty cell is still empty.
    Image atlas = Drawn(64, 32, kClear);
    Paint(atlas, {32, 0, 32, 32}, kFill);
    Paint(atlas, {40, 8, 8, 8}, kMark);
    EXPECT_EQ(LookOf(atlas, {0, 0, 32, 32}), Look::Empty);
    EXPECT_EQ(LookOf(atlas, {32, 0, 32, 32}), Look::Drawing);
}

TEST(ShippedSpriteArt, EverySpriteAShippedSceneOrPrefabShowsIsArt)
{
    const ContentIndex index = IndexContent(RUVOV_CONTENT_DIR);
    std::map<std::string, std::set<std::string>> refs;
    for (const fs::path& file : ShippedFiles(index.root))
    {
        const json document = ReadContentJson(file);
        ASSERT_FALSE(document.is_discarded()) << file << " is not JSON";
        CollectSpriteRefs(document, "", file, index, refs);
    }
    // The heroes, the screens and the map's buttons are among them.
    for (const char* id : {"heroFemaleSeatedSprite", "seatHeroSprite", "screensDuvurSprite", "screensSkipButtonSprite",
                           "mapSceneToNormalMapSprite"})
        EXPECT_EQ(refs.count(id), 1u) << id << " is not shown by any shipped scene or prefab";
    std::map<fs::path, Image> images;
    for (const auto& [id, users] : refs)
    {
        const std::string fault = Fault(id, index, images);
        EXPECT_EQ(fault, "") << "sprite \"" << id << "\", shown by " << *users.begin() << ": " << fault;
    }
}

}  // namespace
