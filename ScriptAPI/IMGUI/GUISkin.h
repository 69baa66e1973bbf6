#pragma once
// DivivUvozev.GUISkin: a font, one style per built-in control, custom
// styles and the text-editing settings, with a cache from style name
// (ordinal, ignoring case) to style. Lookups that fail answer the one
// shared error style, never null. Making a skin current sets the font of
// every style without one.
#include <string>
#include <unordered_map>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/IMGUI/GUISettings.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace DivivUvozev
{
class GUISkin : public ScriptableObject
{
public:
    using SkinChangedDelegate = Events::RuvovAction;
    static constexpr int kBuiltinStyleCount = 20;
    class StyleEnumerator;

    GUISkin();

    void OnEnable();

    Ref<Font> font() { return m_Font; }
    void set_font(Ref<Font> value);
    Ref<GUIStyle> box() { return m_box; }
    Ref<GUIStyle> button() { return m_button; }
    Ref<GUIStyle> toggle() { return m_toggle; }
    Ref<GUIStyle> label() { return m_label; }
    Ref<GUIStyle> textField() { return m_textField; }
    Ref<GUIStyle> textArea() { return m_textArea; }
    Ref<GUIStyle> window() { return m_window; }
    Ref<GUIStyle> horizontalSlider() { return m_horizontalSlider; }
    Ref<GUIStyle> horizontalSliderThumb() { return m_horizontalSliderThumb; }
    Ref<GUIStyle> verticalSlider() { return m_verticalSlider; }
    Ref<GUIStyle> verticalSliderThumb() { return m_verticalSliderThumb; }
    Ref<GUIStyle> horizontalScrollbar() { return m_horizontalScrollbar; }
    Ref<GUIStyle> horizontalScrollbarThumb() { return m_horizontalScrollbarThumb; }
    Ref<GUIStyle> horizontalScrollbarLeftButton() { return m_horizontalScrollbarLeftButton; }
    Ref<GUIStyle> horizontalScrollbarRightButton() { return m_horizontalScrollbarRightButton; }
    Ref<GUIStyle> verticalScrollbar() { return m_verticalScrollbar; }
    Ref<GUIStyle> verticalScrollbarThumb() { return m_verticalScrollbarThumb; }
    Ref<GUIStyle> verticalScrollbarUpButton() { return m_verticalScrollbarUpButton; }
    Ref<GUIStyle> verticalScrollbarDownButton() { return m_verticalScrollbarDownButton; }
    Ref<GUIStyle> scrollView() { return m_ScrollView; }
    // Sets the built-in style at the field index (box 0 ... scrollView 19) and rebuilds the cache.
    void SetBuiltinStyle(int index, Ref<GUIStyle> value);
    void set_box(Ref<GUIStyle> value) { SetBuiltinStyle(0, std::move(value)); }
    void set_button(Ref<GUIStyle> value) { SetBuiltinStyle(1, std::move(value)); }
    void set_toggle(Ref<GUIStyle> value) { SetBuiltinStyle(2, std::move(value)); }
    void set_label(Ref<GUIStyle> value) { SetBuiltinStyle(3, std::move(value)); }
    System::ArrayOf<Ref<GUIStyle>> customStyles() { return m_CustomStyles; }
    void set_customStyles(System::ArrayOf<Ref<GUIStyle>> value);
    Ref<GUISettings> settings() { return m_Settings; }

    static const Ref<GUIStyle>& error();
    void Apply();
    void BuildStyleCache();
    // Null when no style has the name (or the skin is destroyed, with an error).
    Ref<GUIStyle> FindStyle(const Ref<System::String>& styleName);
    // The error style, with a warning, when no style has the name.
    Ref<GUIStyle> GetStyle(const Ref<System::String>& styleName);
    void MakeCurrent();
    // Walks the cached styles (built first when there is no cache yet), as
    // they stood when the walk began.
    Ref<System::Collections::IEnumerator> GetEnumerator();

    static Ref<GUISkin> current() { return s_Current; }
    // The built-in style fields in field order, box first.
    static Ref<GUIStyle> GUISkin::* const kStyleFields[kBuiltinStyleCount];

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUISkin>& b);

    Ref<Font> m_Font;
    Ref<GUIStyle> m_box;
    Ref<GUIStyle> m_button;
    Ref<GUIStyle> m_toggle;
    Ref<GUIStyle> m_label;
    Ref<GUIStyle> m_textField;
    Ref<GUIStyle> m_textArea;
    Ref<GUIStyle> m_window;
    Ref<GUIStyle> m_horizontalSlider;
    Ref<GUIStyle> m_horizontalSliderThumb;
    Ref<GUIStyle> m_verticalSlider;
    Ref<GUIStyle> m_verticalSliderThumb;
    Ref<GUIStyle> m_horizontalScrollbar;
    Ref<GUIStyle> m_horizontalScrollbarThumb;
    Ref<GUIStyle> m_horizontalScrollbarLeftButton;
    Ref<GUIStyle> m_horizontalScrollbarRightButton;
    Ref<GUIStyle> m_verticalScrollbar;
    Ref<GUIStyle> m_verticalScrollbarThumb;
    Ref<GUIStyle> m_verticalScrollbarUpButton;
    Ref<GUIStyle> m_verticalScrollbarDownButton;
    Ref<GUIStyle> m_ScrollView;
    System::ArrayOf<Ref<GUIStyle>> m_CustomStyles;
    Ref<GUISettings> m_Settings;
    static inline Ref<GUIStyle> ms_Error;
    static inline Ref<SkinChangedDelegate> m_SkinChanged;
    static inline Ref<GUISkin> s_Current;

private:
    std::unordered_map<std::u16string, Ref<GUIStyle>> m_StyleCache;  // keys folded to upper case
    bool m_HasStyleCache = false;
};

class GUISkin::StyleEnumerator final : public System::Collections::IEnumerator
{
public:
    explicit StyleEnumerator(System::ArrayOf<Ref<GUIStyle>> snapshot = {}) : styles(std::move(snapshot)) {}
    bool MoveNext() override;
    Ref<System::Object> get_Current() override;
    void Reset() override { currentIndex = -1; }

    System::ArrayOf<Ref<GUIStyle>> styles;
    int32_t currentIndex = -1;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StyleEnumerator>& b);
};

// The field and cache names of the built-in styles, in field order.
const char* GUISkinStyleFieldName(int index);
const char* GUISkinStyleCacheName(int index);
} // namespace DivivUvozev
