#include "Tools/BundleBuilder/BundleBuilder.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Tools/BundleBuilder/ObjectFiller.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
constexpr const char* kDefaultResourcesName = "library/ruvov default resources";
constexpr const char* kBuiltinExtraName = "Resources/ruvov_builtin_extra";
constexpr std::int32_t kBuiltinFontIdentifier = 10102;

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
    json fields = json::object();
    std::string tagName; // game objects: resolved once the tag manager is read
    std::string layerName;
    std::size_t outputFile = 0;
    Object* object = nullptr;
    std::set<std::size_t> references;
};

json Ref(const std::string& id) { return json{{"ref", id}}; }

void CheckKeys(const json& entry, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& label, const char* what)
{
    for (const auto& item : entry.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; }))
            throw ContentError(ContentLocation{file, label, item.key()}, std::string("unknown key of ") + what);
}

class Builder
{
public:
    explicit Builder(const fs::path& content) : m_Content(content) {}
    ~Builder() { DestroyObjects(); }

    void Build(const fs::path& bundle);

private:
    [[noreturn]] static void Fail(const std::string& file, const std::string& object, const std::string& field,
                                  const std::string& message)
    {
        throw ContentError(ContentLocation{file, object, field}, message);
    }

    std::size_t AddFile(const std::string& path, const std::string& logicalName, bool isLevel, bool hasPreload = false)
    {
        OutputFile file;
        file.path = path;
        file.logicalName = logicalName;
        file.isLevel = isLevel;
        file.hasPreloadData = hasPreload;
        m_Files.push_back(file);
        return m_Files.size() - 1;
    }

    json ReadJson(const std::string& relative) const;
    void ReadDocument(const std::string& relative, std::size_t outputFile, const std::string& resourceKey);
    std::size_t ReadEntry(const json& entry, const std::string& file, std::size_t outputFile,
                          const std::string& resourceKey, const std::string& position);
    std::size_t ReadGameObject(const json& entry, const std::string& file, std::size_t outputFile,
                               const std::string& resourceKey, const std::string& position, std::string father);
    std::size_t NewObject(const std::string& file, const std::string& id, const std::string& label,
                          const std::string& className, std::size_t outputFile);
    std::vector<std::string> ReadFolder(const std::string& folder) const;
    std::vector<std::string> LevelList() const;
    void AddBuiltinFont(std::size_t file);
    void AddResourceIndex();
    void AddPreloadData();
    void CheckPlacement() const;
    void AssignLocalIdentifiers();
    void ProduceObjects();
    void FillObjects();
    void Fill(std::size_t index);
    void WriteFile(const OutputFile& file, const fs::path& bundle) const;
    void CopyStreamingAssets(const fs::path& bundle) const;
    void DestroyObjects();

    fs::path m_Content;
    std::vector<OutputFile> m_Files;
    std::vector<ContentObject> m_Objects;
    std::map<std::string, std::size_t> m_IDs;
};

json Builder::ReadJson(const std::string& relative) const
{
    std::ifstream in(m_Content / relative, std::ios::binary);
    if (!in)
        Fail(relative, "", "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        return json::parse(text.str());
    }
    catch (const json::parse_error& error)
    {
        const std::string all = text.str();
        const std::size_t at = std::min<std::size_t>(error.byte, all.size());
        const std::size_t line = 1 + std::size_t(std::count(all.begin(), all.begin() + std::ptrdiff_t(at), '\n'));
        Fail(relative, "", "", "malformed JSON at line " + std::to_string(line) + ": " + error.what());
    }
}

std::vector<std::string> Builder::ReadFolder(const std::string& folder) const
{
    std::vector<std::string> files;
    const fs::path root = m_Content / folder;
    if (!fs::is_directory(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), m_Content).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t Builder::NewObject(const std::string& file, const std::string& id, const std::string& label,
                               const std::string& className, std::size_t outputFile)
{
    ContentObject object;
    object.file = file;
    object.label = label;
    object.className = className;
    object.classID = Object::StringToClassID(className);
    object.outputFile = outputFile;
    const std::size_t index = m_Objects.size();
    object.id = id.empty() ? "#" + std::to_string(index) : id;
    if (!id.empty())
    {
        if (id[0] == '#')
            Fail(file, label, "id", "ids may not start with \"#\"");
        auto [existing, inserted] = m_IDs.emplace(id, index);
        if (!inserted)
            Fail(file, label, "id", "the id \"" + id + "\" is also used in " + m_Objects[existing->second].file);
    }
    else
        m_IDs.emplace(object.id, index);
    m_Objects.push_back(std::move(object));
    m_Files[outputFile].objects.push_back(index);
    return index;
}

std::size_t Builder::ReadEntry(const json& entry, const std::string& file, std::size_t outputFile,
                               const std::string& resourceKey, const std::string& position)
{
    if (!entry.is_object())
        Fail(file, position, "", "an object must be a JSON object");
    auto classField = entry.find("class");
    if (classField == entry.end() || !classField->is_string())
        Fail(file, position, "class", "every object names its class");
    const std::string className = classField->get<std::string>();
    if (className == "GameObject")
        return ReadGameObject(entry, file, outputFile, resourceKey, position, "");

    const std::string id = entry.value("id", json("")).is_string() ? entry.value("id", std::string()) : "";
    const std::string label = id.empty() ? position : id;
    CheckKeys(entry, {"class", "id", "localIdentifier", "fields"}, file, label, "an object");
    if (entry.contains("id") && !entry["id"].is_string())
        Fail(file, label, "id", "expected a string");
    const json localField = entry.value("localIdentifier", json(0));
    if (!localField.is_number_integer() || localField.get<std::int64_t>() < 0 || localField.get<std::int64_t>() > 0x7FFFFFFF)
        Fail(file, label, "localIdentifier", "expected a positive integer");
    const std::int32_t localIdentifier = localField.get<std::int32_t>();
    const json fields = entry.value("fields", json::object());
    if (!fields.is_object())
        Fail(file, label, "fields", "expected a JSON object");
    const std::size_t index = NewObject(file, id, label, className, outputFile);
    ContentObject& object = m_Objects[index];
    object.localIdentifier = localIdentifier;
    object.fields = fields;
    object.resourceKey = resourceKey;
    if (object.classID < 0)
        Fail(file, object.label, "class", "unknown class \"" + className + "\"");
    if (IsDerivedFromClassID(object.classID, Ruvov::Component::kClassID))
        Fail(file, object.label, "class", "a component belongs in a game object's \"components\"");
    return index;
}

std::size_t Builder::ReadGameObject(const json& entry, const std::string& file, std::size_t outputFile,
                                    const std::string& resourceKey, const std::string& position,
                                    std::string father)
{
    std::string id = entry.contains("id") && entry["id"].is_string() ? entry["id"].get<std::string>() : "";
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    const std::string label = !id.empty() ? id : !name.empty() ? name : position;
    CheckKeys(entry, {"class", "id", "name", "tag", "layer", "active", "components", "children"}, file, label,
              "a game object");
    auto expect = [&](const char* key, bool ok, const char* what) {
        if (entry.contains(key) && !ok)
            Fail(file, label, key, what);
    };
    expect("id", entry.value("id", json("")).is_string(), "expected a string");
    expect("name", entry.value("name", json("")).is_string(), "expected a string");
    expect("tag", entry.value("tag", json("")).is_string() || entry.value("tag", json("")).is_number_unsigned(),
           "expected a tag name or number");
    expect("layer", entry.value("layer", json(0)).is_string() || entry.value("layer", json(0)).is_number_unsigned(),
           "expected a layer name or number");
    expect("active", entry.value("active", json(true)).is_boolean(), "expected true or false");
    expect("components", entry.value("components", json::array()).is_array(), "expected a JSON array");
    expect("children", entry.value("children", json::array()).is_array(), "expected a JSON array");

    const std::size_t gameObject = NewObject(file, id, label, "GameObject", outputFile);
    m_Objects[gameObject].resourceKey = resourceKey;
    // m_Objects grows below: the game object is reached by index only.
    json fields = json::object();
    fields["m_Name"] = name;
    fields["m_IsActive"] = entry.value("active", true);
    if (entry.contains("tag"))
    {
        if (entry["tag"].is_string())
            m_Objects[gameObject].tagName = entry["tag"].get<std::string>();
        else
            fields["m_Tag"] = entry["tag"];
    }
    if (entry.contains("layer"))
    {
        if (entry["layer"].is_string())
            m_Objects[gameObject].layerName = entry["layer"].get<std::string>();
        else
            fields["m_Layer"] = entry["layer"];
    }
    m_Objects[gameObject].fields = fields;

    // Components, the transform first.
    std::vector<json> components = entry.value("components", json::array()).get<std::vector<json>>();
    auto isTransform = [](const json& component) {
        const std::string name = component.is_object() ? component.value("class", std::string()) : std::string();
        return name == "Transform" || name == "RectTransform";
    };
    auto transformAt = std::find_if(components.begin(), components.end(), isTransform);
    if (transformAt == components.end())
        components.insert(components.begin(), json{{"class", "Transform"}});
    else
        std::rotate(components.begin(), transformAt, transformAt + 1);

    json pairs = json::array();
    std::size_t transform = 0;
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        const json& component = components[i];
        const std::string where = label + " component " + std::to_string(i);
        if (!component.is_object() || !component.contains("class") || !component["class"].is_string())
            Fail(file, where, "class", "every component names its class");
        CheckKeys(component, {"class", "id", "fields"}, file, where, "a component");
        const std::string componentID = component.value("id", json("")).is_string() ? component.value("id", std::string()) : "";
        if (component.contains("id") && !component["id"].is_string())
            Fail(file, where, "id", "expected a string");
        if (component.contains("fields") && !component["fields"].is_object())
            Fail(file, componentID.empty() ? where : componentID, "fields", "expected a JSON object");
        const std::string className = component["class"].get<std::string>();
        const std::size_t index =
            NewObject(file, componentID, componentID.empty() ? where : componentID, className, outputFile);
        ContentObject& object = m_Objects[index];
        if (object.classID < 0)
            Fail(file, object.label, "class", "unknown class \"" + className + "\"");
        if (!IsDerivedFromClassID(object.classID, Ruvov::Component::kClassID))
            Fail(file, object.label, "class", className + " is not a component");
        object.fields = component.value("fields", json::object());
        for (const char* structural : {"m_GameObject", "m_Father", "m_Children"})
            if (object.fields.contains(structural))
                Fail(file, object.label, structural, "set from the game object hierarchy");
        object.fields["m_GameObject"] = Ref(m_Objects[gameObject].id);
        pairs.push_back(json{{"first", object.classID}, {"second", Ref(object.id)}});
        if (i == 0)
            transform = index;
    }
    m_Objects[gameObject].fields["m_Component"] = pairs;

    json children = json::array();
    const json childEntries = entry.value("children", json::array());
    for (std::size_t i = 0; i < childEntries.size(); ++i)
    {
        const json& child = childEntries[i];
        const std::string where = label + " child " + std::to_string(i);
        if (!child.is_object() || child.value("class", std::string()) != "GameObject")
            Fail(file, where, "class", "children are game objects");
        const std::size_t childObject =
            ReadGameObject(child, file, outputFile, "", where, m_Objects[transform].id);
        // The child's transform is the object made right after it.
        children.push_back(Ref(m_Objects[childObject + 1].id));
    }
    m_Objects[transform].fields["m_Children"] = children;
    m_Objects[transform].fields["m_Father"] = father.empty() ? json(nullptr) : Ref(father);
    return gameObject;
}

void Builder::ReadDocument(const std::string& relative, std::size_t outputFile, const std::string& resourceKey)
{
    const json document = ReadJson(relative);
    if (!document.is_object())
        Fail(relative, "", "", "the file must hold a JSON object");
    for (const auto& item : document.items())
        if (item.key() != "objects")
            Fail(relative, "", item.key(), "unknown key of a content file");
    const json objects = document.value("objects", json::array());
    if (!objects.is_array())
        Fail(relative, "", "objects", "expected a JSON array");
    for (std::size_t i = 0; i < objects.size(); ++i)
        ReadEntry(objects[i], relative, outputFile, resourceKey, "#" + std::to_string(i));
}

std::vector<std::string> Builder::LevelList() const
{
    for (const ContentObject& object : m_Objects)
        if (object.classID == BuildSettings::kClassID)
        {
            auto levels = object.fields.find("levels");
            if (levels == object.fields.end() || !levels->is_array() || levels->empty())
                Fail(object.file, object.label, "levels", "the build needs a list of at least one scene file");
            std::vector<std::string> paths;
            for (const json& level : *levels)
            {
                if (!level.is_string())
                    Fail(object.file, object.label, "levels", "expected scene file names");
                paths.push_back(level.get<std::string>());
            }
            return paths;
        }
    Fail("ProjectSettings", "", "", "no BuildSettings object");
}

// The default font of the built-in resources, unless the content gives one.
void Builder::AddBuiltinFont(std::size_t file)
{
    for (std::size_t index : m_Files[file].objects)
        if (m_Objects[index].localIdentifier == kBuiltinFontIdentifier)
            return;
    Font* font = CreateBuiltinFont();
    if (font == nullptr)
        Fail("BuiltinResources", kBuiltinFontName, "", std::string("cannot read the font file ") + kBuiltinFontFile);
    const std::size_t index = NewObject("BuiltinResources", "", kBuiltinFontName, "Font", file);
    m_Objects[index].localIdentifier = kBuiltinFontIdentifier;
    m_Objects[index].object = font;
}

void Builder::AddResourceIndex()
{
    std::size_t manager = m_Objects.size();
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
        if (m_Objects[i].classID == ResourceManager::kClassID)
            manager = i;
    if (manager == m_Objects.size())
        manager = NewObject("ProjectSettings", "", "ResourceManager", "ResourceManager", 0);
    ContentObject& index = m_Objects[manager];
    if (index.fields.contains("m_Container"))
        Fail(index.file, index.label, "m_Container", "made from the Resources folder");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const ContentObject& object : m_Objects)
        if (!object.resourceKey.empty())
            entries.emplace_back(object.resourceKey, object.id);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    json container = json::array();
    for (const auto& [key, id] : entries)
        container.push_back(json{{"first", key}, {"second", Ref(id)}});
    m_Objects[manager].fields["m_Container"] = container;
}

void Builder::AddPreloadData()
{
    for (std::size_t f = 0; f < m_Files.size(); ++f)
    {
        if (!m_Files[f].hasPreloadData)
            continue;
        json assets = json::array();
        for (std::size_t index : m_Files[f].objects)
            assets.push_back(Ref(m_Objects[index].id));
        const std::size_t preload = NewObject(m_Files[f].path, "", "PreloadData", "PreloadData", f);
        m_Objects[preload].localIdentifier = 1;
        m_Objects[preload].fields["m_Assets"] = assets;
    }
}

// Global managers live only in the project settings; scene objects only in levels.
void Builder::CheckPlacement() const
{
    for (const ContentObject& object : m_Objects)
    {
        const bool global = IsDerivedFromClassID(object.classID, GlobalGameManager::kClassID);
        const bool settings = object.file.rfind("ProjectSettings", 0) == 0;
        if (global != settings)
            Fail(object.file, object.label, "class",
                 global ? "global managers belong in ProjectSettings" : "ProjectSettings holds only global managers");
    }
}

void Builder::AssignLocalIdentifiers()
{
    for (OutputFile& file : m_Files)
    {
        std::set<std::int32_t> used;
        for (std::size_t index : file.objects)
        {
            ContentObject& object = m_Objects[index];
            if (object.localIdentifier == 0)
                continue;
            if (!used.insert(object.localIdentifier).second)
                Fail(object.file, object.label, "localIdentifier",
                     "local identifier " + std::to_string(object.localIdentifier) + " is taken in " + file.path);
        }
        std::int32_t next = 1;
        for (std::size_t index : file.objects)
        {
            ContentObject& object = m_Objects[index];
            if (object.localIdentifier != 0)
                continue;
            while (used.count(next) || (file.hasPreloadData && next == 1))
                ++next;
            object.localIdentifier = next;
            used.insert(next);
        }
    }
}

void Builder::ProduceObjects()
{
    for (ContentObject& object : m_Objects)
    {
        if (object.object != nullptr)
            continue; // made from code
        object.object = Object::Produce(object.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object.object == nullptr)
            Fail(object.file, object.label, "class", "the class " + object.className + " cannot be made in this build");
        object.object->Reset();
    }
}

void Builder::Fill(std::size_t index)
{
    ContentObject& object = m_Objects[index];
    if (!object.tagName.empty())
    {
        const int tag = StringToTag(object.tagName);
        if (tag < 0)
            Fail(object.file, object.label, "tag", "unknown tag \"" + object.tagName + "\"");
        object.fields["m_Tag"] = tag;
    }
    if (!object.layerName.empty())
    {
        const int layer = StringToLayer(object.layerName);
        if (layer < 0)
            Fail(object.file, object.label, "layer", "unknown layer \"" + object.layerName + "\"");
        object.fields["m_Layer"] = layer;
    }
    FieldContext context;
    context.where = ContentLocation{object.file, object.label, ""};
    context.resolve = [this, index](const std::string& id, const std::string& field) {
        const ContentObject& from = m_Objects[index];
        auto found = m_IDs.find(id);
        if (found == m_IDs.end())
            Fail(from.file, from.label, field, "no object has the id \"" + id + "\"");
        const ContentObject& target = m_Objects[found->second];
        const OutputFile& targetFile = m_Files[target.outputFile];
        const bool globalManager = IsDerivedFromClassID(target.classID, GlobalGameManager::kClassID);
        if (target.outputFile != from.outputFile && targetFile.isLevel && !globalManager)
            Fail(from.file, from.label, field, "\"" + id + "\" is a scene object of another file (" + targetFile.path + ")");
        m_Objects[index].references.insert(found->second);
        return ResolvedReference{target.object->GetInstanceID(), target.classID};
    };
    FillObject(*object.object, object.fields, context);
}

void Builder::FillObjects()
{
    // The managers first: the tag manager names the tags scenes use.
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
        if (IsDerivedFromClassID(m_Objects[i].classID, GlobalGameManager::kClassID))
            Fill(i);
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
        if (!IsDerivedFromClassID(m_Objects[i].classID, GlobalGameManager::kClassID))
            Fill(i);
}

void Builder::WriteFile(const OutputFile& file, const fs::path& bundle) const
{
    SerializedFileWriter writer;
    std::map<std::size_t, std::int32_t> externals; // output file -> external index
    for (std::size_t index : file.objects)
    {
        const ContentObject& object = m_Objects[index];
        writer.MapInstanceID(object.object->GetInstanceID(), 0, object.localIdentifier);
        for (std::size_t target : object.references)
        {
            const ContentObject& referenced = m_Objects[target];
            const std::size_t targetFile = referenced.outputFile;
            if (&m_Files[targetFile] == &file)
                continue;
            auto [at, added] = externals.emplace(targetFile, std::int32_t(externals.size() + 1));
            if (added)
            {
                SerializedFileWriterExternal external;
                external.path = m_Files[targetFile].logicalName;
                writer.AddExternal(external);
            }
            writer.MapInstanceID(referenced.object->GetInstanceID(), at->second, referenced.localIdentifier);
        }
    }
    for (std::size_t index : file.objects)
    {
        const ContentObject& object = m_Objects[index];
        writer.AddObject(object.localIdentifier, *object.object, object.classID);
    }
    const fs::path path = bundle / file.path;
    fs::create_directories(path.parent_path());
    if (!writer.WriteToFile(path.string()))
        Fail(file.path, "", "", "cannot be written to " + path.string());
}

void Builder::CopyStreamingAssets(const fs::path& bundle) const
{
    const fs::path source = m_Content / "StreamingAssets";
    const fs::path target = bundle / "Data" / "Raw";
    fs::create_directories(target);
    if (fs::is_directory(source))
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Builder::DestroyObjects()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (it->object != nullptr)
        {
            if (Object* live = Object::IDToPointer(it->object->GetInstanceID()))
                DestroySingleObject(live);
            it->object = nullptr;
        }
}

std::string ResourceKey(const std::string& relative)
{
    std::string key = fs::path(relative).lexically_relative("Resources").replace_extension().generic_string();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

void Builder::Build(const fs::path& bundle)
{
    const std::size_t mainData = AddFile("Data/mainData", "mainData", true);
    for (const std::string& file : ReadFolder("ProjectSettings"))
        ReadDocument(file, mainData, "");
    const std::vector<std::string> levels = LevelList();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const std::size_t file = i == 0 ? mainData : AddFile("Data/level" + std::to_string(i - 1), "level" + std::to_string(i - 1), true);
        if (!fs::is_regular_file(m_Content / levels[i]))
            Fail("ProjectSettings", "BuildSettings", "levels[" + std::to_string(i) + "]", "no scene file " + levels[i]);
        ReadDocument(levels[i], file, "");
    }
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const std::string name = "sharedassets" + std::to_string(i) + ".assets";
        const std::size_t file = AddFile("Data/" + name, name, false, true);
        if (i == 0)
            for (const std::string& asset : ReadFolder("Assets"))
                ReadDocument(asset, file, "");
    }
    const std::size_t resources = AddFile("Data/resources.assets", "resources.assets", false);
    for (const std::string& resource : ReadFolder("Resources"))
        ReadDocument(resource, resources, ResourceKey(resource));
    const std::size_t builtin = AddFile("Data/ruvov default resources", kDefaultResourcesName, false);
    const std::size_t extra = AddFile("Data/Resources/ruvov_builtin_extra", kBuiltinExtraName, false);
    if (fs::is_regular_file(m_Content / "BuiltinResources/ruvov default resources.json"))
        ReadDocument("BuiltinResources/ruvov default resources.json", builtin, "");
    if (fs::is_regular_file(m_Content / "BuiltinResources/ruvov_builtin_extra.json"))
        ReadDocument("BuiltinResources/ruvov_builtin_extra.json", extra, "");

    AddBuiltinFont(builtin);
    CheckPlacement();
    AddResourceIndex();
    AddPreloadData();
    AssignLocalIdentifiers();
    ProduceObjects();
    FillObjects();

    fs::path staging = bundle;
    staging += ".partial";
    fs::remove_all(staging);
    try
    {
        for (const OutputFile& file : m_Files)
            WriteFile(file, staging);
        CopyStreamingAssets(staging);
    }
    catch (...)
    {
        fs::remove_all(staging);
        throw;
    }
    fs::remove_all(bundle);
    fs::rename(staging, bundle);
}
} // namespace

void BuildBundle(const std::string& contentFolder, const std::string& bundleFolder)
{
    Builder builder{fs::path(contentFolder)};
    builder.Build(fs::path(bundleFolder));
}
