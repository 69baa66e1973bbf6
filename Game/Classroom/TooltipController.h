#pragma once
// TooltipController: a full-screen tooltip: a cover darkens the screen but
// for a hole around what it explains, a note slides up from below and a
// close button appears once it is in. Some kinds pause the game while the
// note shows. The object shows once and destroys itself when closed.
#include "Game/Classroom/TooltipManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Rect.h"

class TooltipController : public DivivUvozev::MonoBehaviour
{
public:
    using TooltipType = TooltipManager::TooltipType;

    static constexpr float TOOLTIP_SHOW_ANIM_TIME = 0.4f;
    static constexpr float TOOLTIP_HIDE_ANIM_TIME = 0.2f;
    static constexpr float TAP_TO_CHEAT_TOOLTIP_TIME = 4.0f;
    static constexpr float BEWARE_OF_TEACHER_TOOLTIP_TIME = 4.0f;
    static constexpr float TAP_BEFORE_HE_LEAVES_TOOLTIP_TIME = 4.0f;
    // The hole is this much larger than what it shows.
    static constexpr float SIZE_DELTA = 1.5f;

    Ref<DivivUvozev::GameObject> cover;
    Ref<DivivUvozev::GameObject> _currentNote;
    DivivUvozev::Rect _highlightRect{};
    bool _isVisible = false;

    // The hole around an object (none when it is gone).
    void ShowTooltip(TooltipType type, Ref<DivivUvozev::GameObject> target);
    void ShowTooltip(TooltipType type, DivivUvozev::Rect highlight);
    void RemoveTooltip();
    void OnMouseUpAsButton() {}

    // The note child a kind shows; empty for kinds with none.
    static const char* NoteName(TooltipType type);
    // True for the kinds whose note pauses the game.
    static bool PausesGame(TooltipType type);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipController>& b);

private:
    void ShowNote(TooltipType type);
    void OnNoteShown(Ref<System::Object>);
    void OnNoteHidden(Ref<System::Object>);
    // The cover's size in world units.
    DivivUvozev::Vector3 CoverSize();
    // Sets the cover material's hole; a material without the hole's values is logged once.
    void SetHole(DivivUvozev::Vector4 center, float width, float height);
    void OpenHole(DivivUvozev::Rect r);
    void CloseHole() { SetHole({0, 0, 0, 0}, 0, 0); }
    void SetChildRendererEnabled(const char* child, bool enabled);

    bool _loggedMissingHole = false;
};
