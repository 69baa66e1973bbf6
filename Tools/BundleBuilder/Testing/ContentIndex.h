#pragma once
// Test support: the project's content read as a person would review it,
// every JSON document below a content folder, its objects found by id.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

struct ContentIndex
{
    std::filesystem::path root;
    // Every object with a class and an id, with the file that defines it.
    std::map<std::string, std::pair<nlohmann::json, std::filesystem::path>> objects;

    // The object's class, "" for an id no object has.
    std::string ClassOf(const std::string& id) const;
};

// Reads every JSON document below `root`; files that are not JSON are skipped.
ContentIndex IndexContent(const std::filesystem::path& root);
// A JSON document, discarded when it cannot be read or parsed.
nlohmann::json ReadContentJson(const std::filesystem::path& file);
// The ids that `{"ref": id}` entries name anywhere below the node.
std::set<std::string> ReferencedIds(const nlohmann::json& node);
