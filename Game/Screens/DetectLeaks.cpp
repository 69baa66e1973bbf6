#include "Game/Screens/DetectLeaks.h"

#include <algorithm>
#include <charconv>

#include "Platform/ScriptRuntime/Collector.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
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

// Appends the name as UTF-8; names are mostly ASCII, copied without a temporary.
void DetectLeaks::AppendName(std::string& text, const System::String& name)
{
    const std::u16string_view chars = name.View();
    if (!std::all_of(chars.begin(), chars.end(), [](char16_t c) { return c < 0x80; }))
    {
        text.append(name.ToUTF8());
        return;
    }
    for (char16_t c : chars)
        text.push_back(char(c));
}

std::vector<std::string> DetectLeaks::ListParts(const System::ArrayOf<Ref<DivivUvozev::Object>>& objects)
{
    std::vector<std::string> parts(1);
    parts.back().reserve(std::min<size_t>(objects.IsNull() ? 0 : objects.Length(), kSplitPosition + 1) * 24);
    int32_t position = 0;
    char number[16];
    for (const Ref<DivivUvozev::Object>& object : objects)
    {
        const Ref<System::String> name = object ? object->name() : nullptr;
        if (name && name->Length() > 0)
        {
            std::string& text = parts.back();
            text.append(number, std::to_chars(number, number + sizeof number, position).ptr).append(". ");
            AppendName(text, *name);
            text.push_back('\n');
        }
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
