#include "Game/Screens/DetectLeaks.h"

#include <algorithm>
#include <charconv>

#include "Platform/ScriptRuntime/Collector.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/ObjectName.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/IMGUI/GUILayout.h"

void DetectLeaks::OnGUI()
{
    if (!_enebled)
        return;
    if (DivivUvozev::GUILayout::Button(System::String::New("Unload Unused Assets")))
        DivivUvozev::Resources::UnloadUnusedAssets();
    if (DivivUvozev::GUILayout::Button(System::String::New("Mono Garbage Collect")))
        ScriptRuntime::CollectCycles();
    if (DivivUvozev::GUILayout::Button(System::String::New("List Loaded Textures")))
        ListLoaded<DivivUvozev::Texture>();
    if (DivivUvozev::GUILayout::Button(System::String::New("List Loaded Sounds")))
        ListLoaded<DivivUvozev::AudioClip>();
    if (DivivUvozev::GUILayout::Button(System::String::New("List Loaded GameObjects")))
        ListLoaded<DivivUvozev::GameObject>();
}

System::ArrayOf<Ref<DivivUvozev::Object>> DetectLeaks::LoadedObjects(Ref<System::Type> type)
{
    return DivivUvozev::Resources::FindObjectsOfTypeAll(std::move(type));
}

// Appends "position. name\n" when the object has a name; the name goes in
// as UTF-8 without a script string of its own.
void DetectLeaks::AppendLine(std::string& text, int32_t position, DivivUvozev::Object& object)
{
    const size_t start = text.size();
    text.resize(start + 16);
    char* end = std::to_chars(text.data() + start, text.data() + start + 14, position).ptr;
    *end++ = '.';
    *end++ = ' ';
    text.resize(size_t(end - text.data()));
    if (DivivUvozev::AppendObjectNameUTF8(object, text) == 0)
    {
        text.resize(start);
        return;
    }
    text.push_back('\n');
}

std::vector<std::string> DetectLeaks::ListParts(const System::ArrayOf<Ref<DivivUvozev::Object>>& objects)
{
    std::vector<std::string> parts(1);
    parts.back().reserve(std::min<size_t>(objects.IsNull() ? 0 : objects.Length(), kSplitPosition + 1) * 24);
    int32_t position = 0;
    for (const Ref<DivivUvozev::Object>& object : objects)
    {
        if (object)
            AppendLine(parts.back(), position, *object);
        if (position == kSplitPosition)
            parts.emplace_back();
        ++position;
    }
    return parts;
}

void DetectLeaks::LogParts(const std::vector<std::string>& parts)
{
    for (const std::string& part : parts)
        DivivUvozev::Debug::Log(System::String::New(part));
}

void DetectLeaks::DescribeScriptClass(ScriptRuntime::ClassBuilder<DetectLeaks>& b)
{
    b.Name("", "DetectLeaks")
        .Base<ZQUSingleton<DetectLeaks>>()
        .Field("_enebled", &DetectLeaks::_enebled, ScriptRuntime::kFieldPrivate)
        .Method<&DetectLeaks::Enebled>("get_Enebled")
        .Method<&DetectLeaks::set_Enebled>("set_Enebled")
        .Method<&DetectLeaks::OnGUI>("OnGUI");
}
