#pragma once
// DivivUvozev.GUILayout: controls placed by automatic layout. Each asks
// GUILayoutUtility for a rect that fits its content and style, then runs
// the GUI control of the same name there; groups open and close the
// horizontal, vertical and scrolling groups of the layout tree. Option
// functions make the limits callers pass (a null array passes none).
#include <initializer_list>
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayoutOption.h"

namespace DivivUvozev
{
class GUILayout : public System::Object
{
public:
    // The script form of "params GUILayoutOption[]".
    static GUILayoutOptions Options(std::initializer_list<Ref<GUILayoutOption>> options);

    static Ref<GUILayoutOption> Width(float width);
    static Ref<GUILayoutOption> Height(float height);
    static Ref<GUILayoutOption> MinWidth(float minWidth);
    static Ref<GUILayoutOption> MaxWidth(float maxWidth);
    static Ref<GUILayoutOption> MinHeight(float minHeight);
    static Ref<GUILayoutOption> MaxHeight(float maxHeight);
    static Ref<GUILayoutOption> ExpandWidth(bool expand);
    static Ref<GUILayoutOption> ExpandHeight(bool expand);

    static void Label(Ref<Texture> image, const GUILayoutOptions& options = {});
    static void Label(Ref<System::String> text, const GUILayoutOptions& options = {});
    static void DoLabel(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static void Box(Ref<System::String> text, const GUILayoutOptions& options = {});
    static void DoBox(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static bool Button(Ref<System::String> text, const GUILayoutOptions& options = {});
    static bool DoButton(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    // A selection grid whose cells are all as large as its largest content
    // in `style` (null: the skin's button style), xCount to a row.
    static int32_t SelectionGrid(int32_t selected, System::ArrayOf<Ref<GUIContent>> contents, int32_t xCount, Ref<GUIStyle> style,
                                 const GUILayoutOptions& options = {});
    static bool Toggle(bool value, Ref<System::String> text, const GUILayoutOptions& options = {});
    static bool DoToggle(bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static Ref<System::String> TextField(Ref<System::String> text, const GUILayoutOptions& options = {});
    static Ref<System::String> TextField(Ref<System::String> text, const Ref<GUIStyle>& style, const GUILayoutOptions& options = {});
    // A field with keyboard focus is measured with the text being composed, drawn without it.
    static Ref<System::String> DoTextField(Ref<System::String> text, int32_t maxLength, bool multiline, const Ref<GUIStyle>& style,
                                           const GUILayoutOptions& options);
    // Measured with the slider style's size of "mmmm", whatever the range.
    static float HorizontalSlider(float value, float leftValue, float rightValue, const GUILayoutOptions& options = {});
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                                    const Ref<GUIStyle>& thumb, const GUILayoutOptions& options);

    // A fixed space along the current group.
    static void Space(float pixels);
    // A space that takes the room left over along the current group.
    static void FlexibleSpace();

    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(const Ref<GUIStyle>& style, const GUILayoutOptions& options = {});
    // Draws a box behind the group unless both are the shared none objects.
    static void BeginHorizontal(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GUILayoutOptions& options = {});
    // Draws a box behind the group unless the style is GUIStyle.none.
    static void BeginVertical(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options = {});
    static void EndVertical();

    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const Ref<GUIStyle>& horizontalScrollbar, const Ref<GUIStyle>& verticalScrollbar,
                                   const Ref<GUIStyle>& background, const GUILayoutOptions& options = {});
    static void EndScrollView() { EndScrollView(true); }
    static void EndScrollView(bool handleScrollWheel);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayout>& b);
};
} // namespace DivivUvozev
