#include "Game/Classroom/Testing/ShippedLevelList.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include <plist/plist.h>

namespace
{
std::string StringOf(plist_t node)
{
    char* text = nullptr;
    if (node && plist_get_node_type(node) == PLIST_STRING)
        plist_get_string_val(node, &text);
    std::string value = text ? text : "";
    free(text);
    return value;
}

double NumberOf(plist_t node)
{
    double value = 0;
    if (node && plist_get_node_type(node) == PLIST_REAL)
        plist_get_real_val(node, &value);
    return value;
}

plist_t ItemOf(plist_t dict, const char* key) { return dict ? plist_dict_get_item(dict, key) : nullptr; }

std::vector<ShippedLevel> ReadShippedLevels(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    plist_t root = nullptr;
    plist_from_memory(text.data(), uint32_t(text.size()), &root);
    std::vector<ShippedLevel> levels;
    if (!root)
        return levels;
    plist_t names = plist_dict_get_item(root, "levelNames");
    for (uint32_t i = 0; names && i < plist_array_get_size(names); ++i)
    {
        ShippedLevel level;
        level.name = StringOf(plist_array_get_item(names, i));
        plist_t entry = plist_dict_get_item(root, level.name.c_str());
        level.room = StringOf(ItemOf(entry, "levelClassType"));
        level.timer = NumberOf(ItemOf(entry, "levelTimer"));
        level.mode = StringOf(ItemOf(ItemOf(entry, "GameMode"), "mode"));
        levels.push_back(level);
    }
    plist_free(root);
    return levels;
}
} // namespace

const std::vector<ShippedLevel>& ShippedLevels()
{
    static const std::vector<ShippedLevel> levels = ReadShippedLevels(RUVOV_CONTENT_DIR "/StreamingAssets/Info.plist");
    return levels;
}

std::string RoomBundleOf(const std::string& room)
{
    static const std::map<std::string, std::string> bundles = {
        {"TeacherReadingClass", RUVOV_CLASSROOM_BUNDLE},
        {"TeacherWalkingClass", RUVOV_WALKING_CLASS_BUNDLE},
        {"Classroom3", RUVOV_CLASSROOM3_BUNDLE},
    };
    const auto found = bundles.find(room);
    return found == bundles.end() ? std::string() : found->second;
}
