#pragma once
// DivivUvozev.GUI: the static class through which OnGUI code draws and
// handles controls at explicit rectangles. The colours, flags and depth
// live in the engine's GUI state; Label, Button and Toggle run in the
// engine, Box, RepeatButton and DrawTexture here.
#include <string_view>
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GenericStack.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Material.h"

namespace DivivUvozev
{
enum class ScaleMode : int32_t
{
    StretchToFill = 0,
    ScaleAndCrop = 1,
    ScaleToFit = 2,
};

// The script runtime's string hash: h = h * 31 + c over the UTF-16 code
// units, wrapping in 32 bits.
constexpr int32_t ScriptStringHash(std::u16string_view text)
{
    uint32_t h = 0;
    for (char16_t c : text)
        h = h * 31u + c;
    return static_cast<int32_t>(h);
}

class TextEditor;
class WindowFunction;

class GUI : public System::Object
{
public:
    static Color color();
    static void set_color(Color value);
    static void set_backgroundColor(Color value);
    static void set_contentColor(Color value);
    static void set_changed(bool value);
    static bool enabled();
    static void set_enabled(bool value);
    static Matrix4x4 matrix();
    static void set_matrix(Matrix4x4 value);
    static void set_tooltip(Ref<System::String> value);
    static void set_depth(int32_t value);
    // Both raise ArgumentException outside OnGUI; a null or destroyed skin installs the default one.
    static Ref<GUISkin> skin();
    static void set_skin(Ref<GUISkin> value);
    static Ref<Material> blendMaterial();
    static Ref<Material> blitMaterial();
    static bool usePageScrollbars();
    static void InternalRepaintEditorWindow();

    static void Label(Rect position, Ref<System::String> text) { Label(position, GUIContent::Temp(std::move(text)), s_Skin->label()); }
    static void Label(Rect position, Ref<Texture> image) { Label(position, GUIContent::Temp(std::move(image)), s_Skin->label()); }
    static void Label(Rect position, Ref<System::String> text, const Ref<GUIStyle>& style)
    {
        Label(position, GUIContent::Temp(std::move(text)), style);
    }
    static void Label(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static void DoLabel(Rect position, const Ref<GUIContent>& content, void* style);

    static void Box(Rect position, Ref<System::String> text) { Box(position, GUIContent::Temp(std::move(text)), s_Skin->box()); }
    static void Box(Rect position, Ref<System::String> text, const Ref<GUIStyle>& style)
    {
        Box(position, GUIContent::Temp(std::move(text)), style);
    }
    static void Box(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);

    static bool Button(Rect position, Ref<System::String> text) { return DoButton(position, GUIContent::Temp(std::move(text)), s_Skin->button()->m_Ptr); }
    static bool Button(Rect position, const Ref<GUIContent>& content) { return DoButton(position, content, s_Skin->button()->m_Ptr); }
    static bool Button(Rect position, Ref<System::String> text, const Ref<GUIStyle>& style)
    {
        return DoButton(position, GUIContent::Temp(std::move(text)), style->m_Ptr);
    }
    static bool Button(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
    {
        return DoButton(position, content, style->m_Ptr);
    }
    static bool DoButton(Rect position, const Ref<GUIContent>& content, void* style);
    // True on every Repaint while held with the pointer inside, and on the release inside.
    static bool DoRepeatButton(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style, FocusType focusType);

    static bool Toggle(Rect position, bool value, Ref<System::String> text)
    {
        return Toggle(position, value, GUIContent::Temp(std::move(text)), s_Skin->toggle());
    }
    static bool Toggle(Rect position, bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static bool DoToggle(Rect position, int32_t id, bool value, const Ref<GUIContent>& content, void* style);

    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
    {
        return HorizontalSlider(position, value, leftValue, rightValue, s_Skin->horizontalSlider(), s_Skin->horizontalSliderThumb());
    }
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                                  const Ref<GUIStyle>& thumb);
    // A null slider or thumb style answers value unchanged and draws nothing.
    static float Slider(Rect position, float value, float size, float start, float end, const Ref<GUIStyle>& slider,
                        const Ref<GUIStyle>& thumb, bool horiz, int32_t id);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
    {
        return HorizontalScrollbar(position, value, size, leftValue, rightValue, s_Skin->horizontalScrollbar());
    }
    // The thumb and arrow styles are the skin's styles named after style's name.
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     const Ref<GUIStyle>& style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
    {
        return VerticalScrollbar(position, value, size, topValue, bottomValue, s_Skin->verticalScrollbar());
    }
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   const Ref<GUIStyle>& style);
    // A slider between two arrow buttons that step by scrollStepSize, auto-repeating while held.
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                          const Ref<GUIStyle>& thumb, const Ref<GUIStyle>& leftButton, const Ref<GUIStyle>& rightButton, bool horiz);
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, const Ref<GUIStyle>& style);

    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
    {
        return BeginScrollView(position, scrollPosition, viewRect, false, false, s_Skin->horizontalScrollbar(),
                               s_Skin->verticalScrollbar(), s_Skin->scrollView());
    }
    // Opens a clip that shows viewRect through position, scrolled by
    // scrollPosition, with the scrollbars the content needs; GUIStyle.none
    // for a scrollbar removes it, for the background draws none.
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, const Ref<GUIStyle>& horizontalScrollbar,
                                   const Ref<GUIStyle>& verticalScrollbar, const Ref<GUIStyle>& background);
    static void EndScrollView() { EndScrollView(true); }
    // Closes the innermost scroll view; a wheel over it scrolls 20 pixels a
    // unit, seen by the next BeginScrollView of the same view.
    static void EndScrollView(bool handleScrollWheel);

    // A grid of buttons xCount to a row; answers the selected index after
    // this event. A null style takes the skin's button style.
    static int32_t SelectionGrid(Rect position, int32_t selected, System::ArrayOf<Ref<GUIContent>> contents, int32_t xCount,
                                 Ref<GUIStyle> style);
    static int32_t DoButtonGrid(Rect position, int32_t selected, const System::ArrayOf<Ref<GUIContent>>& contents, int32_t xCount,
                                const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                                const Ref<GUIStyle>& lastStyle);
    static int32_t CalcTotalHorizSpacing(int32_t xCount, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                                         const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle);
    static System::ArrayOf<Rect> CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth, float elemHeight,
                                                const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                                                const Ref<GUIStyle>& lastStyle, bool addBorders);
    // The button containing mousePos, else with findNearest the nearest one; -1 for none.
    static int32_t GetButtonGridMouseSelection(const System::ArrayOf<Rect>& buttonRects, Vector2 mousePos, bool findNearest);

    // Scrolls the open scroll views, innermost first, so that position (in
    // the innermost view's coordinates) comes into sight; they take the new
    // positions at their next BeginScrollView.
    static void ScrollTo(Rect position);

    // A multi-line field; answers the text after this event.
    static Ref<System::String> TextArea(Rect position, Ref<System::String> text, const Ref<GUIStyle>& style);
    // The field routine: maxLength below 0 means no limit; a non-null
    // secureText makes a password field drawn with maskChar. The text is
    // left in content.
    static void DoTextField(Rect position, int32_t id, const Ref<GUIContent>& content, bool multiline, int32_t maxLength,
                            const Ref<GUIStyle>& style, Ref<System::String> secureText, char16_t maskChar);
    static void HandleTextFieldEventForTouchscreen(Rect position, int32_t id, const Ref<GUIContent>& content, bool multiline,
                                                   int32_t maxLength, const Ref<GUIStyle>& style, Ref<System::String> secureText,
                                                   char16_t maskChar, const Ref<TextEditor>& editor);
    // The mask repeated once per character on Repaint and MouseDown, else the password.
    static Ref<System::String> PasswordFieldGetStrToShow(Ref<System::String> password, char16_t maskChar);

    static void DrawTexture(Rect position, const Ref<Texture>& image)
    {
        DrawTexture(position, image, ScaleMode::StretchToFill, true, 0);
    }
    // Draws on Repaint only; a null texture warns and draws nothing.
    static void DrawTexture(Rect position, const Ref<Texture>& image, ScaleMode scaleMode, bool alphaBlend, float imageAspect);

    // Where DrawTexture draws and which part of the texture (0..1) it takes;
    // false for a scale mode it does not know.
    static bool ScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect, Rect& sourceRect);

    // Declares a window for this pass; answers where the engine has it.
    // The engine runs func inside the window for the events it should see.
    static Rect Window(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, Ref<System::String> text);
    static Rect DoWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, const Ref<GUIContent>& title,
                         const Ref<GUIStyle>& style, const Ref<GUISkin>& skin, bool forceRectOnLayout);
    // A window that takes every input event until it is no longer declared.
    static Rect ModalWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, Ref<System::String> text);
    static Rect DoModalWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, const Ref<GUIContent>& content,
                              const Ref<GUIStyle>& style, const Ref<GUISkin>& skin);
    // Run by the engine: the window's layout cache, its skin, its function.
    static void CallWindowDelegate(Ref<WindowFunction> func, int32_t id, Ref<GUISkin> _skin, int32_t forceRect, float width,
                                   float height, Ref<GUIStyle> style);
    // Inside a window function: a press in position (window coordinates)
    // drags the window with the pointer.
    static void DragWindow(Rect position);
    static void DragWindow() { DragWindow(Rect(0, 0, 10000, 10000)); }
    // Focuses the window and brings it to the front; an unknown ID leaves none focused.
    static void FocusWindow(int32_t windowID);
    static void UnfocusWindow();
    static void BringWindowToFront(int32_t windowID);
    static void BringWindowToBack(int32_t windowID);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUI>& b);

    static inline float scrollStepSize = 10;
    static inline int32_t scrollControlID = 0;
    static inline int32_t hotTextField = -1;
    // The earliest moment of the next paging or arrow-button step, and the
    // trough side being paged (-1 towards the start, +1 the end, 0 none).
    // Starting at the calendar's beginning lets the first step through at
    // once, as a start at the class's first use would, without reading the
    // clock during static initialisation.
    static inline System::DateTime nextScrollStepTime{};
    static inline int32_t scrollTroughSide = 0;
    static inline Ref<DivivUvozevInternal::GenericStack> s_ScrollViewStates;
    static inline Ref<GUISkin> s_Skin;
    // The window whose function runs, -1 outside one.
    static inline int32_t s_WindowID = -1;
    static inline Rect s_ToolTipRect;
    static inline const int32_t boxHash = ScriptStringHash(u"Box");
    static inline const int32_t repeatButtonHash = ScriptStringHash(u"repeatButton");
    static inline const int32_t toggleHash = ScriptStringHash(u"Toggle");
    static inline const int32_t buttonGridHash = ScriptStringHash(u"ButtonGrid");
    static inline const int32_t sliderHash = ScriptStringHash(u"Slider");
    static inline const int32_t beginGroupHash = ScriptStringHash(u"BeginGroup");
    static inline const int32_t scrollviewHash = ScriptStringHash(u"scrollView");
};
} // namespace DivivUvozev
