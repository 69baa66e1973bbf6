/*
 * Turns the JSON documents of the content folder into one flat list of object records, each tied
 * to an output file and found by id. ReadDocument parses a document and hands each entry to
 * ReadEntry, which passes game objects on to ReadGameObject, and that calls itself for children.
 * All records are made by NewObject, which keeps the object list, the id map and the output file's
 * list in step, so the output file has to be added with AddFile first. Records link to each other
 * through {"ref": id} values, not pointers. A fault throws at once and leaves the records read so
 * far in the set.
 */
#include "Tools/BundleBuilder/ContentReader.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

// The inner pair starts with a string, so the library builds an object, {"ref": id}, and not a
// nested array.
json ContentRef(const std::string& id) { return json{{"ref", id}}; }

// Does not return, which callers count on: they use a value right after its check, and ReadJson
// ends in this call without a return statement.
void FailContent(const std::string& file, const std::string& object, const std::string& field,
                 const std::string& message)
{
    throw ContentError(ContentLocation{file, object, field}, message);
}

namespace
{
// The entry must already be known to be a JSON object. The offending key itself becomes the field
// of the error, so a misspelt key is reported by name instead of being ignored.
void CheckKeys(const json& entry, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& label, const char* what)
{
    for (const auto& item : entry.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; }))
            throw ContentError(ContentLocation{file, label, item.key()}, std::string("unknown key of ") + what);
}

// A file named by a content file: relative to the folder of that JSON file,
// and kept inside the content folder.
fs::path NamedContentFile(const std::string& file, const std::string& label, const std::string& field,
                          const std::string& given, const char* what)
{
    // Works on the text of the path alone, so a file that does not exist is noticed only when
    // something opens it. From "Levels/Room.json", "../Textures/a.png" becomes "Textures/a.png",
    // while "../../a.png" becomes "../a.png" and is refused below. An absolute path replaces the
    // folder before it and is refused too.
    const fs::path relative = (fs::path(file).parent_path() / given).lexically_normal();
    // The test for an empty path has to come before the first part is looked at, since an empty
    // path has no first part.
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        FailContent(file, label, field, std::string("the ") + what + " must lie inside the content folder");
    return relative;
}

// A field given as {"textFile": path} takes the text of that file.
void ReadTextFiles(json& fields, const fs::path& content, const std::string& file, const std::string& label)
{
    // Replaces values in place and adds or removes no key, so the iteration stays valid. Only the
    // top level of the fields is searched; a "textFile" nested deeper stays as it is.
    for (auto& [name, value] : fields.items())
    {
        if (!value.is_object() || !value.contains("textFile"))
            continue;
        // An object that has "textFile" next to other keys is a fault, not an ordinary field
        // value.
        if (value.size() != 1 || !value["textFile"].is_string())
            FailContent(file, label, name, "expected {\"textFile\": \"path\"}");
        const fs::path relative = NamedContentFile(file, label, name, value["textFile"].get<std::string>(), "text file");
        // Binary mode keeps the bytes as they are, with no change of line endings on Windows.
        std::ifstream in(content / relative, std::ios::binary);
        if (!in)
            FailContent(file, label, name, "cannot read the text file \"" + relative.generic_string() + "\"");
        std::stringstream text;
        // An empty file makes this insertion set the stream's fail state, but the text is then
        // still the empty string, which is the value wanted.
        text << in.rdbuf();
        value = text.str();
    }
}

// The count must match exactly; whole numbers and fractions both pass.
bool IsNumberList(const json& value, std::size_t count)
{
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

// "sprite": {"texture": id, "rect": [x, y, width, height], "pivot": [x, y], "pixelsToUnits": n}
// with pivot (0.5, 0.5) and 100 pixels a unit unless given.
json ReadSpriteCut(const json& entry, const std::string& file, const std::string& label)
{
    // The caller has already checked that "sprite" is there: indexing a constant JSON object by an
    // absent key is undefined.
    const json& cut = entry["sprite"];
    if (!cut.is_object())
        FailContent(file, label, "sprite", "expected a JSON object");
    CheckKeys(cut, {"texture", "rect", "pivot", "pixelsToUnits"}, file, label, "a sprite cut");
    if (!cut.contains("texture") || !cut["texture"].is_string())
        FailContent(file, label, "sprite.texture", "expected the id of a texture");
    if (!cut.contains("rect") || !IsNumberList(cut["rect"], 4))
        FailContent(file, label, "sprite.rect", "expected [x, y, width, height] in texture pixels");
    // Works on a copy because the entry is constant and defaults are filled in. The result has all
    // four keys: {"texture": "atlas", "rect": [0, 0, 64, 32]} comes back with pivot [0.5, 0.5] and
    // pixelsToUnits 100.
    json read = cut;
    // The default stands in only for an absent key. An explicit null is kept and fails the check
    // that follows.
    read["pivot"] = cut.value("pivot", json::array({0.5, 0.5}));
    if (!IsNumberList(read["pivot"], 2))
        FailContent(file, label, "sprite.pivot", "expected [x, y] within the rectangle");
    read["pixelsToUnits"] = cut.value("pixelsToUnits", json(100.0));
    // The type is tested first, because reading a string as a double would throw the library's own
    // exception, without file or object.
    if (!read["pixelsToUnits"].is_number() || read["pixelsToUnits"].get<double>() <= 0)
        FailContent(file, label, "sprite.pixelsToUnits", "expected a positive number");
    return read;
}
} // namespace

// The index returned is what NewObject and ReadDocument take as their output file. It stays valid
// while files are only appended.
std::size_t ContentSet::AddFile(const std::string& path, const std::string& logicalName, bool isLevel, bool hasPreload)
{
    OutputFile file;
    file.path = path;
    file.logicalName = logicalName;
    file.isLevel = isLevel;
    file.hasPreloadData = hasPreload;
    files.push_back(file);
    return files.size() - 1;
}

json ContentSet::ReadJson(const std::string& relative) const
{
    std::ifstream in(m_Content / relative, std::ios::binary);
    if (!in)
        FailContent(relative, "", "", "cannot be read");
    // Declared outside the try block because the handler counts lines in the same text the parser
    // saw.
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
        FailContent(relative, "", "", "malformed JSON at line " + std::to_string(line) + ": " + error.what());
    }
}

std::vector<std::string> ContentSet::ReadFolder(const std::string& folder) const
{
    std::vector<std::string> found;
    const fs::path root = m_Content / folder;
    // A folder that does not exist gives an empty list, not a fault.
    if (!fs::is_directory(root))
        return found;
    // The extension is compared exactly, so "A.JSON" is passed over. The paths found are relative
    // to the content folder with forward slashes, the form ReadDocument takes.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            found.push_back(fs::relative(entry.path(), m_Content).generic_string());
    // Directory iteration has no set order. Sorting makes the reading order repeatable, and with
    // it the "#n" ids, which come from positions in the object list.
    std::sort(found.begin(), found.end());
    return found;
}

// Returns the index of the new record. Appending may move the whole list in memory, so a reference
// into it taken before this call must not be used after it; hold indices instead.
std::size_t ContentSet::NewObject(const std::string& file, const std::string& id, const std::string& label,
                               const std::string& className, std::size_t outputFile)
{
    ContentObject object;
    object.file = file;
    object.label = label;
    object.className = className;
    // An unknown class is not refused here: the callers look for a negative class id once the
    // record exists.
    object.classID = Object::StringToClassID(className);
    object.outputFile = outputFile;
    const std::size_t index = objects.size();
    // The builder's own id is the record's index, so the tenth object without an id becomes "#9".
    // Such ids cannot clash with each other, nor with the author's, which may not start with "#".
    object.id = id.empty() ? "#" + std::to_string(index) : id;
    if (!id.empty())
    {
        if (id[0] == '#')
            FailContent(file, label, "id", "ids may not start with \"#\"");
        // For a duplicate, emplace leaves the first entry in place and returns it, which is how
        // the message can name the file that used the id first.
        auto [existing, inserted] = ids.emplace(id, index);
        if (!inserted)
            FailContent(file, label, "id", "the id \"" + id + "\" is also used in " + objects[existing->second].file);
    }
    else
        ids.emplace(object.id, index);
    objects.push_back(std::move(object));
    // Keeps the output file's objects in reading order as well.
    files[outputFile].objects.push_back(index);
    return index;
}

// Checks what all classes share, creates the record, then takes the source data that belongs to
// one class. The position, such as "#2", names the entry in errors when it has no id.
std::size_t ContentSet::ReadEntry(const json& entry, const std::string& file, std::size_t outputFile,
                               const std::string& resourceKey, const std::string& position)
{
    if (!entry.is_object())
        FailContent(file, position, "", "an object must be a JSON object");
    auto classField = entry.find("class");
    if (classField == entry.end() || !classField->is_string())
        FailContent(file, position, "class", "every object names its class");
    const std::string className = classField->get<std::string>();
    // Game objects branch off before the key check because they allow other keys. The empty last
    // argument makes this one a root, with no father.
    if (className == "GameObject")
        return ReadGameObject(entry, file, outputFile, resourceKey, position, "");

    // An id of the wrong type counts as empty for now, so that there is a label to report with;
    // the fault itself is raised after the key check.
    const std::string id = entry.value("id", json("")).is_string() ? entry.value("id", std::string()) : "";
    const std::string label = id.empty() ? position : id;
    // Lets through the source keys of every class; the blocks below decide which class may have
    // which.
    CheckKeys(entry, {"class", "id", "localIdentifier", "fields", "image", "sprite", "audio", "clip", "controller", "avatar", "navMesh", "terrain", "mesh", "script", "package"}, file, label,
              "an object");
    if (entry.contains("id") && !entry["id"].is_string())
        FailContent(file, label, "id", "expected a string");
    // Absent means 0. The range is tested in 64 bits before the value is narrowed, so 2147483648
    // is refused instead of turning negative.
    const json localField = entry.value("localIdentifier", json(0));
    if (!localField.is_number_integer() || localField.get<std::int64_t>() < 0 ||
        localField.get<std::int64_t>() > 0x7FFFFFFF)
        FailContent(file, label, "localIdentifier", "expected a positive integer");
    const std::int32_t localIdentifier = localField.get<std::int32_t>();
    json fields = entry.value("fields", json::object());
    if (!fields.is_object())
        FailContent(file, label, "fields", "expected a JSON object");
    ReadTextFiles(fields, m_Content, file, label);
    const std::size_t index = NewObject(file, id, label, className, outputFile);
    // This reference holds to the end of the method because nothing below adds another object.
    ContentObject& object = objects[index];
    object.localIdentifier = localIdentifier;
    object.fields = fields;
    object.resourceKey = resourceKey;
    if (object.classID < 0)
        FailContent(file, object.label, "class", "unknown class \"" + className + "\"");
    // Only the resolved path is kept, relative to the content folder; the picture is not opened
    // here. Sound and package files are handled the same way.
    if (entry.contains("image"))
    {
        if (className != "Texture2D")
            FailContent(file, object.label, "image", "only a Texture2D is made from an image file");
        if (!entry["image"].is_string())
            FailContent(file, object.label, "image", "expected the path of a PNG or JPEG file");
        object.imageFile = NamedContentFile(file, object.label, "image", entry["image"].get<std::string>(), "image file");
    }
    if (entry.contains("audio"))
    {
        if (className != "AudioClip")
            FailContent(file, object.label, "audio", "only an AudioClip is made from a sound file");
        if (!entry["audio"].is_string())
            FailContent(file, object.label, "audio", "expected the path of a sound file");
        object.audioFile = NamedContentFile(file, object.label, "audio", entry["audio"].get<std::string>(), "sound file");
    }
    if (entry.contains("package"))
    {
        if (className != "SubstanceArchive")
            FailContent(file, object.label, "package", "only a SubstanceArchive is made from a package file");
        if (!entry["package"].is_string())
            FailContent(file, object.label, "package", "expected the path of a procedural-texture package");
        object.packageFile =
            NamedContentFile(file, object.label, "package", entry["package"].get<std::string>(), "package file");
    }
    if (entry.contains("sprite"))
    {
        if (className != "Sprite")
            FailContent(file, object.label, "sprite", "only a Sprite is cut out of a texture");
        object.spriteCut = ReadSpriteCut(entry, file, object.label);
    }
    // The curves are stored as given, with no check of their form. The same goes for the
    // controller, avatar, navMesh and mesh data below, unlike the sprite cut, which is checked in
    // full above.
    if (entry.contains("clip"))
    {
        if (className != "AnimationClip")
            FailContent(file, object.label, "clip", "only an AnimationClip is made from curves");
        object.clip = entry["clip"];
    }
    if (entry.contains("controller"))
    {
        if (className != "AnimatorController")
            FailContent(file, object.label, "controller", "only an AnimatorController is made from layers and states");
        object.controller = entry["controller"];
    }
    if (entry.contains("avatar"))
    {
        if (className != "Avatar")
            FailContent(file, object.label, "avatar", "only an Avatar is made over a hierarchy");
        object.avatar = entry["avatar"];
    }
    if (entry.contains("navMesh"))
    {
        if (className != "NavMesh")
            FailContent(file, object.label, "navMesh", "only a NavMesh is made from tiles of polygons");
        object.navMesh = entry["navMesh"];
    }
    if (entry.contains("mesh"))
    {
        if (className != "Mesh")
            FailContent(file, object.label, "mesh", "only a Mesh is made from vertices and triangles");
        object.mesh = entry["mesh"];
    }
    if (entry.contains("terrain"))
    {
        if (className != "TerrainData")
            FailContent(file, object.label, "terrain", "only a TerrainData is made from a height map");
        object.terrain = entry["terrain"];
        // A string names a height map file and is rewritten relative to the content folder:
        // "hill.raw" in "Levels/Hill.json" becomes "Levels/hill.raw". Heights of another type are
        // left untouched.
        if (object.terrain.is_object() && object.terrain.contains("heights") && object.terrain["heights"].is_string())
            object.terrain["heights"] =
                NamedContentFile(file, object.label, "terrain.heights", object.terrain["heights"].get<std::string>(),
                                 "height map")
                    .generic_string();
    }
    // A MonoBehaviour naming its script on its own is a scriptable-object asset.
    const bool scriptAsset = object.classID == MonoBehaviour::kClassID && entry.contains("script");
    if (scriptAsset)
    {
        if (!entry["script"].is_string() || entry["script"].get<std::string>().empty())
            FailContent(file, object.label, "script", "expected the script class as \"Namespace.Class\"");
        object.scriptClass = entry["script"].get<std::string>();
    }
    else if (entry.contains("script"))
        FailContent(file, object.label, "script", "only a MonoBehaviour names a script class");
    // A MonoBehaviour with a script is the one component class allowed on its own. Without
    // "script" it ends up here and is refused like other components.
    if (!scriptAsset && IsDerivedFromClassID(object.classID, Ruvov::Component::kClassID))
        FailContent(file, object.label, "class", "a component belongs in a game object's \"components\"");
    return index;
}

// Appends the game object, then its components with the transform first, then each child's whole
// subtree. With two components, a game object at index 5 has them at 6 and 7, and its first child
// starts at 8. The father is the id of the parent's transform, not of the parent game object. It
// is passed by value because the caller's string sits in the object list, which may move while
// this runs.
std::size_t ContentSet::ReadGameObject(const json& entry, const std::string& file, std::size_t outputFile,
                                    const std::string& resourceKey, const std::string& position,
                                    std::string father)
{
    std::string id = entry.contains("id") && entry["id"].is_string() ? entry["id"].get<std::string>() : "";
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    const std::string label = !id.empty() ? id : !name.empty() ? name : position;
    CheckKeys(entry, {"class", "id", "name", "tag", "layer", "active", "components", "children"}, file, label,
              "a game object");
    // Reports only keys that are present; the defaults in the calls below merely give the type
    // tests something to look at when a key is absent.
    auto expect = [&](const char* key, bool ok, const char* what) {
        if (entry.contains(key) && !ok)
            FailContent(file, label, key, what);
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
    // The resource key goes to the game object alone; neither its components nor its children
    // receive it.
    objects[gameObject].resourceKey = resourceKey;
    // objects grows below: the game object is reached by index only.
    json fields = json::object();
    fields["m_Name"] = name;
    fields["m_IsActive"] = entry.value("active", true);
    if (entry.contains("tag"))
    {
        // A number goes straight into the fields, while a name is set aside to be resolved later.
        // The layer is treated alike.
        if (entry["tag"].is_string())
            objects[gameObject].tagName = entry["tag"].get<std::string>();
        else
            fields["m_Tag"] = entry["tag"];
    }
    if (entry.contains("layer"))
    {
        if (entry["layer"].is_string())
            objects[gameObject].layerName = entry["layer"].get<std::string>();
        else
            fields["m_Layer"] = entry["layer"];
    }
    objects[gameObject].fields = fields;

    // Components, the transform first.
    std::vector<json> components = entry.value("components", json::array()).get<std::vector<json>>();
    // Entries that are not objects count as no transform here, so that the loop below can report
    // them with their position.
    auto isTransform = [](const json& component) {
        const std::string name = component.is_object() ? component.value("class", std::string()) : std::string();
        return name == "Transform" || name == "RectTransform";
    };
    // A missing transform is added as a plain Transform; an existing one moves to the front while
    // the rest keep their order, so [A, B, Transform, C] becomes [Transform, A, B, C]. The parent
    // depends on this: it expects a child's transform at the child's index plus one.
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
        // The number counts after the reordering, so the transform is component 0, and a renderer
        // listed before it is reported as component 1.
        const std::string where = label + " component " + std::to_string(i);
        if (!component.is_object() || !component.contains("class") || !component["class"].is_string())
            FailContent(file, where, "class", "every component names its class");
        CheckKeys(component, {"class", "id", "fields", "script"}, file, where, "a component");
        const json idField = component.value("id", json(""));
        const std::string componentID = idField.is_string() ? idField.get<std::string>() : "";
        if (component.contains("id") && !component["id"].is_string())
            FailContent(file, where, "id", "expected a string");
        if (component.contains("fields") && !component["fields"].is_object())
            FailContent(file, componentID.empty() ? where : componentID, "fields", "expected a JSON object");
        const std::string className = component["class"].get<std::string>();
        const std::size_t index =
            NewObject(file, componentID, componentID.empty() ? where : componentID, className, outputFile);
        // Valid only until the next NewObject call, which comes in the next round of the loop.
        ContentObject& object = objects[index];
        if (object.classID < 0)
            FailContent(file, object.label, "class", "unknown class \"" + className + "\"");
        if (!IsDerivedFromClassID(object.classID, Ruvov::Component::kClassID))
            FailContent(file, object.label, "class", className + " is not a component");
        object.fields = component.value("fields", json::object());
        const bool isScript = object.classID == MonoBehaviour::kClassID;
        // One comparison catches both faults: a MonoBehaviour without a script and another
        // component with one.
        if (component.contains("script") != isScript)
            FailContent(file, object.label, "script",
                        isScript ? "a MonoBehaviour names its script class" : "only a MonoBehaviour names a script class");
        if (isScript)
        {
            if (!component["script"].is_string() || component["script"].get<std::string>().empty())
                FailContent(file, object.label, "script", "expected the script class as \"Namespace.Class\"");
            object.scriptClass = component["script"].get<std::string>();
        }
        // These links come from the nesting of the document. A value given by the author is
        // refused, since it could contradict that nesting or be silently overwritten.
        for (const char* structural : {"m_GameObject", "m_Father", "m_Children"})
            if (object.fields.contains(structural))
                FailContent(file, object.label, structural, "set from the game object hierarchy");
        object.fields["m_GameObject"] = ContentRef(objects[gameObject].id);
        // Each entry pairs the component's class id with a reference to it, in the order in which
        // the components were created.
        pairs.push_back(json{{"first", object.classID}, {"second", ContentRef(object.id)}});
        if (i == 0)
            transform = index;
    }
    objects[gameObject].fields["m_Component"] = pairs;

    json children = json::array();
    const json childEntries = entry.value("children", json::array());
    for (std::size_t i = 0; i < childEntries.size(); ++i)
    {
        const json& child = childEntries[i];
        const std::string where = label + " child " + std::to_string(i);
        if (!child.is_object() || child.value("class", std::string()) != "GameObject")
            FailContent(file, where, "class", "children are game objects");
        // A child gets no resource key, and this object's transform as its father. The recursion
        // may move the object list, so the results are reached by index afterwards.
        const std::size_t childObject =
            ReadGameObject(child, file, outputFile, "", where, objects[transform].id);
        // The child's transform is the object made right after it.
        children.push_back(ContentRef(objects[childObject + 1].id));
    }
    // Both links are written on every game object's transform: an empty array when there are no
    // children, and null as the father of a root.
    objects[transform].fields["m_Children"] = children;
    objects[transform].fields["m_Father"] = father.empty() ? json(nullptr) : ContentRef(father);
    return gameObject;
}

// Gives every top-level entry of the document the same output file and resource key.
void ContentSet::ReadDocument(const std::string& relative, std::size_t outputFile, const std::string& resourceKey)
{
    const json document = ReadJson(relative);
    if (!document.is_object())
        FailContent(relative, "", "", "the file must hold a JSON object");
    for (const auto& item : document.items())
        if (item.key() != "objects")
            FailContent(relative, "", item.key(), "unknown key of a content file");
    // A local copy that hides the member of the same name, so the loop runs over the document's
    // entries while ReadEntry extends the member. A document without "objects" is valid and adds
    // nothing.
    const json objects = document.value("objects", json::array());
    if (!objects.is_array())
        FailContent(relative, "", "objects", "expected a JSON array");
    // The position counts entries of this document, whereas a builder's id counts records of the
    // whole set. If the first entry of an empty set is a game object with just a transform, the
    // second is labelled "#1" but, lacking an id, gets "#2".
    for (std::size_t i = 0; i < objects.size(); ++i)
        ReadEntry(objects[i], relative, outputFile, resourceKey, "#" + std::to_string(i));
}
