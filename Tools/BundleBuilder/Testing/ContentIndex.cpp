/*
 * Indexes the objects of a content folder by id and gathers the ids that a piece of JSON refers
 * to. Both jobs walk the JSON recursively through objects and arrays, so depth does not matter.
 * The index holds copies of the nodes and does not depend on the parsed documents.
 */
#include "Tools/BundleBuilder/Testing/ContentIndex.h"

#include <fstream>

namespace
{
void IndexObjects(const nlohmann::json& node, const std::filesystem::path& file, ContentIndex& index)
{
    if (node.is_object())
    {
        // A repeated id replaces the earlier entry, and the directory walk has no fixed order
        // between files. The walk continues inside a matched object, so nested definitions are
        // indexed too.
        if (node.contains("id") && node.contains("class") && node["id"].is_string())
            index.objects[node["id"].get<std::string>()] = {node, file};
        for (const auto& [key, value] : node.items())
            IndexObjects(value, file, index);
    }
    else if (node.is_array())
        for (const nlohmann::json& value : node)
            IndexObjects(value, file, index);
}

void CollectRefs(const nlohmann::json& node, std::set<std::string>& ids)
{
    if (node.is_object())
    {
        // Only an object whose sole key is "ref" counts as a reference; with a second key beside
        // it, it is treated as ordinary data.
        if (node.size() == 1 && node.contains("ref") && node["ref"].is_string())
            ids.insert(node["ref"].get<std::string>());
        for (const auto& [key, value] : node.items())
            CollectRefs(value, ids);
    }
    else if (node.is_array())
        for (const nlohmann::json& value : node)
            CollectRefs(value, ids);
}
} // namespace

std::string ContentIndex::ClassOf(const std::string& id) const
{
    const auto found = objects.find(id);
    return found == objects.end() ? "" : found->second.first.value("class", "");
}

nlohmann::json ReadContentJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    // With exceptions turned off, a file that is missing or malformed gives a discarded value,
    // which IndexContent tests for.
    return nlohmann::json::parse(in, nullptr, false);
}

ContentIndex IndexContent(const std::filesystem::path& root)
{
    ContentIndex index{root, {}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json")
            if (nlohmann::json document = ReadContentJson(entry.path()); !document.is_discarded())
                IndexObjects(document, entry.path(), index);
    return index;
}

std::set<std::string> ReferencedIds(const nlohmann::json& node)
{
    std::set<std::string> ids;
    CollectRefs(node, ids);
    return ids;
}
