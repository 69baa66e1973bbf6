/*
 * Checks a loaded content set for faults that would otherwise show only when the game runs:
 * renderers that cannot draw, and resources the code asks for but the set does not hold.
 * CheckDrawableRenderers and CheckRequiredResources report through FailContent, while
 * MissingResourceWarnings returns lines of text and leaves the decision to its caller. Both
 * resource checks compare lower-cased paths with the keys gathered by ResourceKeys. The source
 * scan is a heuristic over string literals, so it favours skipping a doubtful literal over
 * reporting it.
 */
#include "Tools/BundleBuilder/ContentChecks.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// Changes ASCII letters alone, so the result does not depend on the locale and the bytes of UTF-8
// text stay as they are.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The object a reference field names, or null for a null reference.
const ContentObject* Referenced(const ContentSet& set, const json& value)
{
    // An id the set does not hold also ends up as null below, so callers that must tell an
    // explicit null from an unknown id ask IsNullReference first.
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        return nullptr;
    auto found = set.ids.find(value["ref"].get<std::string>());
    return found == set.ids.end() ? nullptr : &set.objects[found->second];
}

// True for a plain null and for {"ref": null}; a reference to an unknown id is not null here.
bool IsNullReference(const json& value)
{
    return value.is_null() || (value.is_object() && value.contains("ref") && value["ref"].is_null());
}

// "Title (MeshRenderer)": the game object a component rides on, by name.
std::string ComponentLabel(const ContentSet& set, const ContentObject& component)
{
    const ContentObject* owner = component.fields.contains("m_GameObject")
                                     ? Referenced(set, component.fields["m_GameObject"])
                                     : nullptr;
    // Without a game object that resolves, the component's own label has to do.
    if (owner == nullptr)
        return component.label;
    const std::string name = owner->fields.value("m_Name", std::string());
    return (name.empty() ? owner->label : name) + " (" + component.className + ")";
}

void CheckMaterials(const ContentSet& set, const ContentObject& renderer, int materialClass)
{
    const std::string label = ComponentLabel(set, renderer);
    // A missing field becomes an empty array and so fails the same way as an empty list.
    const json materials = renderer.fields.value("m_Materials", json::array());
    if (!materials.is_array() || materials.empty())
        FailContent(renderer.file, label, "m_Materials",
                    "the renderer names no material and would never be drawn (sprites take "
                    "\"spritesDefaultMaterial\", texts \"builtinFontMaterial\")");
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        const std::string field = "m_Materials[" + std::to_string(i) + "]";
        if (IsNullReference(materials[i]))
            FailContent(renderer.file, label, field, "the renderer names no material here and would not draw it");
        const ContentObject* material = Referenced(set, materials[i]);
        // A reference that does not resolve within the set passes. The class must match exactly; a
        // derived class would be refused.
        if (material != nullptr && material->classID != materialClass)
            FailContent(renderer.file, label, field, "\"" + material->id + "\" is a " + material->className +
                                                         ", not a material");
    }
}

void CheckReferencedClass(const ContentSet& set, const ContentObject& component, const char* field, int classID,
                          const char* missing)
{
    // Leaving the field out is allowed, since code or a default may fill it; an explicit null is a
    // fault.
    if (!component.fields.contains(field))
        return;
    const json& value = component.fields[field];
    const std::string label = ComponentLabel(set, component);
    if (IsNullReference(value))
        FailContent(component.file, label, field, missing);
    const ContentObject* target = Referenced(set, value);
    if (target != nullptr && target->classID != classID)
        FailContent(component.file, label, field,
                    "\"" + target->id + "\" is a " + target->className + ": " + missing);
}

// Keys go in as they stand, and lookups use Lower(), so a key has to be lower case to be found.
std::set<std::string> ResourceKeys(const ContentSet& set)
{
    std::set<std::string> keys;
    for (const ContentObject& object : set.objects)
        if (!object.resourceKey.empty())
            keys.insert(object.resourceKey);
    return keys;
}

bool IsSourceFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h";
}

// Tests, their support and benchmarks load their own content.
bool IsGameCode(const fs::path& relative)
{
    // Compares whole path components, so "Tests/A.cpp" is left out but "TestsData/A.cpp" is kept.
    for (const fs::path& part : relative)
        if (part == "Tests" || part == "Testing" || part == "Benchmarks")
            return false;
    return true;
}

// Finds the nearest character before (step -1) or after (step +1) a position, passing over blanks
// and line breaks; '\0' means the text ended first. The index is signed so that stepping below
// zero ends the loop.
char NeighbourOutside(const std::string& text, std::size_t at, int step)
{
    for (std::ptrdiff_t i = std::ptrdiff_t(at) + step; i >= 0 && i < std::ptrdiff_t(text.size()); i += step)
        if (text[std::size_t(i)] != ' ' && text[std::size_t(i)] != '\t' && text[std::size_t(i)] != '\n')
            return text[std::size_t(i)];
    return '\0';
}

void ScanSource(const std::string& text, const std::string& file, const std::set<std::string>& roots,
                std::vector<LiteralResourcePath>& found)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
            ++line;
        if (text[i] != '"')
            continue;
        std::size_t end = i + 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal. That step can pass the end of the text, hence the size test below.
        while (end < text.size() && text[end] != '"' && text[end] != '\n')
            end += text[end] == '\\' ? 2 : 1;
        // No closing quote on this line: go on right after the opening one, so the line break is
        // still counted.
        if (end >= text.size() || text[end] != '"')
            continue;
        const std::string literal = text.substr(i + 1, end - i - 1);
        // Must come before the literal.back() calls below, which need at least one character.
        if (literal.empty())
        {
            i = end;
            continue;
        }
        const std::size_t slash = literal.find('/');
        // A literal next to a '+' is a piece of a longer path, so its text alone names no
        // resource.
        const bool joined = NeighbourOutside(text, i, -1) == '+' || NeighbourOutside(text, end, +1) == '+';
        // A path that ends in a separator is the start of one made at run time.
        const bool prefix = literal.back() == '/' || literal.back() == '_' || literal.back() == '-';
        // With "hero/walk" among the keys, "Hero/Run" is reported because its first part lowers to
        // the root "hero"; "Hero/Run.png", "Hero/" and "/Hero" are not.
        if (slash != std::string::npos && slash > 0 && !prefix && !joined &&
            literal.find_first_of(" \\.%") == std::string::npos && roots.count(Lower(literal.substr(0, slash))))
            found.push_back({file + ":" + std::to_string(line), literal});
        // Resume at the closing quote; the loop's increment then steps past it, so it is not taken
        // for an opening one.
        i = end;
    }
}
} // namespace

void CheckDrawableRenderers(const ContentSet& set)
{
    const int rendererClass = Object::StringToClassID("Renderer");
    const int materialClass = Object::StringToClassID("Material");
    const int spriteRendererClass = Object::StringToClassID("SpriteRenderer");
    const int spriteClass = Object::StringToClassID("Sprite");
    const int textMeshClass = Object::StringToClassID("TextMesh");
    const int fontClass = Object::StringToClassID("Font");
    for (const ContentObject& object : set.objects)
    {
        // A negative id means the class is not registered, and the test is skipped. Sprite
        // renderers and texts can go through this check as well as their own below.
        if (rendererClass >= 0 && IsDerivedFromClassID(object.classID, rendererClass))
            CheckMaterials(set, object, materialClass);
        if (object.classID == spriteRendererClass)
            CheckReferencedClass(set, object, "m_Sprite", spriteClass,
                                 "the sprite renderer's sprite is missing; leave the field out when code sets it");
        if (object.classID == textMeshClass)
            CheckReferencedClass(set, object, "m_Font", fontClass,
                                 "the text has no font; leave the field out for the built-in font");
    }
}

void CheckRequiredResources(const ContentSet& set, const fs::path& list)
{
    std::ifstream in(list);
    if (!in)
        FailContent(list.generic_string(), "", "", "the list of required resources cannot be read");
    const std::set<std::string> keys = ResourceKeys(set);
    std::string path;
    while (std::getline(in, path))
    {
        // On a blank line the search returns npos and the whole line is erased. The next line also
        // strips the '\r' of Windows line endings.
        path.erase(0, path.find_first_not_of(" \t"));
        path.erase(path.find_last_not_of(" \t\r") + 1);
        if (path.empty() || path[0] == '#')
            continue;
        if (!keys.count(Lower(path)))
            FailContent(list.filename().generic_string(), path, "",
                        "the game makes this resource at run time, and no file Resources/" + path +
                            ".json holds it");
    }
}

std::vector<LiteralResourcePath> FindLiteralResourcePaths(const fs::path& sources, const ContentSet& set)
{
    std::set<std::string> roots;
    // The part before the first slash is a root: "hero/walk" gives "hero". A key without a slash
    // gives none, so literals are matched only against folders the set really has.
    for (const std::string& key : ResourceKeys(set))
        if (const std::size_t slash = key.find('/'); slash != std::string::npos)
            roots.insert(key.substr(0, slash));
    std::vector<fs::path> files;
    // A path that is no directory yields no files and thus an empty result, not an error.
    if (fs::is_directory(sources))
        for (const auto& entry : fs::recursive_directory_iterator(sources))
            if (entry.is_regular_file() && IsSourceFile(entry.path()) &&
                IsGameCode(fs::relative(entry.path(), sources)))
                files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the results the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<LiteralResourcePath> found;
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ScanSource(text.str(), fs::relative(file, sources).generic_string(), roots, found);
    }
    return found;
}

// Repeated literals give repeated warnings, each with its own file and line.
std::vector<std::string> MissingResourceWarnings(const fs::path& sources, const ContentSet& set)
{
    const std::set<std::string> keys = ResourceKeys(set);
    std::vector<std::string> warnings;
    for (const LiteralResourcePath& literal : FindLiteralResourcePaths(sources, set))
        if (!keys.count(Lower(literal.path)))
            warnings.push_back(literal.where + ": the game loads the resource \"" + literal.path +
                               "\", which the bundle lacks");
    return warnings;
}
