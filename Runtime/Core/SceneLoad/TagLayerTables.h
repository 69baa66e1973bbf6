#pragma once
// Process-wide names of tags and layers. The TagManager fills them when it
// is read; until then every lookup fails (-1 or the empty string).
#include <string>
#include <string_view>
#include <vector>

constexpr int kLayerCount = 32;
constexpr unsigned kFirstUserTag = 20000;
constexpr unsigned kLastWrittenUserTag = 30000;
constexpr int kFirstUserLayer = 8;

// -1 when the name is not registered.
int StringToTag(std::string_view name);
// The empty string when the number is not registered.
const std::string& TagToString(unsigned tag);
int StringToLayer(const std::string& name);
// Layers 32 and above (and negative ones) log "Layer index out of bounds".
const std::string& LayerToString(int layer);

// The first registration of a name or number wins; repeats are logged.
void RegisterTag(unsigned tag, const std::string& name);
void RegisterLayer(int layer, const std::string& name);
// Resets to the built-in tags and layers (and the manager's sorting layers).
void RegisterDefaultTagsAndLayers();

// The registered project tag names from 20000 to 30000, by ascending number.
std::vector<std::string> CollectUserTagNames();

// Runtime start-up and shutdown of the tables.
void InitializeTagLayerTables();
void CleanupTagLayerTables();
