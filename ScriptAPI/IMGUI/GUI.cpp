/*
 * Implements immediate-mode controls: a call handles the current input event for one control and
 * returns its new value or whether it fired. Plain settings, labels, buttons and toggles go
 * straight to engine calls, while boxes, repeat buttons, textures and scrollbars are worked out
 * here. A scrollbar finds its part styles by name, then Scroller runs a slider between two repeat
 * buttons and clamps the result. As nothing is kept per control, the static scrollControlID and
 * nextScrollStepTime remember between passes which scrollbar is being pressed and when it may step
 * next.
 */
#include "ScriptAPI/IMGUI/GUI.h"
#include <algorithm>
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/Rendering/Graphics.h"

namespace DivivUvozev
{
namespace
{
// As in the event code, structs such as colors and rectangles cross by pointer, and objects as raw
// pointers that the engine borrows for the call.
InternalCall<void(Color*)> s_GUIGetColor{"DivivUvozev.GUI::INTERNAL_get_color(DivivUvozev.Color&)"};
InternalCall<void(Color*)> s_GUISetColor{"DivivUvozev.GUI::INTERNAL_set_color(DivivUvozev.Color&)"};
InternalCall<void(Color*)> s_SetBackgroundColor{"DivivUvozev.GUI::INTERNAL_set_backgroundColor(DivivUvozev.Color&)"};
InternalCall<void(Color*)> s_SetContentColor{"DivivUvozev.GUI::INTERNAL_set_contentColor(DivivUvozev.Color&)"};
InternalCall<void(bool)> s_GUISetChanged{"DivivUvozev.GUI::set_changed(System.Boolean)"};
InternalCall<bool()> s_GetEnabled{"DivivUvozev.GUI::get_enabled()"};
InternalCall<void(bool)> s_SetEnabled{"DivivUvozev.GUI::set_enabled(System.Boolean)"};
InternalCall<void(System::String*)> s_SetTooltip{"DivivUvozev.GUI::Internal_SetTooltip(System.String)"};
InternalCall<void(int32_t)> s_SetDepth{"DivivUvozev.GUI::set_depth(System.Int32)"};
InternalCall<void(Rect*, GUIContent*, void*)> s_DoLabel{
    "DivivUvozev.GUI::INTERNAL_CALL_DoLabel(DivivUvozev.Rect&,DivivUvozev.GUIContent,System.IntPtr)"};
InternalCall<Ref<Material>()> s_GetBlendMaterial{"DivivUvozev.GUI::get_blendMaterial()"};
InternalCall<Ref<Material>()> s_GetBlitMaterial{"DivivUvozev.GUI::get_blitMaterial()"};
InternalCall<bool(Rect*, GUIContent*, void*)> s_DoButton{
    "DivivUvozev.GUI::INTERNAL_CALL_DoButton(DivivUvozev.Rect&,DivivUvozev.GUIContent,System.IntPtr)"};
InternalCall<bool(Rect*, int32_t, bool, GUIContent*, void*)> s_DoToggle{
    "DivivUvozev.GUI::INTERNAL_CALL_DoToggle(DivivUvozev.Rect&,System.Int32,System.Boolean,DivivUvozev.GUIContent,System.IntPtr)"};
InternalCall<bool()> s_GetUsePageScrollbars{"DivivUvozev.GUI::get_usePageScrollbars()"};
InternalCall<void()> s_RepaintEditorWindow{"DivivUvozev.GUI::InternalRepaintEditorWindow()"};

// The registration list for this class. A slot left out of it would not be part of what
// GUIInternalCalls returns.
InternalCallSlot* const kGUISlots[] = {&s_GUIGetColor,        &s_GUISetColor,         &s_SetBackgroundColor, &s_SetContentColor,
                                       &s_GUISetChanged,   &s_GetEnabled,       &s_SetEnabled,         &s_SetTooltip,
                                       &s_SetDepth,        &s_DoLabel,          &s_GetBlendMaterial,   &s_GetBlitMaterial,
                                       &s_DoButton,        &s_DoToggle,         &s_GetUsePageScrollbars,
                                       &s_RepaintEditorWindow};

// Asks for the type as the GUI state lets it through, not the raw one. Raises when there is no
// current event.
bool IsRepaint() { return Event::CurrentOrRaise().type() == EventType::Repaint; }
} // namespace

InternalCallList GUIInternalCalls() { return kGUISlots; }

Color GUI::color()
{
    Color value;
    s_GUIGetColor(&value);
    return value;
}

// The setters pass the address of their own by-value parameter, which ends with the call.
void GUI::set_color(Color value) { s_GUISetColor(&value); }
void GUI::set_backgroundColor(Color value) { s_SetBackgroundColor(&value); }
void GUI::set_contentColor(Color value) { s_SetContentColor(&value); }
void GUI::set_changed(bool value) { s_GUISetChanged(value); }
bool GUI::enabled() { return s_GetEnabled(); }
void GUI::set_enabled(bool value) { s_SetEnabled(value); }
Matrix4x4 GUI::matrix() { return GUIClip::GetMatrix(); }
void GUI::set_matrix(Matrix4x4 value) { GUIClip::SetMatrix(value); }
void GUI::set_tooltip(Ref<System::String> value) { s_SetTooltip(value.Get()); }
void GUI::set_depth(int32_t value) { s_SetDepth(value); }
Ref<Material> GUI::blendMaterial() { return s_GetBlendMaterial(); }
Ref<Material> GUI::blitMaterial() { return s_GetBlitMaterial(); }
bool GUI::usePageScrollbars() { return s_GetUsePageScrollbars(); }
void GUI::InternalRepaintEditorWindow() { s_RepaintEditorWindow(); }

// Can return an empty reference: when no skin was set, or when the default skin could not be
// found.
Ref<GUISkin> GUI::skin()
{
    GUIUtility::CheckOnGUI();
    return s_Skin;
}

void GUI::set_skin(Ref<GUISkin> value)
{
    GUIUtility::CheckOnGUI();
    // Null stands for the default skin. The lookup may itself give nothing, so the result is
    // tested again before it is made current.
    if (!value)
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    // No built-in skin resource leaves the GUI without one.
    if (s_Skin.Get())
        s_Skin->MakeCurrent();
}

void GUI::Label(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    // Hands over the style's native pointer, so the style must not be null here.
    DoLabel(position, content, style->m_Ptr);
}

void GUI::DoLabel(Rect position, const Ref<GUIContent>& content, void* style) { s_DoLabel(&position, content.Get(), style); }

void GUI::Box(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    GUIUtility::CheckOnGUI();
    // The ID is taken on every event and not just on repaint, so that the controls after this one
    // get the same IDs from one pass to the next.
    const int32_t id = GUIUtility::GetControlID(boxHash, FocusType::Passive);
    if (IsRepaint())
        style->Draw(position, content, id, false);
}

bool GUI::DoButton(Rect position, const Ref<GUIContent>& content, void* style)
{
    return s_DoButton(&position, content.Get(), style);
}

// A button that reports true again and again while it is held. The press itself returns false;
// true comes from the repaints during the hold, and once more from a release inside the rectangle.
bool GUI::DoRepeatButton(Rect position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style, FocusType focusType)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(repeatButtonHash, focusType, position);
    Event& event = Event::CurrentOrRaise();
    // The type is asked for this control's ID, because mouse events are filtered by which control
    // is hot.
    switch (event.GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(event.mousePosition()))
        {
            // Becoming hot ties the following mouse events to this button until the release. Use
            // then keeps controls drawn later from reacting to the same press.
            GUIUtility::set_hotControl(id);
            event.Use();
        }
        return false;
    case EventType::MouseUp:
        // A release that belongs to another control is left alone, neither used nor reported.
        if (GUIUtility::hotControl() != id)
            return false;
        // Hot is given up before the position test, so a release outside the button ends the hold
        // as well, but returns false.
        GUIUtility::set_hotControl(0);
        event.Use();
        return position.Contains(event.mousePosition());
    case EventType::Repaint:
        style->Draw(position, content, id, false);
        // Dragging off the button pauses the repeat without ending it, since the control stays hot
        // and moving back makes this true again.
        return GUIUtility::hotControl() == id && position.Contains(event.mousePosition());
    default:
        return false;
    }
}

bool GUI::Toggle(Rect position, bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    // The rectangle goes into the ID request along with the hash, and the same ID is then passed
    // on to the engine's toggle.
    const int32_t id = GUIUtility::GetControlID(toggleHash, FocusType::Native, position);
    return DoToggle(position, id, value, content, style->m_Ptr);
}

bool GUI::DoToggle(Rect position, int32_t id, bool value, const Ref<GUIContent>& content, void* style)
{
    return s_DoToggle(&position, id, value, content.Get(), style);
}

void GUI::DrawTexture(Rect position, const Ref<Texture>& image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
{
    // Drawing happens in the repaint pass alone. As this test comes first, a null texture is
    // reported once per repaint and not for every event.
    if (!IsRepaint())
        return;
    if (!image)
    {
        Debug::LogWarning(System::String::New("null texture passed to GUI.DrawTexture"));
        return;
    }
    // Zero stands for the texture's own proportions: 200 by 100 gives 2. The sizes are converted
    // before the division, as an integer division would drop the fraction.
    if (imageAspect == 0)
        imageAspect = static_cast<float>(image->width()) / static_cast<float>(image->height());
    InternalDrawTextureArguments arguments;
    // False means an unknown scale mode, and then nothing is drawn.
    if (!ScaledTextureRects(position, scaleMode, imageAspect, arguments.screenRect, arguments.sourceRect))
        return;
    arguments.texture = image;
    // The texture is tinted with the current GUI color, converted to the packed form that the draw
    // call takes.
    arguments.color = Color32(color());
    arguments.mat = alphaBlend ? blendMaterial() : blitMaterial();
    Graphics::DrawTexture(arguments);
}

// Works out where on screen to draw and which part of the texture to take, the latter in fractions
// from 0 to 1. StretchToFill ignores the proportions, ScaleAndCrop shortens the source, and
// ScaleToFit shrinks the target.
bool GUI::ScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect, Rect& sourceRect)
{
    const float destAspect = position.width() / position.height();
    switch (scaleMode)
    {
    case ScaleMode::StretchToFill:
        screenRect = position;
        sourceRect = Rect{0, 0, 1, 1};
        return true;
    case ScaleMode::ScaleAndCrop:
        screenRect = position;
        // The target is wider than the image, so height is cut. A 200 by 100 target with a square
        // image gives r = 0.5 and a source of (0, 0.25, 1, 0.5), the middle half.
        if (destAspect > imageAspect)
        {
            const float r = imageAspect / destAspect;
            sourceRect = Rect{0, (1 - r) * 0.5f, 1, r};
        }
        else
        {
            // The opposite case cuts the width: a square target with an image twice as wide as
            // high takes (0.25, 0, 0.5, 1).
            const float r = destAspect / imageAspect;
            sourceRect = Rect{0.5f - r * 0.5f, 0, r, 1};
        }
        return true;
    case ScaleMode::ScaleToFit:
        sourceRect = Rect{0, 0, 1, 1};
        // The target is wider than the image, so bars are left at the sides. For a square image in
        // a 200 by 100 target, r is 0.5, giving a width of 100 that starts 50 from the left.
        if (destAspect > imageAspect)
        {
            const float r = imageAspect / destAspect;
            screenRect = Rect{position.x() + position.width() * (1 - r) * 0.5f, position.y(), position.width() * r,
                              position.height()};
        }
        else
        {
            // Here the bars are above and below: a square image in a 100 by 200 target is 100 high
            // and starts 50 from the top.
            const float r = destAspect / imageAspect;
            screenRect = Rect{position.x(), position.y() + position.height() * (1 - r) * 0.5f, position.width(),
                              position.height() * r};
        }
        return true;
    default:
        // Both output rectangles are left as they came in, so the caller may use them only after
        // true.
        return false;
    }
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                            const Ref<GUIStyle>& thumb)
{
    // The size of 0 is what sets a slider apart from a scrollbar: its value can reach both ends of
    // the range.
    return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true,
                  GUIUtility::GetControlID(sliderHash, FocusType::Native, position));
}

float GUI::Slider(Rect position, float value, float size, float start, float end, const Ref<GUIStyle>& slider,
                  const Ref<GUIStyle>& thumb, bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    // The handler is built anew for this one event, so whatever must last between events cannot
    // live in it.
    return SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
}

namespace
{
// Finds a companion style in the current skin by adding a suffix to the base style's name. A style
// named "bar" with the suffix "thumb" looks up "barthumb", so a custom scrollbar style needs its
// parts named to match.
Ref<GUIStyle> NamedStyle(const Ref<GUIStyle>& style, std::u16string_view suffix)
{
    std::u16string name(style->name()->View());
    name += suffix;
    return GUI::skin()->GetStyle(System::String::New(std::u16string_view(name)));
}
} // namespace

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, const Ref<GUIStyle>& style)
{
    Ref<GUIStyle> thumb = NamedStyle(style, u"thumb");
    Ref<GUIStyle> leftButton = NamedStyle(style, u"leftbutton");
    Ref<GUIStyle> rightButton = NamedStyle(style, u"rightbutton");
    return Scroller(position, value, size, leftValue, rightValue, style, thumb, leftButton, rightButton, true);
}

// The same as the horizontal form with the up button in the place of the left one and the down
// button in that of the right. The last argument tells Scroller to lay them out vertically.
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, const Ref<GUIStyle>& style)
{
    Ref<GUIStyle> thumb = NamedStyle(style, u"thumb");
    Ref<GUIStyle> upButton = NamedStyle(style, u"upbutton");
    Ref<GUIStyle> downButton = NamedStyle(style, u"downbutton");
    return Scroller(position, value, size, topValue, bottomValue, style, thumb, upButton, downButton, false);
}

float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                    const Ref<GUIStyle>& thumb, const Ref<GUIStyle>& leftButton, const Ref<GUIStyle>& rightButton, bool horiz)
{
    GUIUtility::CheckOnGUI();
    // This ID serves the slider and also marks the owner of the repeat timing. The two buttons
    // take further IDs of their own inside DoRepeatButton.
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Passive, position);
    Rect track, minButton, maxButton;
    if (horiz)
    {
        const float lw = leftButton->fixedWidth(), rw = rightButton->fixedWidth();
        // The track is what the buttons leave over: a width of 200 with two buttons of 15 gives
        // 170, starting 15 from the left.
        track = Rect(position.x() + lw, position.y(), position.width() - lw - rw, position.height());
        minButton = Rect(position.x(), position.y(), lw, position.height());
        maxButton = Rect(position.xMax() - rw, position.y(), rw, position.height());
    }
    else
    {
        const float lh = leftButton->fixedHeight(), rh = rightButton->fixedHeight();
        track = Rect(position.x(), position.y() + lh, position.width(), position.height() - lh - rh);
        minButton = Rect(position.x(), position.y(), position.width(), lh);
        maxButton = Rect(position.x(), position.yMax() - rh, position.width(), rh);
    }
    // The slider goes first, so the button steps below are added to a value that already contains
    // a drag in this event.
    value = Slider(track, value, size, leftValue, rightValue, slider, thumb, horiz, id);
    Event& event = Event::CurrentOrRaise();
    // Has to be read before the buttons run, because they change the event's type to Used when
    // they consume it.
    const bool wasMouseUp = event.type() == EventType::MouseUp;
    // The range may run backwards. From 10 down to 0 the direction is -1, so the first button
    // raises the value towards 10 and still moves to its own end.
    const float direction = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollerRepeatButton(id, minButton, leftButton))
        value -= scrollStepSize * direction;
    if (ScrollerRepeatButton(id, maxButton, rightButton))
        value += scrollStepSize * direction;
    // A mouse-up that became Used since the reading above was taken by one of the buttons.
    // Forgetting the owner makes the next press count as a first click again.
    if (wasMouseUp && event.type() == EventType::Used)
        scrollControlID = 0;
    // The limits are sorted because the range may be reversed. The upper limit leaves room for the
    // thumb: 0 to 100 with a size of 20 stops at 80, and a size of 150 would give -50, which is
    // raised to 0.
    const float low = leftValue < rightValue ? leftValue : rightValue;
    // A thumb larger than the range keeps the value at the lower end.
    const float high = std::max((leftValue < rightValue ? rightValue : leftValue) - size, low);
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, const Ref<GUIStyle>& style)
{
    if (!DoRepeatButton(rect, GUIContent::none(), style, FocusType::Passive))
        return false;
    // Compared before the owner is overwritten on the next line; the other way round, no press
    // would count as the first.
    const bool firstClick = scrollControlID != scrollerID;
    scrollControlID = scrollerID;
    bool result = false;
    const System::DateTime now = System::DateTime::Now();
    if (firstClick)
    {
        result = true;
        // The longer first wait lets a short click move by a single step.
        nextScrollStepTime = now.AddSeconds(0.25);
    }
    else if (now.Ticks() >= nextScrollStepTime.Ticks())
    {
        result = true;
        // Counted from now and not from the time that was due, so a late pass gives one step and
        // does not catch up on missed ones.
        nextScrollStepTime = now.AddSeconds(0.03);
    }
    // The hold is seen during repaints, so another one is requested here. Without it, a mouse held
    // still would produce no further events to step on.
    if (Event::CurrentOrRaise().type() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return result;
}

void GUI::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUI>& b)
{
    using ScriptRuntime::kFieldPrivate;
    // The statics are registered under the names of the C++ members, and all of them as private
    // fields.
    b.Name("DivivUvozev", "GUI")
        .Method<&GUI::CallWindowDelegate>("CallWindowDelegate")
        .StaticField("s_WindowID", &GUI::s_WindowID, kFieldPrivate)
        .StaticField("scrollStepSize", &GUI::scrollStepSize, kFieldPrivate)
        .StaticField("scrollControlID", &GUI::scrollControlID, kFieldPrivate)
        .StaticField("hotTextField", &GUI::hotTextField, kFieldPrivate)
        .StaticField("nextScrollStepTime", &GUI::nextScrollStepTime, kFieldPrivate)
        .StaticField("scrollTroughSide", &GUI::scrollTroughSide, kFieldPrivate)
        .StaticField("s_Skin", &GUI::s_Skin, kFieldPrivate)
        .StaticField("s_ToolTipRect", &GUI::s_ToolTipRect, kFieldPrivate);
}
} // namespace DivivUvozev
