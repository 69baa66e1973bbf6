#pragma once
// The content folder as read: every object of the JSON documents, in reading
// order, with the output file it goes to and its fields as JSON. Game
// objects become the game object and its components, the hierarchy links
// set as references. Faults throw ContentError.
#include "Tools/BundleBuilder/ContentError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class Object;

struct OutputFile
{
    std::string path;        // below the bundle folder
    std::string logicalName; // how other files name it
    bool isLevel = false;
    bool hasPreloadData = false;
    std::vector<std::size_t> objects;
};

struct ContentObject
{
    std::string file;
    std::string id; // the author's id, or "#n" for the builder's own
    std::string label;
    std::string className;
    int classID = -1;
    std::int32_t localIdentifier = 0;
    std::string resourceKey;
    nlohmann::json fields = nlohmann::json::object();
    std::filesystem::path imageFile;  // textures: the picture, below the content folder
    std::filesystem::path audioFile;  // audio clips: the sound file, below the content folder
    std::filesystem::path packageFile; // substance archives: the kit package, below the content folder
    nlohmann::json spriteCut;         // sprites: texture, rect, pivot and pixelsToUnits
    nlohmann::json clip;              // animation clips: curves, events and settings
    nlohmann::json controller;        // animator controllers: parameters, layers and states
    nlohmann::json avatar;            // avatars: the root game object, the human bone map and limits
    nlohmann::json navMesh;           // navigation meshes: tiles of convex polygons and links
    nlohmann::json terrain;           // terrain data: height map, size, layers and alphamaps
    nlohmann::json mesh;              // meshes: vertices and triangles
    std::string scriptClass;          // script components: "Namespace.Class" of the script
    std::size_t scriptObject = 0;     // script components: the MonoScript, once added
    std::string tagName; // game objects: resolved once the tag manager is read
    std::string layerName;
    std::size_t outputFile = 0;
    Object* object = nullptr;
    std::set<std::size_t> references;
};

class ContentSet
{
public:
    explicit ContentSet(std::filesystem::path content) : m_Content(std::move(content)) {}

    const std::filesystem::path& GetContentFolder() const { return m_Content; }
    std::size_t AddFile(const std::string& path, const std::string& logicalName, bool isLevel, bool hasPreload = false);
    // A new object; the id is the author's (unique) or, when empty, one of the builder's own.
    std::size_t NewObject(const std::string& file, const std::string& id, const std::string& label,
                          const std::string& className, std::size_t outputFile);
    // Reads {"objects": [...]} from the file below the content folder.
    void ReadDocument(const std::string& relative, std::size_t outputFile, const std::string& resourceKey);
    // The JSON files below a folder of the content, sorted.
    std::vector<std::string> ReadFolder(const std::string& folder) const;

    std::vector<OutputFile> files;
    std::vector<ContentObject> objects;
    std::map<std::string, std::size_t> ids;

private:
    nlohmann::json ReadJson(const std::string& relative) const;
    std::size_t ReadEntry(const nlohmann::json& entry, const std::string& file, std::size_t outputFile,
                          const std::string& resourceKey, const std::string& position);
    std::size_t ReadGameObject(const nlohmann::json& entry, const std::string& file, std::size_t outputFile,
                               const std::string& resourceKey, const std::string& position, std::string father);

    std::filesystem::path m_Content;
};

// A reference value: {"ref": id}.
nlohmann::json ContentRef(const std::string& id);

[[noreturn]] void FailContent(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& message);
