/*
 * Runs one tooltip from request to removal as a chain of tween callbacks. Both ShowTooltip
 * overloads work out _highlightRect and hand over to ShowNote, which resets the children and the
 * cover and slides the note in; OnNoteShown then adds the close button, the hole and the pause.
 * RemoveTooltip undoes the pause and slides the note out, and OnNoteHidden advances TooltipManager
 * and destroys the object. _isVisible is set from ShowNote until OnNoteHidden, so further requests
 * in that time are ignored. The manager has to keep its current tooltip until the note is in,
 * because the pause is decided from it and not from the type passed to ShowTooltip.
 */
#include "Game/Classroom/TooltipController.h"

#include "Game/Classroom/GameController.h"
#include "Game/Tween/Tween.h"
#include "Game/Tween/TweenHandle.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Material.h"

namespace
{
using DivivUvozev::Rect;
using DivivUvozev::Vector3;
using Type = TooltipManager::TooltipType;

Ref<System::String> NoteText(const char* text) { return System::String::New(text); }

// Without a renderer the height is 0, so the note starts at its resting height and has no vertical
// slide.
float NoteHeight(const Ref<DivivUvozev::GameObject>& note)
{
    Ref<DivivUvozev::Renderer> shown = note->GetComponent<DivivUvozev::Renderer>();
    return shown != nullptr ? shown->bounds().size().y : 0;
}
} // namespace

// The names must match children of this object, since ShowNote looks them up by name.
// AngryStudents, Principal and None fall to the empty string.
const char* TooltipController::NoteName(TooltipType type)
{
    switch (type)
    {
    case Type::HoldToCheat:
        return "HoldToCheatNote";
    case Type::BewareOfTeacher:
        return "WatchOutNote";
    case Type::TapBeforeHeLeaves:
        return "TapToStayNote";
    case Type::PowerUp:
        return "PowerupNote";
    case Type::TimeLimit:
        return "TimeLimitNote";
    default:
        return "";
    }
}

// Of the kinds that have a note, HoldToCheat alone leaves the game running.
bool TooltipController::PausesGame(TooltipType type)
{
    return type == Type::BewareOfTeacher || type == Type::TapBeforeHeLeaves || type == Type::PowerUp ||
           type == Type::TimeLimit;
}

// Callers divide by this size, so the fallback of 1 on each axis leaves their values unscaled.
Vector3 TooltipController::CoverSize()
{
    Ref<DivivUvozev::Renderer> shown = cover != nullptr ? cover->GetComponent<DivivUvozev::Renderer>() : nullptr;
    return shown != nullptr ? shown->bounds().size() : Vector3{1, 1, 1};
}

void TooltipController::ShowTooltip(TooltipType type, Ref<DivivUvozev::GameObject> target)
{
    if (_isVisible)
        return;
    // With no target the rectangle keeps its default zero width, and OnNoteShown opens no hole. A
    // target without a renderer has size zero and ends the same way.
    if (target != nullptr)
    {
        const Vector3 at = target->transform()->position();
        Ref<DivivUvozev::Renderer> shown = target->GetComponent<DivivUvozev::Renderer>();
        const Vector3 size = shown != nullptr ? shown->bounds().size() : Vector3{};
        const Vector3 coverSize = CoverSize();
        const float half = SIZE_DELTA / 2;
        // The corner mixes units on purpose of OpenHole's sum: the centre is divided by the
        // cover's size, the half width is not. For a target at x 300, 100 wide, under a cover 1000
        // wide, x is 0.3 - 75 = -74.7 and the width 150; OpenHole adds back 75 and gets the centre
        // 0.3.
        _highlightRect = Rect(at.x / coverSize.x - half * size.x, at.y / coverSize.y - half * size.y,
                              SIZE_DELTA * size.x, SIZE_DELTA * size.y);
    }
    ShowNote(type);
}

void TooltipController::ShowTooltip(TooltipType type, Rect highlight)
{
    if (_isVisible)
        return;
    const Vector3 coverSize = CoverSize();
    const float w = highlight.width();
    const float h = highlight.height();
    // Same form as for an object, but the given size is used as it is, without SIZE_DELTA.
    _highlightRect = Rect((highlight.x() + w / 2) / coverSize.x - w / 2, (highlight.y() + h / 2) / coverSize.y - h / 2, w, h);
    ShowNote(type);
}

void TooltipController::SetChildRendererEnabled(const char* child, bool enabled)
{
    if (Ref<DivivUvozev::Transform> found = transform()->Find(NoteText(child)); found != nullptr)
        if (Ref<DivivUvozev::Renderer> shown = found->GetComponent<DivivUvozev::Renderer>(); shown != nullptr)
            shown->set_enabled(enabled);
}

void TooltipController::ShowNote(TooltipType type)
{
    // Set before the slide starts, so a second request during the animation is turned away.
    _isVisible = true;
    Ref<DivivUvozev::Transform> own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
        if (Ref<DivivUvozev::Renderer> shown = own->GetChild(i)->GetComponent<DivivUvozev::Renderer>(); shown != nullptr)
            shown->set_enabled(false);
    CloseHole();
    // This has to follow the loop, which would switch the cover off again if it is one of the
    // children.
    if (cover != nullptr)
        if (Ref<DivivUvozev::Renderer> shown = cover->GetComponent<DivivUvozev::Renderer>(); shown != nullptr)
            shown->set_enabled(true);
    if (Ref<DivivUvozev::AudioSource> sound = GetComponent<DivivUvozev::AudioSource>(); sound != nullptr)
        sound->Play();
    const char* noteName = NoteName(type);
    Ref<DivivUvozev::Transform> note = *noteName ? own->Find(NoteText(noteName)) : nullptr;
    // A kind without a note stops here with the cover up. No tween runs, so no button, hole or
    // pause follows, and _currentNote stays null, which RemoveTooltip relies on.
    if (note == nullptr)
        return;
    _currentNote = note->gameObject();
    SetChildRendererEnabled(noteName, true);
    const Vector3 at = note->position();
    // The note starts its own height below y 0: one 300 high rises from -300 to 0.
    note->set_position({0, -NoteHeight(_currentNote), at.z});
    Tween::Move(_currentNote, {0, 0, at.z}, TOOLTIP_SHOW_ANIM_TIME)
        ->SetEase(TweenEase::SineInOut)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&TooltipController::OnNoteShown>(Ref<TooltipController>(this)),
                        nullptr);
}

void TooltipController::OnNoteShown(Ref<System::Object>)
{
    SetChildRendererEnabled("xButton", true);
    if (_highlightRect.width() > 0)
        OpenHole(_highlightRect);
    if (PausesGame(TooltipManager::Instance()->get_CurrentTooltip()))
        GameController::TogglePauseGame(true);
}

void TooltipController::SetHole(DivivUvozev::Vector4 center, float width, float height)
{
    Ref<DivivUvozev::Renderer> shown = cover != nullptr ? cover->GetComponent<DivivUvozev::Renderer>() : nullptr;
    Ref<DivivUvozev::Material> material = shown != nullptr ? shown->material() : nullptr;
    // All three properties are checked before any is written, so the hole is never half set. A
    // missing cover, renderer or material takes the same path.
    if (material == nullptr || !material->HasProperty(NoteText("_Center")) || !material->HasProperty(NoteText("_Width")) ||
        !material->HasProperty(NoteText("_Height")))
    {
        if (!_loggedMissingHole)
            DivivUvozev::Debug::LogWarning(NoteText("TooltipController: the cover's material has no hole values"));
        _loggedMissingHole = true;
        return;
    }
    material->SetVector(NoteText("_Center"), center);
    material->SetFloat(NoteText("_Width"), width);
    material->SetFloat(NoteText("_Height"), height);
}

void TooltipController::OpenHole(Rect r)
{
    const Vector3 coverSize = CoverSize();
    // The centre is already in cover units, so only the size is divided here: a width of 150 under
    // a cover 1000 wide gives 0.15.
    SetHole({r.x() + r.width() / 2, r.y() + r.height() / 2, 0, 0}, r.width() / coverSize.x, r.height() / coverSize.y);
}

void TooltipController::RemoveTooltip()
{
    // This lifts whatever pause is in force, not only one that OnNoteShown began.
    if (GameController::IsGamePaused())
        GameController::TogglePauseGame(false);
    CancelInvoke();
    SetChildRendererEnabled("xButton", false);
    // With no note to slide out, the closing step runs at once.
    if (_currentNote == nullptr)
    {
        OnNoteHidden(nullptr);
        return;
    }
    const Vector3 at = _currentNote->transform()->position();
    Tween::Move(_currentNote, {at.x, -NoteHeight(_currentNote), at.z}, TOOLTIP_HIDE_ANIM_TIME)
        ->SetEase(TweenEase::SineInOut)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&TooltipController::OnNoteHidden>(Ref<TooltipController>(this)),
                        nullptr);
}

void TooltipController::OnNoteHidden(Ref<System::Object>)
{
    // Leaves when the object already counts as null, so a late call does not advance the manager
    // again. A second advance would turn TimeLimit's follower, AngryStudents, into None.
    if (Ref<TooltipController>(this) == nullptr)
        return;
    _isVisible = false;
    TooltipManager::Instance()->OnTooltipShown();
    DivivUvozev::Object::Destroy(gameObject());
}

void TooltipController::DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipController>& b)
{
    using T = TooltipController;
    // Marks run-time state that is not serialized; cover is the one field registered as public.
    const auto kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "TooltipController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("cover", &T::cover, ScriptRuntime::kFieldPublic)
        .Field("_currentNote", &T::_currentNote, kept)
        .Field("_highlightRect", &T::_highlightRect, kept)
        .Field("_isVisible", &T::_isVisible, kept)
        .Method<static_cast<void (T::*)(TooltipType, Ref<DivivUvozev::GameObject>)>(&T::ShowTooltip)>("ShowTooltip")
        .Method<static_cast<void (T::*)(TooltipType, DivivUvozev::Rect)>(&T::ShowTooltip)>("ShowTooltip")
        .Method<&T::RemoveTooltip>("RemoveTooltip")
        .Method<&T::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&T::OnNoteShown>("OnNoteShown")
        .Method<&T::OnNoteHidden>("OnNoteHidden");
}
