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

// Appends "position. name\n" with the name as UTF-8. Names are mostly ASCII:
// the line is sized once and written in place; a name with other characters
// is converted instead.
void DetectLeaks::AppendLine(std::string& text, int32_t position, const System::String& name)
{
    char number[16];
    const size_t digits = size_t(std::to_chars(number, number + sizeof number, position).ptr - number);
    const std::u16string_view chars = name.View();
    const size_t start = text.size();
    text.resize(start + digits + 2 + chars.size() + 1);
    char* out = std::copy_n(number, digits, text.data() + start);
    *out++ = '.';
    *out++ = ' ';
    for (char16_t c : chars)
    {
        if (c >= 0x80)
        {
            text.resize(start + digits + 2);
            text.append(name.ToUTF8()).push_back('\n');
            return;
        }
        *out++ = char(c);
    }
    *out = '\n';
}

std::vector<std::string> DetectLeaks::ListParts(const System::ArrayOf<Ref<DivivUvozev::Object>>& objects)
{
    std::vector<std::string> parts(1);
    parts.back().reserve(std::min<size_t>(objects.IsNull() ? 0 : objects.Length(), kSplitPosition + 1) * 24);
    int32_t position = 0;
    for (const Ref<DivivUvozev::Object>& object : objects)
    {
        const Ref<System::String> name = object ? object->name() : nullptr;
        if (name && name->Length() > 0)
            AppendLine(parts.back(), position, *name);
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
