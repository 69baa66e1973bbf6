/*
 * Places controls without explicit rectangles: a control method asks GUILayoutUtility::GetRect for
 * a rectangle that suits its content, style and options, then passes it to the GUI counterpart,
 * which draws and handles input. The plain string and image overloads fill GUIContent's shared
 * temporary and go through a Do method, so the same object is measured and then drawn. Groups and
 * scroll views nest, so each Begin call needs its matching End, innermost first. Sizes and stretch
 * factors travel as options, each a type with a boxed value.
 */
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"
#include "ScriptAPI/Input/Input.h"

namespace DivivUvozev
{
namespace
{
// The stretch factor of a flexible space, where ExpandWidth(true) gives 1.
constexpr int32_t kFlexibleSpaceStretch = 10000;

// Boxes a float, where StretchOption boxes an int32_t. The box carries its type, so code reading
// an option has to unbox the one that belongs to its kind.
Ref<GUILayoutOption> SizeOption(GUILayoutOption::Type type, float value)
{
    return MakeRef<GUILayoutOption>(type, ScriptRuntime::Box(value));
}

Ref<GUILayoutOption> StretchOption(GUILayoutOption::Type type, int32_t value)
{
    return MakeRef<GUILayoutOption>(type, ScriptRuntime::Box(value));
}

// a + b as string concatenation reads it: null counts as "".
Ref<System::String> ConcatText(const System::String* a, const System::String* b)
{
    std::u16string text(a ? a->View() : std::u16string_view());
    if (b)
        text += b->View();
    return System::String::New(std::u16string_view(text));
}

// Dereferences the current layout and its top group without a check, so both callers run
// GUIUtility::CheckOnGUI first.
bool CurrentGroupIsVertical() { return GUILayoutUtility::current()->topLevel->isVertical; }

// Sets the direction on every event, not just Layout, because Space and FlexibleSpace read
// isVertical back from the open group whenever they run.
Ref<GUILayoutGroup> BeginGroup(const Ref<GUIStyle>& style, const GUILayoutOptions& options, bool vertical)
{
    Ref<GUILayoutGroup> group = GUILayoutUtility::BeginLayoutGroup(style, options, TypeOf<GUILayoutGroup>().Get());
    group->isVertical = vertical;
    return group;
}
} // namespace

GUILayoutOptions GUILayout::Options(std::initializer_list<Ref<GUILayoutOption>> options)
{
    GUILayoutOptions array = GUILayoutOptions::New(options.size());
    std::size_t i = 0;
    for (const Ref<GUILayoutOption>& option : options)
        array[i++] = option;
    return array;
}

Ref<GUILayoutOption> GUILayout::Width(float width) { return SizeOption(GUILayoutOption::Type::fixedWidth, width); }
Ref<GUILayoutOption> GUILayout::Height(float height) { return SizeOption(GUILayoutOption::Type::fixedHeight, height); }
Ref<GUILayoutOption> GUILayout::MinWidth(float minWidth) { return SizeOption(GUILayoutOption::Type::minWidth, minWidth); }
Ref<GUILayoutOption> GUILayout::MaxWidth(float maxWidth) { return SizeOption(GUILayoutOption::Type::maxWidth, maxWidth); }
Ref<GUILayoutOption> GUILayout::MinHeight(float minHeight) { return SizeOption(GUILayoutOption::Type::minHeight, minHeight); }
Ref<GUILayoutOption> GUILayout::MaxHeight(float maxHeight) { return SizeOption(GUILayoutOption::Type::maxHeight, maxHeight); }
// False yields an explicit stretch factor of 0, which is not the same as leaving the option out.
Ref<GUILayoutOption> GUILayout::ExpandWidth(bool expand) { return StretchOption(GUILayoutOption::Type::stretchWidth, expand ? 1 : 0); }
Ref<GUILayoutOption> GUILayout::ExpandHeight(bool expand) { return StretchOption(GUILayoutOption::Type::stretchHeight, expand ? 1 : 0); }

void GUILayout::Label(Ref<Texture> image, const GUILayoutOptions& options)
{
    // Fetching the style through GUI::skin() instead of GUI::s_Skin makes a call outside OnGUI
    // raise an exception.
    DoLabel(GUIContent::Temp(std::move(image)), GUI::skin()->label(), options);
}

void GUILayout::Label(Ref<System::String> text, const GUILayoutOptions& options)
{
    DoLabel(GUIContent::Temp(std::move(text)), GUI::skin()->label(), options);
}

void GUILayout::DoLabel(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    // GetRect runs before GUI::Label because it is an argument of it. The content may be the
    // shared temporary, so nothing between measuring and drawing may refill it.
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUILayout::Box(Ref<System::String> text, const GUILayoutOptions& options)
{
    DoBox(GUIContent::Temp(std::move(text)), GUI::skin()->box(), options);
}

void GUILayout::DoBox(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(Ref<System::String> text, const GUILayoutOptions& options)
{
    return DoButton(GUIContent::Temp(std::move(text)), GUI::skin()->button(), options);
}

bool GUILayout::DoButton(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Toggle(bool value, Ref<System::String> text, const GUILayoutOptions& options)
{
    return DoToggle(value, GUIContent::Temp(std::move(text)), GUI::skin()->toggle(), options);
}

bool GUILayout::DoToggle(bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

Ref<System::String> GUILayout::TextField(Ref<System::String> text, const GUILayoutOptions& options)
{
    // The -1 is the maximum length, which GUI::DoTextField takes as no limit.
    return DoTextField(std::move(text), -1, false, GUI::skin()->textField(), options);
}

Ref<System::String> GUILayout::TextField(Ref<System::String> text, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    return DoTextField(std::move(text), -1, false, style, options);
}

// Measures and edits with different text while the field has keyboard focus. With text "ab" and an
// input composition of "c", the rectangle is sized for "abc" but the field routine receives "ab",
// so the unfinished composition takes up room without entering the edited string.
Ref<System::String> GUILayout::DoTextField(Ref<System::String> text, int32_t maxLength, bool multiline, const Ref<GUIStyle>& style,
                                           const GUILayoutOptions& options)
{
    // The ID has to come first, since it decides whether this field is the focused one and so
    // which text is measured.
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    const bool focused = GUIUtility::keyboardControl() == id;
    Ref<GUIContent> content =
        focused ? GUIContent::Temp(ConcatText(text.Get(), Input::compositionString().Get())) : GUIContent::Temp(text);
    const Rect position = GUILayoutUtility::GetRect(content, style, options);
    if (focused)
        content = GUIContent::Temp(text);
    GUI::DoTextField(position, id, content, multiline, maxLength, style, nullptr, 0);
    // GUI::DoTextField has no return value; it leaves the edited text in content, which is read
    // here before another Temp can replace it.
    return content->text();
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, const GUILayoutOptions& options)
{
    const Ref<GUISkin> skin = GUI::skin();
    return DoHorizontalSlider(value, leftValue, rightValue, skin->horizontalSlider(), skin->horizontalSliderThumb(), options);
}

float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                                    const Ref<GUIStyle>& thumb, const GUILayoutOptions& options)
{
    // The four letters serve only to give the slider a default size in its style; they are never
    // drawn, as GUI::HorizontalSlider receives no content.
    const Rect position = GUILayoutUtility::GetRect(GUIContent::Temp(System::String::New("mmmm")), slider, options);
    return GUI::HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
}

void GUILayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    // The space extends along the group's direction and asks for 0 across it. Space(20) requests 0
    // by 20 with Height(20) in a vertical group, and 20 by 0 with Width(20) in a horizontal one.
    if (CurrentGroupIsVertical())
        GUILayoutUtility::GetRect(0, pixels, GUILayoutUtility::spaceStyle(), Options({Height(pixels)}));
    else
        GUILayoutUtility::GetRect(pixels, 0, GUILayoutUtility::spaceStyle(), Options({Width(pixels)}));
}

void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    Ref<GUILayoutOption> option = CurrentGroupIsVertical() ? ExpandHeight(true) : ExpandWidth(true);
    // Replaces the 1 set by the Expand call with 10000, so the space far outweighs ordinary
    // expanding neighbours. The option was created just above, so changing it affects no other
    // control, and the constant is an int32_t to keep the boxed type of a stretch option.
    option->value = ScriptRuntime::Box(kFlexibleSpaceStretch);
    GUILayoutUtility::GetRect(0, 0, GUILayoutUtility::spaceStyle(), Options({option}));
}

void GUILayout::BeginHorizontal(const GUILayoutOptions& options) { BeginHorizontal(GUIContent::none(), GUIStyle::none(), options); }

void GUILayout::BeginHorizontal(const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    BeginHorizontal(GUIContent::none(), style, options);
}

void GUILayout::BeginHorizontal(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    Ref<GUILayoutGroup> group = BeginGroup(style, options, false);
    // The comparison is by identity: a new, empty GUIContent still counts as something to draw.
    // The box comes right after the group opens, so controls added later are drawn over it.
    if (style.Get() != GUIStyle::none().Get() || content.Get() != GUIContent::none().Get())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndHorizontal() { GUILayoutUtility::EndLayoutGroup(); }

void GUILayout::BeginVertical(const GUILayoutOptions& options) { BeginVertical(GUIContent::none(), GUIStyle::none(), options); }

void GUILayout::BeginVertical(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    Ref<GUILayoutGroup> group = BeginGroup(style, options, true);
    // The style alone decides here; content given together with GUIStyle::none() is not drawn,
    // whereas BeginHorizontal would draw it.
    if (style.Get() != GUIStyle::none().Get())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndVertical() { GUILayoutUtility::EndLayoutGroup(); }

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options)
{
    const Ref<GUISkin> skin = GUI::skin();
    return BeginScrollView(scrollPosition, false, false, skin->horizontalScrollbar(), skin->verticalScrollbar(), skin->scrollView(),
                           options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const Ref<GUIStyle>& horizontalScrollbar, const Ref<GUIStyle>& verticalScrollbar,
                                   const Ref<GUIStyle>& background, const GUILayoutOptions& options)
{
    GUIUtility::CheckOnGUI();
    // Passes null instead of the caller's options, which are applied below once the scroll group's
    // own defaults are in place.
    Ref<GUIScrollGroup> group =
        CastTo<GUIScrollGroup>(GUILayoutUtility::BeginLayoutGroup(background, nullptr, TypeOf<GUIScrollGroup>().Get()));
    // The group is configured during the Layout event only; on other events its fields are left
    // alone and just its rectangle and client size are read.
    if (Event::CurrentOrRaise().type() == EventType::Layout)
    {
        group->resetCoords = true;
        group->isVertical = true;
        group->stretchWidth = 1;
        group->stretchHeight = 1;
        group->horizontalScrollbar = horizontalScrollbar;
        group->verticalScrollbar = verticalScrollbar;
        group->needsVerticalScrollbar = alwaysShowVertical;
        group->needsHorizontalScrollbar = alwaysShowHorizontal;
        // Must follow the stretch defaults above, so that an option such as ExpandWidth(false) is
        // not overwritten by them.
        group->ApplyOptions(options);
    }
    // The view rectangle starts at 0, 0 to agree with resetCoords, and its size is the group's
    // client size. The result is the scroll position, which the caller has to keep and pass in
    // again on the next call.
    return GUI::BeginScrollView(group->rect, scrollPosition, Rect(0, 0, group->clientWidth, group->clientHeight), alwaysShowHorizontal,
                                alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
}

void GUILayout::EndScrollView(bool handleScrollWheel)
{
    // Closes both things BeginScrollView opened, the layout group and then GUI's scroll view;
    // leaving either open would unbalance whatever encloses it.
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndScrollView(handleScrollWheel);
}

// Registers the class name alone, with no methods or fields bound.
void GUILayout::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayout>& b) { b.Name("DivivUvozev", "GUILayout"); }
} // namespace DivivUvozev
