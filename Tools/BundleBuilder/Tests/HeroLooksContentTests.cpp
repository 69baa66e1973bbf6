// The two heroes' prefabs each show their own art: everything a prefab
// draws or animates, followed through its controllers and clips down to
// the sprites and their textures, is its hero's alone. Sounds may be shared.
#include "Tools/BundleBuilder/Testing/ContentIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
// The looks a prefab reaches: sprites, textures, clips and controllers,
// followed from its own references through each of those objects'.
std::set<std::string> LooksOf(const ContentIndex& index, const std::string& prefab)
{
    static const std::set<std::string> kLooks = {"Sprite", "Texture2D", "AnimationClip", "AnimatorController"};
    std::set<std::string> looks;
    std::vector<std::string> open;
    const nlohmann::json document = ReadContentJson(index.root / prefab);
    for (const std::string& id : ReferencedIds(document))
        open.push_back(id);
    while (!open.empty())
    {
        const std::string id = open.back();
        open.pop_back();
        if (!kLooks.count(index.ClassOf(id)) || !looks.insert(id).second)
            continue;
        const nlohmann::json& object = index.objects.at(id).first;
        for (const std::string& next : ReferencedIds(object))
            open.push_back(next);
        // Clips name their sprites and controllers their clips by id, not by reference.
        for (const nlohmann::json& curve : object.value("clip", nlohmann::json::object()).value("curves", nlohmann::json::array()))
            for (const nlohmann::json& key : curve.value("sprites", nlohmann::json::array()))
                open.push_back(key[1].get<std::string>());
        for (const nlohmann::json& layer : object.value("controller", nlohmann::json::object()).value("layers", nlohmann::json::array()))
            for (const nlohmann::json& state : layer["states"])
                open.push_back(state["clip"].get<std::string>());
        if (object.contains("sprite"))
            open.push_back(object["sprite"].value("texture", ""));
    }
    return looks;
}

std::set<std::string> OfClass(const ContentIndex& index, const std::set<std::string>& ids, const std::string& kind)
{
    std::set<std::string> found;
    for (const std::string& id : ids)
        if (index.ClassOf(id) == kind)
            found.insert(id);
    return found;
}

TEST(HeroLooksContent, DuvurShowsNothingOfJorysAndBothHaveEveryPosture)
{
    const ContentIndex index = IndexContent(RUVOV_CONTENT_DIR);
    const std::set<std::string> jory = LooksOf(index, "Resources/Prefabs/Player/Player.json");
    const std::set<std::string> duvur = LooksOf(index, "Resources/Prefabs/Player/PlayerFemale.json");
    std::vector<std::string> shared;
    std::set_intersection(jory.begin(), jory.end(), duvur.begin(), duvur.end(), std::back_inserter(shared));
    EXPECT_EQ(shared, std::vector<std::string>{}) << "Duvur's prefab shows Jory's art";
    // As many controllers, clips and sprites as Jory's, on textures of her own.
    for (const char* kind : {"AnimatorController", "AnimationClip", "Sprite"})
        EXPECT_EQ(OfClass(index, jory, kind).size(), OfClass(index, duvur, kind).size()) << kind;
    for (const char* kind : {"AnimatorController", "AnimationClip", "Sprite", "Texture2D"})
        EXPECT_FALSE(OfClass(index, duvur, kind).empty()) << kind;
    EXPECT_TRUE(duvur.count("heroFemaleSeatedSprite"));
    EXPECT_TRUE(jory.count("seatHeroSprite"));
}

} // namespace
