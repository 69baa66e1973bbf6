/*
 * Turns a classmate's name into a loaded prefab through a fixed table. GetMatePrefabByName logs
 * the name, has GetMatePrefabPath search the table and loads the path it gets; a name without a
 * row ends in null rather than an error.
 */
#include "Game/Classroom/MatesPrefabsSc.h"

#include <string_view>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
struct MatePrefabRow
{
    std::string_view name;
    const char* path;
};

// Names are compared exactly, case included, and the first match wins. Two names can share a
// prefab: dude and sleepy load the same one, and so do geek and nurd. A new classmate needs a row
// here before it can be loaded by name.
constexpr MatePrefabRow kMatePrefabs[] = {
    {"alien", "Prefabs/Mates/alien/alien"},
    {"clown", "Prefabs/Mates/clown/clown"},
    {"magician", "Prefabs/Mates/magician/MagicianMatePrefab"},
    {"black", "Prefabs/Mates/black/BlackMatePrefab"},
    {"buly", "Prefabs/Mates/bully/bully back"},
    {"dude", "Prefabs/Mates/sleepy/SleepyMatePrefab"},
    {"sleepy", "Prefabs/Mates/sleepy/SleepyMatePrefab"},
    {"girl01", "Prefabs/Mates/girl01/girl01"},
    {"girl02", "Prefabs/Mates/girl02/girl02"},
    {"girl03", "Prefabs/Mates/girl03/girl03"},
    {"geek", "Prefabs/Mates/geek/geek back"},
    {"nurd", "Prefabs/Mates/geek/geek back"},
    {"pet", "Prefabs/Mates/pet/pet"},
    {"xmasalien", "XmasMates/XmasAlien"},
    {"xmasblack", "XmasMates/XmasBlack"},
    {"xmasbuly", "XmasMates/XmasBully"},
    {"xmasclown", "XmasMates/XmasClown"},
    {"xmasgeek", "XmasMates/XmasGeek"},
    {"xmasgirl01", "XmasMates/XmasGirl01"},
    {"xmasgirl02", "XmasMates/XmasGirl02"},
    {"xmasgirl03", "XmasMates/XmasGirl03"},
    {"xmasmagician", "XmasMates/XmasMagician"},
    {"xmaspet", "XmasMates/XmasPet"},
    {"xmassleepy", "XmasMates/XmasSleepy"},
};
} // namespace

const char* MatesPrefabsSc::GetMatePrefabPath(const Ref<System::String>& name)
{
    if (name == nullptr)
        return nullptr;
    // Converted once, before the loop, so that each row is a plain string comparison.
    const std::string text = KitText::Of(name);
    for (const MatePrefabRow& row : kMatePrefabs)
        if (row.name == text)
            return row.path;
    return nullptr;
}

Ref<DivivUvozev::GameObject> MatesPrefabsSc::GetMatePrefabByName(Ref<System::String> name)
{
    DivivUvozev::Debug::Log(System::String::New("MatesPrefabsSc.GetMatePrefabByName " +
                                                (name == nullptr ? std::string() : KitText::Of(name))));
    const char* path = GetMatePrefabPath(name);
    if (path == nullptr)
        return nullptr;
    // The result is also null when nothing that is a GameObject loads from the path, so callers
    // have to check it.
    return DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Resources::Load(System::String::New(path)));
}

void MatesPrefabsSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MatesPrefabsSc>& b)
{
    b.Name("", "MatesPrefabsSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&MatesPrefabsSc::GetMatePrefabByName>("GetMatePrefabByName");
}
