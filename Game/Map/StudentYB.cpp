/*
 * Draws a yearbook entry from one reading of the lock state and registers its fields with the
 * script runtime. OnEnable asks IsLocked once and uses that answer for the lock, photo and name,
 * so they can't disagree. A level gained while the entry is on show appears only when it is next
 * enabled.
 */
#include "Game/Map/StudentYB.h"

#include "Game/Map/YearBookController.h"

// With LevelUnlocked 12, a newest level of 11 is locked and 12 is open.
bool StudentYB::IsLocked() const { return YearBookController::LastNewLevel < LevelUnlocked; }

void StudentYB::OnEnable()
{
    const bool locked = IsLocked();
    // A reference left unset skips just its own part of the entry.
    if (LockedObject != nullptr)
        LockedObject->SetActive(locked);
    if (Photo != nullptr)
        Photo->set_sprite(locked ? Silhouette : StudentFace);
    if (NameText != nullptr)
        NameText->set_text(locked ? System::String::New("?") : StudentName);
    if (locked && LockedText != nullptr)
        LockedText->set_text(System::String::New("Level " + std::to_string(LevelUnlocked)));
}

void StudentYB::DescribeScriptClass(ScriptRuntime::ClassBuilder<StudentYB>& b)
{
    using S = StudentYB;
    b.Name("", "StudentYB")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("StudentName", &S::StudentName, ScriptRuntime::kFieldPublic)
        .Field("LevelUnlocked", &S::LevelUnlocked, ScriptRuntime::kFieldPublic)
        .Field("Silhouette", &S::Silhouette, ScriptRuntime::kFieldPublic)
        .Field("StudentFace", &S::StudentFace, ScriptRuntime::kFieldPublic)
        .Field("NameText", &S::NameText, ScriptRuntime::kFieldPublic)
        .Field("Photo", &S::Photo, ScriptRuntime::kFieldPublic)
        .Field("LockedObject", &S::LockedObject, ScriptRuntime::kFieldPublic)
        .Field("LockedText", &S::LockedText, ScriptRuntime::kFieldPublic)
        .Field("Description", &S::Description, ScriptRuntime::kFieldPublic)
        .Method<&S::OnEnable>("OnEnable");
}
