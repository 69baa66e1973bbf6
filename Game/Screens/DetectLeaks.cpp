/*
 * Draws the overlay and turns lists of loaded objects into log text. A list button fetches the
 * loaded objects of one type, ListParts writes numbered lines into one or two native strings, and
 * LogParts sends each string as its own log entry. Prefixes and names are appended in place, so
 * even a long list needs a script string only for each part.
 */
#include "Game/Screens/DetectLeaks.h"

#include <algorithm>
#include <string_view>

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
    // Button both draws the button and reports its click, so each of them has to be called on
    // every pass.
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

namespace
{
// "position. " for each position in turn: the decimal digits are stepped by
// one, which is all a list needs, instead of converted for every line.
class PositionPrefix
{
public:
    // The text is right-aligned in the buffer and runs from m_First to its end, so it starts as
    // "0. ". The view points into this object, and Step changes what it shows.
    std::string_view Text() const { return std::string_view(m_Text + m_First, sizeof(m_Text) - size_t(m_First)); }
    void Step()
    {
        // The carry runs leftwards: in "199" both nines become zeros and the 1 becomes 2. In "99"
        // it passes m_First, so a new leading 1 gives "100".
        int digit = kLastDigit;
        while (digit >= m_First && m_Text[digit] == '9')
            m_Text[digit--] = '0';
        if (digit >= m_First)
        {
            ++m_Text[digit];
            return;
        }
        m_First = digit; // all nines: one digit more
        m_Text[digit] = '1';
    }

private:
    // Index of the units digit. The ten digits of the largest int32_t take indexes 1 to 10.
    static constexpr int kLastDigit = 10; // room for every int32_t position
    char m_Text[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '0', '.', ' '};
    int m_First = kLastDigit;
};
} // namespace

// Appends "position. name\n" when the object has a name; the name goes in
// as UTF-8 without a script string of its own.
void DetectLeaks::AppendLine(std::string& text, std::string_view prefix, DivivUvozev::Object& object)
{
    // The prefix is written before it is known whether a name follows, so the old length is kept
    // to cut it off again.
    const size_t start = text.size();
    text.append(prefix);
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
    // An estimate of 24 bytes a line for at most 501 lines; it only saves regrowth, and longer
    // text still fits.
    parts.back().reserve(std::min<size_t>(objects.IsNull() ? 0 : objects.Length(), kSplitPosition + 1) * 24);
    int32_t position = 0;
    PositionPrefix prefix;
    for (const Ref<DivivUvozev::Object>& object : objects)
    {
        // Null and nameless objects get no line but still use up a position, so the listed numbers
        // can have gaps.
        if (object)
            AppendLine(parts.back(), prefix.Text(), *object);
        // Position 500 is the 501st object. The test matches once, so all later objects share the
        // second part, which stays empty when there are exactly 501.
        if (position == kSplitPosition)
            parts.emplace_back();
        ++position;
        prefix.Step();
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
