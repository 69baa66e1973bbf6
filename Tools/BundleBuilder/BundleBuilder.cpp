/*
 * Turns a content folder into an application bundle in two stages: everything is first gathered
 * and filled in memory, and then every output file is written. The shared state is one ContentSet,
 * whose objects and output files refer to each other by index; each step of Build adds to it or
 * relies on what an earlier step put there. Objects are read, checked, given local identifiers,
 * produced as engine objects, and filled, with managers before scenes and avatars last. References
 * met while filling are recorded per object, and WriteFile later turns them into external file
 * entries. The files go into a staging folder that replaces the bundle when all of them are
 * written, so a fault in the content leaves the previous bundle in place.
 */
#include "Tools/BundleBuilder/BundleBuilder.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Tools/BundleBuilder/AudioImport.h"
#include "Tools/BundleBuilder/AvatarImport.h"
#include "Tools/BundleBuilder/ClipImport.h"
#include "Tools/BundleBuilder/MeshImport.h"
#include "Tools/BundleBuilder/NavMeshImport.h"
#include "Tools/BundleBuilder/TerrainImport.h"
#include "Tools/BundleBuilder/ControllerImport.h"
#include "Tools/BundleBuilder/ContentReader.h"
#include "Tools/BundleBuilder/ImageImport.h"
#include "Tools/BundleBuilder/ObjectFiller.h"
#include "Tools/BundleBuilder/PackageImport.h"
#include "Tools/BundleBuilder/ScriptComponents.h"
#include "Tools/BundleBuilder/StreamingDatabases.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// The logical names of the two built-in files. WriteFile puts the logical name, not the path on
// disk, into the external entries of files that refer to them, so these differ from the paths
// given in Build.
constexpr const char* kDefaultResourcesName = "library/ruvov default resources";
constexpr const char* kBuiltinExtraName = "Resources/ruvov_builtin_extra";
// The local identifier under which AddBuiltinFont looks for the default font in the built-in
// resources file, and which it gives the font it adds. It is set before AssignLocalIdentifiers
// runs, so no numbered-by-default object can take it.
constexpr std::int32_t kBuiltinFontIdentifier = 10102;

// Holds the state of one build. Build is meant to run once per instance, since it adds to m_Set
// without clearing it, and the destructor destroys the engine objects whether the build ended
// normally or by an exception.
class Builder
{
public:
    Builder(const fs::path& content, const BundleChecks& checks) : m_Set(content), m_Checks(checks) {}
    ~Builder() { DestroyObjects(); }

    void Build(const fs::path& bundle);
    const std::vector<std::string>& GetWarnings() const { return m_Warnings; }

private:
    std::vector<std::string> LevelList() const;
    void AddBuiltinFont(std::size_t file);
    void AddResourceIndex();
    void AddPreloadData();
    void CheckPlacement() const;
    void RunChecks();
    void AssignLocalIdentifiers();
    void AddScripts();
    std::size_t FindManager(int classID) const;
    void WakeScriptManager();
    void AttachScript(std::size_t index);
    void ProduceObjects();
    void ImportImages();
    void FillObjects();
    void Fill(std::size_t index);
    void WriteFile(const OutputFile& file, const fs::path& bundle) const;
    void CopyStreamingAssets(const fs::path& bundle) const;
    void WriteInfoPlist(const fs::path& bundle) const;
    void DestroyObjects();

    // NewObject adds to m_Set.objects while some steps are going through it, so code that adds
    // objects keeps indexes or copies across the call, not references to entries.
    ContentSet m_Set;
    BundleChecks m_Checks;
    std::vector<std::string> m_Warnings;
    // Set when AddScripts meets the first script component. WakeScriptManager does nothing while
    // it is false, so content without scripts needs no MonoManager.
    bool m_HasScripts = false;
    Object* m_ScriptManager = nullptr; // woken, in the manager context while building
};

// Answers the scene files in level order from the first BuildSettings object, so the
// ProjectSettings documents must have been read before. The list holds at least one entry, which
// Build relies on to have a level 0 and a sharedassets0.
std::vector<std::string> Builder::LevelList() const
{
    for (const ContentObject& object : m_Set.objects)
        if (object.classID == BuildSettings::kClassID)
        {
            auto levels = object.fields.find("levels");
            if (levels == object.fields.end() || !levels->is_array() || levels->empty())
                FailContent(object.file, object.label, "levels", "the build needs a list of at least one scene file");
            std::vector<std::string> paths;
            for (const json& level : *levels)
            {
                // Each earlier entry has been pushed or has ended the build, so the number of
                // paths so far is the index of this entry: the third faulty level is reported as
                // levels[2].
                const std::string field = "levels[" + std::to_string(paths.size()) + "]";
                if (!level.is_string())
                    FailContent(object.file, object.label, field, "expected a scene file name");
                if (!fs::is_regular_file(m_Set.GetContentFolder() / level.get<std::string>()))
                    FailContent(object.file, object.label, field, "no scene file " + level.get<std::string>());
                paths.push_back(level.get<std::string>());
            }
            return paths;
        }
    FailContent("ProjectSettings", "", "", "no BuildSettings object");
}

// The default font of the built-in resources: made from the built-in face,
// with the fields the content gives it there (its glyph texture and default
// material) on top; a content font that carries its own m_FontData stays
// as given.
void Builder::AddBuiltinFont(std::size_t file)
{
    // The object count stands for "not found" here; a real index is always smaller.
    std::size_t index = m_Set.objects.size();
    for (std::size_t candidate : m_Set.files[file].objects)
        if (m_Set.objects[candidate].localIdentifier == kBuiltinFontIdentifier)
            index = candidate;
    // Something else under this identifier, or a font with its own data, is left alone. A font
    // entry without m_FontData goes on and receives the built-in face below.
    if (index < m_Set.objects.size() &&
        (m_Set.objects[index].classID != Font::kClassID || m_Set.objects[index].fields.contains("m_FontData")))
        return;
    Font* font = CreateBuiltinFont();
    if (font == nullptr)
        FailContent("BuiltinResources", kBuiltinFontName, "",
                    std::string("cannot read the font file ") + kBuiltinFontFile);
    if (index == m_Set.objects.size())
    {
        index = m_Set.NewObject("BuiltinResources", "", kBuiltinFontName, "Font", file);
        m_Set.objects[index].localIdentifier = kBuiltinFontIdentifier;
    }
    // Setting the object now makes ProduceObjects skip this entry, so the face is not reset. The
    // entry's own fields are laid over it later by Fill.
    m_Set.objects[index].object = font;
}

// Builds the resource manager's table of (key, reference) pairs from every object with a resource
// key. It works on content fields, not engine objects, so the references go through the same
// resolving in Fill as authored ones.
void Builder::AddResourceIndex()
{
    std::size_t manager = m_Set.objects.size();
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (m_Set.objects[i].classID == ResourceManager::kClassID)
            manager = i;
    // Without an authored ResourceManager one is made in output file 0, which is mainData because
    // Build adds that file first.
    if (manager == m_Set.objects.size())
        manager = m_Set.NewObject("ProjectSettings", "", "ResourceManager", "ResourceManager", 0);
    ContentObject& index = m_Set.objects[manager];
    if (index.fields.contains("m_Container"))
        FailContent(index.file, index.label, "m_Container", "made from the Resources folder");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const ContentObject& object : m_Set.objects)
        if (!object.resourceKey.empty())
            entries.emplace_back(object.resourceKey, object.id);
    // Sorted by the bytes of the key. The sort is stable, so objects that share a key keep the
    // order in which they were read: b, a(1), a(2) becomes a(1), a(2), b.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    json container = json::array();
    for (const auto& [key, id] : entries)
        container.push_back(json{{"first", key}, {"second", ContentRef(id)}});
    m_Set.objects[manager].fields["m_Container"] = container;
}

void Builder::AddPreloadData()
{
    for (std::size_t f = 0; f < m_Set.files.size(); ++f)
    {
        if (!m_Set.files[f].hasPreloadData)
            continue;
        // The list is complete before the PreloadData object is added to the same file, so the
        // object does not list itself.
        json assets = json::array();
        for (std::size_t index : m_Set.files[f].objects)
            assets.push_back(ContentRef(m_Set.objects[index].id));
        const std::size_t preload = m_Set.NewObject(m_Set.files[f].path, "", "PreloadData", "PreloadData", f);
        // Claims identifier 1 before AssignLocalIdentifiers runs. An object of the file that was
        // authored with identifier 1 then ends the build there as a duplicate.
        m_Set.objects[preload].localIdentifier = 1;
        m_Set.objects[preload].fields["m_Assets"] = assets;
    }
}

// Global managers live only in the project settings; scene objects only in levels.
void Builder::CheckPlacement() const
{
    for (const ContentObject& object : m_Set.objects)
    {
        const bool global = IsDerivedFromClassID(object.classID, GlobalGameManager::kClassID);
        // Tests whether the content file's name starts with "ProjectSettings". The two flags must
        // agree, so one comparison catches both a manager outside the settings and another object
        // inside them.
        const bool settings = object.file.rfind("ProjectSettings", 0) == 0;
        if (global != settings)
            FailContent(object.file, object.label, "class",
                 global ? "global managers belong in ProjectSettings" : "ProjectSettings holds only global managers");
    }
}

// Runs the checks the caller asked for; by default-empty lists the last two are skipped. Only the
// game-source check answers warnings, which are kept for GetWarnings.
void Builder::RunChecks()
{
    if (m_Checks.drawableRenderers)
        CheckDrawableRenderers(m_Set);
    if (!m_Checks.requiredResources.empty())
        CheckRequiredResources(m_Set, m_Checks.requiredResources);
    if (!m_Checks.gameSources.empty())
        m_Warnings = MissingResourceWarnings(m_Checks.gameSources, m_Set);
}

// Numbers the objects of each output file separately, as a local identifier has to be unique only
// within its file. Authored numbers are collected first so that a default number cannot collide
// with one that appears later in the file.
void Builder::AssignLocalIdentifiers()
{
    for (OutputFile& file : m_Set.files)
    {
        std::set<std::int32_t> used;
        for (std::size_t index : file.objects)
        {
            ContentObject& object = m_Set.objects[index];
            if (object.localIdentifier == 0)
                continue;
            if (!used.insert(object.localIdentifier).second)
                FailContent(object.file, object.label, "localIdentifier",
                     "local identifier " + std::to_string(object.localIdentifier) + " is taken in " + file.path);
        }
        // Default numbers fill the gaps from 1 upwards. With authored 2 and three unnumbered
        // objects, these get 1, 3 and 4; in a file with preload data 1 is taken, and they get 3, 4
        // and 5.
        std::int32_t next = 1;
        for (std::size_t index : file.objects)
        {
            ContentObject& object = m_Set.objects[index];
            if (object.localIdentifier != 0)
                continue;
            while (used.count(next) || (file.hasPreloadData && next == 1))
                ++next;
            object.localIdentifier = next;
            used.insert(next);
        }
    }
}

// Answers the first object of the class, or the object count when there is none; a caller has to
// compare before using it as an index.
std::size_t Builder::FindManager(int classID) const
{
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (m_Set.objects[i].classID == classID)
            return i;
    return m_Set.objects.size();
}

// One MonoScript per script class and output file, made for the class found
// in the script runtime.
void Builder::AddScripts()
{
    // Maps (output file, script class) to the index of its MonoScript. A class used twice in one
    // level and once in another gives two scripts, one in each file, so a behaviour's script is
    // always written beside it.
    std::map<std::pair<std::size_t, std::string>, std::size_t> scripts;
    std::vector<std::string> assemblies;
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
    {
        if (m_Set.objects[i].scriptClass.empty())
            continue;
        // The script runtime is started and the assembly names are read once, at the first script
        // component.
        if (!m_HasScripts)
        {
            StartBuilderScripting();
            const std::size_t manager = FindManager(MonoManager::kClassID);
            if (manager == m_Set.objects.size())
                FailContent(m_Set.objects[i].file, m_Set.objects[i].label, "script",
                            "script components need a MonoManager in ProjectSettings");
            const ContentObject& managerObject = m_Set.objects[manager];
            // Read from the authored fields because the manager's engine object is not made until
            // ProduceObjects. Entries that are not strings are passed over.
            const json names = managerObject.fields.value("m_AssemblyNames", json::array());
            if (!names.is_array())
                FailContent(managerObject.file, managerObject.label, "m_AssemblyNames", "expected a JSON array");
            for (const json& name : names)
                if (name.is_string())
                    assemblies.push_back(name.get<std::string>());
            m_HasScripts = true;
        }
        // A copy, because NewObject below adds to m_Set.objects and a reference into it might not
        // stay valid.
        const ContentObject behaviour = m_Set.objects[i];
        // The index 0 is a placeholder; when the pair is new, it is replaced below by the index of
        // the MonoScript made for it.
        auto [found, added] = scripts.emplace(std::make_pair(behaviour.outputFile, behaviour.scriptClass), 0);
        if (added)
        {
            ScriptingClassPtr klass = FindComponentScriptClass(behaviour.scriptClass, assemblies);
            if (klass == nullptr)
                FailContent(behaviour.file, behaviour.label, "script",
                            "no script class \"" + behaviour.scriptClass + "\" in the MonoManager's assemblies");
            found->second = m_Set.NewObject(behaviour.file, "", behaviour.scriptClass, "MonoScript", behaviour.outputFile);
            m_Set.objects[found->second].object = CreateMonoScriptForClass(klass);
        }
        m_Set.objects[i].scriptObject = found->second;
        m_Set.objects[i].references.insert(found->second);
    }
}

// The script manager opens the assemblies and installs the field transfers
// the script components are filled through.
void Builder::WakeScriptManager()
{
    if (!m_HasScripts)
        return;
    // The index needs no test: m_HasScripts is set only after AddScripts has found a MonoManager,
    // and ProduceObjects has given it an object since.
    m_ScriptManager = m_Set.objects[FindManager(MonoManager::kClassID)].object;
    // The manager is put in the context before it wakes, and it wakes after Fill has given it its
    // assembly names, as FillObjects fills the global managers first.
    SetManagerPtrInContext(ManagerContext::kMonoManager, m_ScriptManager);
    m_ScriptManager->AwakeFromLoad(kDidLoadFromDisk);
    // The scripts tell behaviours from other classes once the manager knows its classes.
    for (ContentObject& object : m_Set.objects)
        if (object.classID == MonoScript::kClassID && object.object != nullptr)
            static_cast<MonoScript&>(*object.object).Rebuild();
}

// Ties one script component to its MonoScript and makes its script instance. It needs
// WakeScriptManager to have run, since the script's type is known only after its Rebuild.
void Builder::AttachScript(std::size_t index)
{
    ContentObject& object = m_Set.objects[index];
    auto& script = static_cast<MonoScript&>(*m_Set.objects[object.scriptObject].object);
    // A behaviour rides on a game object; a scriptable object is an asset of its own.
    const bool inGameObject = object.fields.contains("m_GameObject");
    if (script.GetScriptType() != (inGameObject ? kScriptTypeBehaviour : kScriptTypeScriptableObject))
        FailContent(object.file, object.label, "script",
                    "\"" + object.scriptClass + "\" is not a script class a MonoBehaviour can carry");
    auto& behaviour = static_cast<MonoBehaviour&>(*object.object);
    behaviour.SetScript(PPtr<MonoScript>(script.GetInstanceID()));
    // Asking for the instance here reports a class that cannot be instantiated against the
    // component itself, before any script field is filled.
    if (behaviour.GetInstance() == nullptr)
        FailContent(object.file, object.label, "script", "the script class " + object.scriptClass + " cannot be made");
}

// After this step every entry has an engine object and so an instance ID, which Fill needs to
// resolve a reference to an object that comes later in the content.
void Builder::ProduceObjects()
{
    for (ContentObject& object : m_Set.objects)
    {
        if (object.object != nullptr)
            continue; // made from code
        object.object = Object::Produce(object.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object.object == nullptr)
            FailContent(object.file, object.label, "class",
                        "the class " + object.className + " cannot be made in this build");
        object.object->Reset();
    }
}

// Textures from their pictures and packages from their files first, then
// the sprites cut out of the textures.
void Builder::ImportImages()
{
    for (ContentObject& object : m_Set.objects)
    {
        if (!object.imageFile.empty())
            ImportImage(static_cast<Texture2D&>(*object.object), m_Set.GetContentFolder(), object);
        if (!object.audioFile.empty())
            ImportAudio(static_cast<AudioClip&>(*object.object), m_Set.GetContentFolder(), object);
        if (!object.packageFile.empty())
            ImportPackage(static_cast<SubstanceArchive&>(*object.object), m_Set.GetContentFolder(), object);
    }
    // A second pass, so a sprite may stand before its texture in the content: all pictures have
    // been imported by now.
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
    {
        ContentObject& object = m_Set.objects[i];
        if (object.spriteCut.is_null())
            continue;
        const std::string id = object.spriteCut["texture"].get<std::string>();
        auto found = m_Set.ids.find(id);
        if (found == m_Set.ids.end() || m_Set.objects[found->second].classID != Texture2D::kClassID)
            FailContent(object.file, object.label, "sprite.texture", "no texture has the id \"" + id + "\"");
        const ContentObject& texture = m_Set.objects[found->second];
        if (texture.imageFile.empty())
            FailContent(object.file, object.label, "sprite.texture", "\"" + id + "\" is not made from an image file");
        CutSprite(static_cast<Sprite&>(*object.object), static_cast<Texture2D&>(*texture.object), object);
        // Recorded by hand because this link does not go through the resolve function in Fill.
        // Without it WriteFile would have no external entry for a texture in another file.
        object.references.insert(found->second);
    }
}

// Completes one object: names become numbers, the authored fields are written, and then the
// special sections are imported. The importers run after FillObject, so where both set the same
// member, the section has the last word.
void Builder::Fill(std::size_t index)
{
    ContentObject& object = m_Set.objects[index];
    if (!object.tagName.empty())
    {
        // The tag and layer names are looked up in the engine's tables, which is why the tag
        // manager has to be filled before any scene object.
        const int tag = StringToTag(object.tagName);
        if (tag < 0)
            FailContent(object.file, object.label, "tag", "unknown tag \"" + object.tagName + "\"");
        object.fields["m_Tag"] = tag;
    }
    if (!object.layerName.empty())
    {
        const int layer = StringToLayer(object.layerName);
        if (layer < 0)
            FailContent(object.file, object.label, "layer", "unknown layer \"" + object.layerName + "\"");
        object.fields["m_Layer"] = layer;
    }
    FieldContext context;
    context.where = ContentLocation{object.file, object.label, ""};
    // Turns a content id into an instance ID and notes the link for WriteFile. It takes the object
    // by index, and the field only serves the error message.
    context.resolve = [this, index](const std::string& id, const std::string& field) {
        const ContentObject& from = m_Set.objects[index];
        auto found = m_Set.ids.find(id);
        if (found == m_Set.ids.end())
            FailContent(from.file, from.label, field, "no object has the id \"" + id + "\"");
        const ContentObject& target = m_Set.objects[found->second];
        const OutputFile& targetFile = m_Set.files[target.outputFile];
        const bool globalManager = IsDerivedFromClassID(target.classID, GlobalGameManager::kClassID);
        // A scene object can be referred to only from its own output file. A component in level0
        // may refer to an asset or a global manager in mainData, but not to a game object there.
        if (target.outputFile != from.outputFile && targetFile.isLevel && !globalManager)
            FailContent(from.file, from.label, field,
                        "\"" + id + "\" is a scene object of another file (" + targetFile.path + ")");
        m_Set.objects[index].references.insert(found->second);
        return ResolvedReference{target.object->GetInstanceID(), target.classID};
    };
    FillObject(*object.object, object.fields, context);
    if (!object.clip.is_null())
        ImportClip(static_cast<AnimationClip&>(*object.object), object.clip, context);
    if (!object.controller.is_null())
        ImportController(static_cast<AnimatorController&>(*object.object), object.controller, context);
    if (!object.avatar.is_null())
        ImportAvatar(static_cast<Avatar&>(*object.object), object.avatar, context);
    if (!object.navMesh.is_null())
        ImportNavMesh(static_cast<NavMesh&>(*object.object), object.navMesh, context);
    if (!object.mesh.is_null())
        ImportMesh(static_cast<Mesh&>(*object.object), object.mesh, context);
    if (!object.terrain.is_null())
        ImportTerrain(static_cast<TerrainData&>(*object.object), m_Set.GetContentFolder(), object, context);
}

void Builder::FillObjects()
{
    // The managers first: the tag manager names the tags scenes use, the
    // script manager the script classes.
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (IsDerivedFromClassID(m_Set.objects[i].classID, GlobalGameManager::kClassID))
            Fill(i);
    WakeScriptManager();
    // Every behaviour gets its script instance before any is filled: a script
    // field may refer to a behaviour that comes later in the content.
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (!IsDerivedFromClassID(m_Set.objects[i].classID, GlobalGameManager::kClassID) &&
            !m_Set.objects[i].scriptClass.empty())
            AttachScript(i);
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (!IsDerivedFromClassID(m_Set.objects[i].classID, GlobalGameManager::kClassID) &&
            m_Set.objects[i].avatar.is_null())
            Fill(i);
    // Avatars last: they are laid over hierarchies that must be filled.
    for (std::size_t i = 0; i < m_Set.objects.size(); ++i)
        if (!m_Set.objects[i].avatar.is_null())
            Fill(i);
}

// Writes one output file in two passes: the first maps the instance ID of each own and each
// referenced object to a file index and local identifier, the second adds the objects. The map is
// thus complete before the first object is added, and references to later objects can be found in
// it.
void Builder::WriteFile(const OutputFile& file, const fs::path& bundle) const
{
    SerializedFileWriter writer;
    std::map<std::size_t, std::int32_t> externals; // output file -> external index
    for (std::size_t index : file.objects)
    {
        const ContentObject& object = m_Set.objects[index];
        writer.MapInstanceID(object.object->GetInstanceID(), 0, object.localIdentifier);
        for (std::size_t target : object.references)
        {
            const ContentObject& referenced = m_Set.objects[target];
            const std::size_t targetFile = referenced.outputFile;
            // Compares addresses, so the file passed in has to be the element of m_Set.files
            // itself and not a copy. Objects of this file are mapped with index 0 above.
            if (&m_Set.files[targetFile] == &file)
                continue;
            // The index is the map's size before the insertion plus one, since 0 means the file
            // itself. If the first links lead to sharedassets0 and then to resources.assets, they
            // get 1 and 2, in step with the order of the AddExternal calls.
            auto [at, added] = externals.emplace(targetFile, std::int32_t(externals.size() + 1));
            if (added)
            {
                SerializedFileWriterExternal external;
                external.path = m_Set.files[targetFile].logicalName;
                writer.AddExternal(external);
            }
            writer.MapInstanceID(referenced.object->GetInstanceID(), at->second, referenced.localIdentifier);
        }
    }
    const fs::path path = bundle / file.path;
    // One buffer for all audio clips of the file; it is written beside the file with the ending
    // .resS, and only if something was put in it.
    std::vector<std::uint8_t> companion;
    const std::string companionName = path.filename().string() + ".resS";
    for (std::size_t index : file.objects)
    {
        const ContentObject& object = m_Set.objects[index];
        // Comes before AddObject so that the clip is added in its moved state, with the
        // companion's name already handed to it.
        if (object.classID == AudioClip::kClassID)
            MoveAudioToCompanion(static_cast<AudioClip&>(*object.object), companionName, companion);
        writer.AddObject(object.localIdentifier, *object.object, object.classID);
    }
    fs::create_directories(path.parent_path());
    if (!writer.WriteToFile(path.string()))
        FailContent(file.path, "", "", "cannot be written to " + path.string());
    if (!companion.empty())
    {
        std::ofstream out(path.string() + ".resS", std::ios::binary);
        out.write(reinterpret_cast<const char*>(companion.data()), std::streamsize(companion.size()));
        if (!out)
            FailContent(file.path, "", "", "cannot be written to " + path.string() + ".resS");
    }
}

void Builder::CopyStreamingAssets(const fs::path& bundle) const
{
    const fs::path source = m_Set.GetContentFolder() / "StreamingAssets";
    const fs::path target = bundle / "Data" / "Raw";
    // Data/Raw is made even when the content has no StreamingAssets folder.
    fs::create_directories(target);
    if (fs::is_directory(source))
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Works on the copied files in the target, so the content folder is not changed.
    MakeStreamingDatabases(target);
}

// Content/Info.plist (a dictionary, in any property-list form) becomes the
// bundle's Info.plist in XML form; without one the bundle has none.
void Builder::WriteInfoPlist(const fs::path& bundle) const
{
    const fs::path source = m_Set.GetContentFolder() / "Info.plist";
    if (!fs::is_regular_file(source))
        return;
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    // The parser takes a 32-bit length. An empty or larger file is not parsed, leaves root null
    // and fails below like an unreadable one.
    if (!bytes.empty() && bytes.size() <= UINT32_MAX)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
    {
        if (root)
            plist_free(root);
        FailContent("Info.plist", "", "", "is not a property-list dictionary");
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    std::ofstream out(bundle / "Info.plist", std::ios::binary | std::ios::trunc);
    out.write(xml, length);
    // The text was allocated by plist_to_xml and belongs to the caller; the tree itself was freed
    // once the text was made.
    std::free(xml);
    if (!out)
        FailContent("Info.plist", "", "", "cannot be written to " + (bundle / "Info.plist").string());
}

// Called from the destructor, also when a build fails halfway, so entries without an object are
// passed over. Later entries go first.
void Builder::DestroyObjects()
{
    for (auto it = m_Set.objects.rbegin(); it != m_Set.objects.rend(); ++it)
        if (it->object != nullptr)
        {
            if (Object* live = Object::IDToPointer(it->object->GetInstanceID()))
                DestroySingleObject(live);
            it->object = nullptr;
        }
    // The manager may have been destroyed in the loop above, so its pointer is only compared here,
    // not followed. A manager that someone else has put in the context since is left there.
    if (m_ScriptManager != nullptr && GetManagerPtrFromContext(ManagerContext::kMonoManager) == m_ScriptManager)
        SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
}

// Makes the key a resource is loaded by: "Resources/UI/Icon.json" becomes "ui/icon". Only the last
// extension goes, so "Resources/a.b.json" gives "a.b".
std::string ResourceKey(const std::string& relative)
{
    std::string key = fs::path(relative).lexically_relative("Resources").replace_extension().generic_string();
    // Lowers the ASCII letters alone, independent of the locale; other bytes of the name stay as
    // they are.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

void Builder::Build(const fs::path& bundle)
{
    // Has to be the first file added: AddResourceIndex places a new ResourceManager in file 0.
    const std::size_t mainData = m_Set.AddFile("Data/mainData", "mainData", true);
    for (const std::string& file : m_Set.ReadFolder("ProjectSettings"))
        m_Set.ReadDocument(file, mainData, "");
    const std::vector<std::string> levels = LevelList();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        // Level 0 shares mainData with the managers, so the numbers in the file names run one
        // behind: three scenes go to mainData, level0 and level1. The name is not used for level
        // 0.
        const std::string levelFile = "level" + std::to_string(i - 1);
        const std::size_t file = i == 0 ? mainData : m_Set.AddFile("Data/" + levelFile, levelFile, true);
        m_Set.ReadDocument(levels[i], file, "");
    }
    // Each level gets a shared-assets file with preload data, but the Assets folder is read into
    // the first one alone.
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const std::string name = "sharedassets" + std::to_string(i) + ".assets";
        const std::size_t file = m_Set.AddFile("Data/" + name, name, false, true);
        if (i == 0)
            for (const std::string& asset : m_Set.ReadFolder("Assets"))
                m_Set.ReadDocument(asset, file, "");
    }
    const std::size_t resources = m_Set.AddFile("Data/resources.assets", "resources.assets", false);
    for (const std::string& resource : m_Set.ReadFolder("Resources"))
        m_Set.ReadDocument(resource, resources, ResourceKey(resource));
    const std::size_t builtin = m_Set.AddFile("Data/ruvov default resources", kDefaultResourcesName, false);
    const std::size_t extra = m_Set.AddFile("Data/Resources/ruvov_builtin_extra", kBuiltinExtraName, false);
    if (fs::is_regular_file(m_Set.GetContentFolder() / "BuiltinResources/ruvov default resources.json"))
        m_Set.ReadDocument("BuiltinResources/ruvov default resources.json", builtin, "");
    if (fs::is_regular_file(m_Set.GetContentFolder() / "BuiltinResources/ruvov_builtin_extra.json"))
        m_Set.ReadDocument("BuiltinResources/ruvov_builtin_extra.json", extra, "");

    AddBuiltinFont(builtin);
    CheckPlacement();
    RunChecks();
    AddResourceIndex();
    // Comes before AddPreloadData so that a script made for a behaviour in a shared-assets file is
    // in that file's list, and before the numbering so that it gets an identifier.
    AddScripts();
    AddPreloadData();
    AssignLocalIdentifiers();
    ProduceObjects();
    ImportImages();
    FillObjects();

    // The staging folder stands next to the bundle, so the final rename stays within one parent
    // folder. Remains of an interrupted build are removed first.
    fs::path staging = bundle;
    staging += ".partial";
    fs::remove_all(staging);
    try
    {
        // The data files come before Info.plist, which is opened without creating its folder.
        for (const OutputFile& file : m_Set.files)
            WriteFile(file, staging);
        CopyStreamingAssets(staging);
        WriteInfoPlist(staging);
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
    BuildBundle(contentFolder, bundleFolder, BundleChecks{});
}

std::vector<std::string> BuildBundle(const std::string& contentFolder, const std::string& bundleFolder,
                                     const BundleChecks& checks)
{
    // The engine must already be running, as neither overload starts it. The builder's destructor
    // also runs when Build throws, so the objects are destroyed before the error reaches the
    // caller.
    Builder builder{fs::path(contentFolder), checks};
    builder.Build(fs::path(bundleFolder));
    return builder.GetWarnings();
}
