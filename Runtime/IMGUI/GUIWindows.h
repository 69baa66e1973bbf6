#pragma once
// The GUI windows of a GUI state: declared from OnGUI code on every pass,
// kept in depth order (frontmost first) with one modal slot, run by the
// engine for the events that concern them, each with its own control IDs,
// clip and the colours, enabled flag and matrix of its declaration.
// Windows a Layout pass did not declare again are deleted. Main thread.
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class GUIState;
class GUIStyle;

// A strong reference to a script object that the window keeps between its
// declaration and the end of the event.
class GUIWindowScriptReference
{
public:
    GUIWindowScriptReference() = default;
    GUIWindowScriptReference(const GUIWindowScriptReference&) = delete;
    GUIWindowScriptReference& operator=(const GUIWindowScriptReference&) = delete;
    ~GUIWindowScriptReference() { Release(); }
    void Set(ScriptingObjectPtr object);
    void Release();
    ScriptingObjectPtr Get() const;
    bool IsSet() const { return m_Handle != 0; }

private:
    ScriptingGCHandle m_Handle = 0;
};

struct GUIWindow
{
    int id = 0;
    ControlIDList controlIDs;
    Rectf rect{0, 0, 0, 0};
    int order = -1;  // 0 frontmost; -1 goes in front at the next sort
    std::u16string titleText, titleTooltip;
    int titleImage = 0;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    GUIWindowScriptReference function, skin, style;
    GUIStyle* styleRecord = nullptr;  // the style's engine record, alive while `style` is held
    ColorRGBAf savedColor{1, 1, 1, 1}, savedBackgroundColor{1, 1, 1, 1}, savedContentColor{1, 1, 1, 1};
    bool savedEnabled = true;
    Matrix4x4f savedMatrix;

    // Runs the window's function for the current event.
    void OnGUI(GUIState& state);
    void ReleaseScriptReferences();
};

class GUIWindowList
{
public:
    // Frontmost first; the modal window is never among them.
    std::vector<std::unique_ptr<GUIWindow>> windows;
    int focusedWindow = -1;
    bool needsSort = false;
    std::unique_ptr<GUIWindow> modalWindow;

    GUIWindow* Find(int id) const;
    void Sort();
};

// What one declaration hands the engine.
struct GUIWindowDeclaration
{
    int id = 0;
    Rectf rect;
    ScriptingObjectPtr function = nullptr;
    std::u16string_view titleText, titleTooltip;
    int titleImage = 0;
    ScriptingObjectPtr style = nullptr;
    GUIStyle* styleRecord = nullptr;
    ScriptingObjectPtr skin = nullptr;
    bool forceRect = false;
    bool modal = false;
};

// Declares or updates a window; answers where it now stands.
Rectf DoWindow(GUIState& state, const GUIWindowDeclaration& declaration);
// (0, 0, 0, 0) when no window has the ID.
Rectf GetWindowRect(const GUIState& state, int id);
// Stores rect and marks the window moved when it differs from the stored one.
void MoveWindow(GUIState& state, int id, const Rectf& rect);
// Makes the window the focused one, or none for -1; brings it to the front.
void FocusWindow(GUIState& state, int id);
void BringWindowToFront(GUIState& state, int id);
void BringWindowToBack(GUIState& state, int id);
// The pre-pass, before the OnGUI receivers: hands the event to its window.
void RouteEventToWindows(GUIState& state, bool openClip, bool noModalAtStart);
// The post-pass, after the receivers: lays out or draws the windows.
void DoWindowsAfterOnGUI(GUIState& state, bool noModalAtStart);
void RepaintModalWindow(GUIState& state);
GUIWindow* FindFocusedWindow(GUIState& state);
void ReleaseAllWindowScriptReferences(GUIWindowList& list);
