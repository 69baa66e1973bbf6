/*
 * Keeps a rolling log in two parallel vectors and draws it on each GUI pass. AddLine and Clear are
 * static and go through get_main, so a caller needs no panel of its own. Awake and get_main both
 * set s_main and keep its object across scene loads. Entry i of lines belongs to entry i of
 * speakers, so both vectors must grow, shrink and clear together.
 */
#include "Game/Classroom/DebugWindow.h"

#include <algorithm>
#include <cmath>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"

namespace
{
using DivivUvozev::GUI;
using DivivUvozev::GUILayout;

Ref<System::String> PanelText(const std::string& text) { return System::String::New(text); }
} // namespace

DebugWindow::DebugWindow()
{
    // AddLine appends before it trims, so a vector briefly holds 31 entries; the reserve covers
    // that without reallocating.
    lines.reserve(35);
    speakers.reserve(35);
}

void DebugWindow::Awake()
{
    if (s_main != nullptr && s_main.Get() != this)
    {
        // Destroys the whole game object, not just this component, and leaves s_main pointing at
        // the first panel.
        DivivUvozev::Object::Destroy(gameObject());
        return;
    }
    s_main = Ref<DebugWindow>(this);
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
}

Ref<DebugWindow> DebugWindow::get_main()
{
    if (s_main == nullptr)
    {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New();
        DivivUvozev::Object::DontDestroyOnLoad(holder);
        s_main = holder->AddComponent<DebugWindow>();
        holder->set_name(PanelText("DebugWindow"));
    }
    return s_main;
}

void DebugWindow::AddLine(Ref<System::String> line, Ref<DivivUvozev::MonoBehaviour> speaker)
{
    Ref<DebugWindow> panel = get_main();
    // A null line is stored as empty text rather than skipped, which keeps the two vectors the
    // same length.
    panel->lines.push_back(line != nullptr ? line->ToUTF8() : std::string());
    panel->speakers.push_back(speaker != nullptr ? speaker->gameObject()->name()->ToUTF8() : kUnknownSpeaker);
    // One call adds one entry, so removing the front one is enough: the 31st line pushes out the
    // oldest.
    if (panel->lines.size() > kMaxLines)
    {
        panel->lines.erase(panel->lines.begin());
        panel->speakers.erase(panel->speakers.begin());
    }
}

void DebugWindow::Clear()
{
    Ref<DebugWindow> panel = get_main();
    panel->lines.clear();
    panel->speakers.clear();
}

float DebugWindow::BackgroundAlpha(float opacity)
{
    // An opacity of 0.5 gives 128 / 255, about 0.502. An opacity of 1 gives 256, which the cap
    // brings to 255 and so to an alpha of 1.
    return std::min(std::floor(opacity * 256.0f), 255.0f) / 255.0f;
}

void DebugWindow::OnGUI()
{
    const float grey = 128.0f / 255.0f;
    GUI::set_contentColor(DivivUvozev::Color::yellow());
    GUI::set_backgroundColor({grey, grey, grey, BackgroundAlpha(opacity)});
    GUILayout::Space(30);
    GUILayout::BeginHorizontal(GUILayout::Options({GUILayout::MaxWidth(500), GUILayout::MaxHeight(70)}));
    collapsed = GUILayout::Toggle(collapsed, PanelText("Collapse"), GUILayout::Options({GUILayout::MaxWidth(70)}));
    opacity = GUILayout::HorizontalSlider(opacity, 0, 1, GUILayout::Options({GUILayout::MaxWidth(300)}));
    GUILayout::EndHorizontal();
    // The toggle is drawn before this exit, so a collapsed panel can still be opened again.
    if (collapsed)
    {
        GUI::Box({0, 0, 500, 70}, PanelText("Debug Window"));
        return;
    }
    GUI::Box({0, 0, 500, 800}, PanelText("Debug Window"));
    // The immediate-mode GUI keeps no scroll state for the caller, so the returned position is
    // stored and passed in again on the next pass.
    scrollPos = GUILayout::BeginScrollView(scrollPos, GUILayout::Options({GUILayout::Width(500), GUILayout::Height(630)}));
    for (size_t i = 0; i < lines.size(); ++i)
        GUILayout::Label(PanelText(LabelOf(i)));
    GUILayout::EndScrollView();
}

void DebugWindow::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugWindow>& b)
{
    b.Name("", "DebugWindow")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("unexpectedCaseHappened", &DebugWindow::unexpectedCaseHappened)
        .Field("scrollPos", &DebugWindow::scrollPos, ScriptRuntime::kFieldPublic)
        .Field("opacity", &DebugWindow::opacity, ScriptRuntime::kFieldPublic)
        .Field("collapsed", &DebugWindow::collapsed, ScriptRuntime::kFieldPublic)
        .Method<&DebugWindow::Awake>("Awake")
        .Method<&DebugWindow::OnGUI>("OnGUI")
        .Method<&DebugWindow::get_main>("get_main")
        .Method<&DebugWindow::AddLine>("AddLine")
        .Method<&DebugWindow::Clear>("Clear");
}
