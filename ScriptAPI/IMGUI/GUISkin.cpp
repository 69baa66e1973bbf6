/*
 * Keeps the built-in and custom styles of a skin and finds them by name without regard to case.
 * Setting the font, a built-in style or the custom styles ends in Apply, which rebuilds the lookup
 * map through BuildStyleCache; FindStyle and GetEnumerator build it on first use if that has not
 * happened. GetStyle adds a warning and an error style for names that are not found. Built-in
 * styles are handled by index through parallel tables of members, field names and lookup names.
 * The current skin, the error style and the change callback are static and shared by all skins.
 */
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/Serialization/SerializeField.h"

namespace DivivUvozev
{
namespace
{
// One index means the same style here, in kStyleCacheNames and in kStyleFields, so an insertion or
// move has to be made in all three, and kFillOrder has to list each index once.
constexpr const char* kStyleFieldNames[GUISkin::kBuiltinStyleCount] = {
    "m_box", "m_button", "m_toggle", "m_label", "m_textField", "m_textArea", "m_window", "m_horizontalSlider",
    "m_horizontalSliderThumb", "m_verticalSlider", "m_verticalSliderThumb", "m_horizontalScrollbar",
    "m_horizontalScrollbarThumb", "m_horizontalScrollbarLeftButton", "m_horizontalScrollbarRightButton",
    "m_verticalScrollbar", "m_verticalScrollbarThumb", "m_verticalScrollbarUpButton", "m_verticalScrollbarDownButton",
    "m_ScrollView"};
constexpr const char* kStyleCacheNames[GUISkin::kBuiltinStyleCount] = {
    "box", "button", "toggle", "label", "textfield", "textarea", "window", "horizontalslider",
    "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar",
    "horizontalscrollbarthumb", "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton",
    "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton", "verticalscrollbardownbutton",
    "scrollview"};
// Box, button, toggle, label, then the window before the text styles; the rest in field order.
constexpr int kFillOrder[GUISkin::kBuiltinStyleCount] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Ordinal comparison ignoring case: code units folded to upper case.
std::u16string SkinCacheKey(std::u16string_view name)
{
    std::u16string key(name);
    // Letters fold by 0x20, so "button" becomes "BUTTON" and 0xE9 (é) becomes 0xC9 (É). 0xF7 is
    // the division sign, which has no case; 0xFF is left alone, since its capital lies outside
    // this block.
    for (char16_t& c : key)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<char16_t>(c - 0x20);
    return key;
}

std::u16string_view TextOf(const Ref<System::String>& text)
{
    // The view borrows the string's characters, so use it only while the string is alive; null
    // reads as empty text.
    return text.Get() ? text->View() : std::u16string_view();
}
} // namespace

Ref<GUIStyle> GUISkin::* const GUISkin::kStyleFields[kBuiltinStyleCount] = {
    &GUISkin::m_box, &GUISkin::m_button, &GUISkin::m_toggle, &GUISkin::m_label, &GUISkin::m_textField,
    &GUISkin::m_textArea, &GUISkin::m_window, &GUISkin::m_horizontalSlider, &GUISkin::m_horizontalSliderThumb,
    &GUISkin::m_verticalSlider, &GUISkin::m_verticalSliderThumb, &GUISkin::m_horizontalScrollbar,
    &GUISkin::m_horizontalScrollbarThumb, &GUISkin::m_horizontalScrollbarLeftButton,
    &GUISkin::m_horizontalScrollbarRightButton, &GUISkin::m_verticalScrollbar, &GUISkin::m_verticalScrollbarThumb,
    &GUISkin::m_verticalScrollbarUpButton, &GUISkin::m_verticalScrollbarDownButton, &GUISkin::m_ScrollView};

const char* GUISkinStyleFieldName(int index) { return kStyleFieldNames[index]; }
const char* GUISkinStyleCacheName(int index) { return kStyleCacheNames[index]; }

GUISkin::GUISkin() : m_CustomStyles(System::ArrayOf<Ref<GUIStyle>>::New(1)), m_Settings(MakeRef<GUISettings>()) {}

void GUISkin::OnEnable()
{
    // Apply comes first because it fills the map the loop walks.
    Apply();
    for (auto& [key, style] : m_StyleCache)
        style->CreateObjectReferences();
}

void GUISkin::set_font(Ref<Font> value)
{
    m_Font = std::move(value);
    // The default font belongs to the skin in use, so a skin that is not current leaves it alone
    // until MakeCurrent.
    if (s_Current.Get() == this)
        GUIStyle::SetDefaultFont(m_Font);
    Apply();
}

void GUISkin::SetBuiltinStyle(int index, Ref<GUIStyle> value)
{
    // A null value does not leave the slot empty: the rebuild in Apply puts a new GUIStyle there.
    this->*kStyleFields[index] = std::move(value);
    Apply();
}

void GUISkin::set_customStyles(System::ArrayOf<Ref<GUIStyle>> value)
{
    m_CustomStyles = std::move(value);
    Apply();
}

const Ref<GUIStyle>& GUISkin::error()
{
    if (!ms_Error.Get())
        ms_Error = MakeRef<GUIStyle>();
    return ms_Error;
}

void GUISkin::Apply()
{
    if (m_CustomStyles.IsNull())
        Debug::Log(System::String::New("custom styles is null"));
    BuildStyleCache();
}

void GUISkin::BuildStyleCache()
{
    for (int index : kFillOrder)
        if (!(this->*kStyleFields[index]).Get())
            this->*kStyleFields[index] = MakeRef<GUIStyle>();
    m_StyleCache.clear();
    m_HasStyleCache = true;
    for (int index : kFillOrder)
    {
        const Ref<GUIStyle>& style = this->*kStyleFields[index];
        Ref<System::String> name = System::String::New(kStyleCacheNames[index]);
        m_StyleCache[SkinCacheKey(name->View())] = style;
        // Renames the style object itself: a style assigned to the button slot is called "button"
        // afterwards, and one object in two slots keeps the name set last.
        style->set_name(name);
    }
    // Custom styles go in after the built-in ones and replace those with the same key: a custom
    // style named "Button" is what FindStyle returns for "button", while m_button stays as it was.
    // Empty slots are skipped.
    for (const Ref<GUIStyle>& custom : m_CustomStyles)
        if (custom.Get())
            m_StyleCache[SkinCacheKey(TextOf(custom->name()))] = custom;
    const Ref<GUIStyle>& errorStyle = error();
    errorStyle->set_stretchHeight(true);
    errorStyle->normal()->set_textColor(Color{1, 0, 0, 1});
}

Ref<GUIStyle> GUISkin::FindStyle(const Ref<System::String>& styleName)
{
    if (IsScriptNull())
    {
        Debug::LogError(System::String::New("GUISkin is NULL"));
        return nullptr;
    }
    if (!m_HasStyleCache)
        BuildStyleCache();
    auto found = m_StyleCache.find(SkinCacheKey(TextOf(styleName)));
    return found == m_StyleCache.end() ? nullptr : found->second;
}

Ref<GUIStyle> GUISkin::GetStyle(const Ref<System::String>& styleName)
{
    if (Ref<GUIStyle> style = FindStyle(styleName); style.Get())
        return style;
    std::u16string text = u"Unable to find style '";
    text += TextOf(styleName);
    text += u"' in skin '";
    text += TextOf(name());
    text += u"' ";
    for (const char* c = EventTypeName(Event::CurrentOrRaise().type()); *c; ++c)
        text += static_cast<char16_t>(*c);
    Debug::LogWarning(System::String::New(text));
    // The caller gets a usable style rather than null, but it is the one object shared by all
    // misses, so changing it shows everywhere.
    return error();
}

void GUISkin::MakeCurrent()
{
    s_Current = this;
    GUIStyle::SetDefaultFont(m_Font);
    // Runs last, so the handlers already find the new skin and its font in place; with no handler
    // set, nothing is called.
    if (m_SkinChanged.Get())
        m_SkinChanged->Invoke();
}

Ref<System::Collections::IEnumerator> GUISkin::GetEnumerator()
{
    if (!m_HasStyleCache)
        BuildStyleCache();
    // The references are copied, so a rebuild of the map during the enumeration does not disturb
    // it.
    auto snapshot = System::ArrayOf<Ref<GUIStyle>>::New(m_StyleCache.size());
    std::size_t index = 0;
    for (const auto& entry : m_StyleCache)
        snapshot[index++] = entry.second;
    return MakeRef<StyleEnumerator>(std::move(snapshot));
}

bool GUISkin::StyleEnumerator::MoveNext()
{
    // The index stops at Count, so further calls keep returning false: with 3 styles, index 2
    // moves to 3 and stays there.
    if (currentIndex < styles.Count())
        ++currentIndex;
    return currentIndex < styles.Count();
}

Ref<System::Object> GUISkin::StyleEnumerator::get_Current()
{
    // Covers both ends: a negative index means not started, and an index equal to Count means
    // finished.
    if (currentIndex < 0 || currentIndex >= styles.Count())
        ScriptRuntime::Raise<System::InvalidOperationException>("Enumeration has either not started or has already finished.");
    return styles[static_cast<std::size_t>(currentIndex)];
}

void GUISkin::StyleEnumerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<StyleEnumerator>& b)
{
    b.Name("DivivUvozev", "GUISkin/StyleEnumerator")
        .Flags(ScriptRuntime::kClassSealed)
        .Implements<System::Collections::IEnumerator>()
        .Field("styles", &StyleEnumerator::styles, ScriptRuntime::kFieldPrivate)
        .Field("currentIndex", &StyleEnumerator::currentIndex, ScriptRuntime::kFieldPrivate)
        .Method<&StyleEnumerator::MoveNext>("MoveNext")
        .Method<&StyleEnumerator::get_Current>("get_Current")
        .Method<&StyleEnumerator::Reset>("Reset");
}

void GUISkin::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUISkin>& b)
{
    using ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev", "GUISkin").Base<ScriptableObject>();
    b.Field("m_Font", &GUISkin::m_Font, kFieldPrivate).Attribute<SerializeField>();
    // Built from the index tables, so a style added to them is registered without a new line here.
    for (int i = 0; i < kBuiltinStyleCount; ++i)
        b.Field(kStyleFieldNames[i], kStyleFields[i], kFieldPrivate).Attribute<SerializeField>();
    // The static members carry no SerializeField, and s_Current is registered under the name
    // "current".
    b.Field("m_CustomStyles", &GUISkin::m_CustomStyles, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_Settings", &GUISkin::m_Settings, kFieldPrivate)
        .Attribute<SerializeField>()
        .StaticField("ms_Error", &GUISkin::ms_Error, kFieldPrivate)
        .StaticField("m_SkinChanged", &GUISkin::m_SkinChanged, kFieldPrivate)
        .StaticField("current", &GUISkin::s_Current, kFieldPrivate)
        .Method<&GUISkin::OnEnable>("OnEnable")
        .Method<&GUISkin::GetEnumerator>("GetEnumerator");
}

void GUISettings::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUISettings>& b)
{
    using ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev", "GUISettings")
        .Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("m_DoubleClickSelectsWord", &GUISettings::m_DoubleClickSelectsWord, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_TripleClickSelectsLine", &GUISettings::m_TripleClickSelectsLine, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_CursorColor", &GUISettings::m_CursorColor, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_CursorFlashSpeed", &GUISettings::m_CursorFlashSpeed, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_SelectionColor", &GUISettings::m_SelectionColor, kFieldPrivate)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev
