/*
 * Keeps the yearbook's seen flag in the player preferences and fills the yearbook scene from
 * YearBookLoader. Reads and writes of the flag go through SeenFlag and SetSeenFlag, so the static
 * methods and the map scene's icon share one stored value. UpdateNewLevel can set it to 0, and
 * later calls leave it there until the yearbook is marked seen. Loading the yearbook scene sorts
 * the loader's entries and moves their objects under the two containers.
 */
#include "Game/Map/YearBookController.h"

#include <algorithm>
#include <vector>

#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/StudentYB.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

int32_t YearBookController::SeenFlag(int32_t defaultValue)
{
    return PlayerPrefsWrapper::GetInt(System::String::New(DID_SEE_YEARBOOK_KEY), defaultValue);
}

void YearBookController::SetSeenFlag(int32_t value)
{
    PlayerPrefsWrapper::SetInt(System::String::New(DID_SEE_YEARBOOK_KEY), value);
}

void YearBookController::UpdateNewLevel(int32_t level)
{
    LastNewLevel = level;
    // A flag already at 0 keeps the notice due, so news not yet looked at survives a level without
    // new entries. The default 1 makes a missing preference count as seen here. For level 5 the
    // loader looks for entries first met at level 4.
    const bool due = YearBookLoader::Instance()->HasNewContentForLevel(level) || SeenFlag(1) == 0;
    SetYBNotify(due);
}

// A missing preference reads as 0, so the yearbook counts as unseen until the flag is first
// written.
bool YearBookController::DidSeeYearbook() { return SeenFlag(0) == 1; }

void YearBookController::SetYearbookSeen() { SetSeenFlag(1); }

void YearBookController::SetYearbookUnseen() { SetSeenFlag(0); }

// The stored value is the reverse of state: something new is 0, nothing new is 1.
void YearBookController::SetYBNotify(bool state) { SetSeenFlag(state ? 0 : 1); }

void YearBookController::SetYBIcon(bool on)
{
    if (NewYBStuffNotifyIcon != nullptr)
        NewYBStuffNotifyIcon->SetActive(on);
    SetYBNotify(on);
}

void YearBookController::OnLevelWasLoaded(int32_t level)
{
    if (level == kMapSceneIndex)
    {
        // Only a stored 1 hides the icon; without a preference it shows.
        if (NewYBStuffNotifyIcon != nullptr)
            NewYBStuffNotifyIcon->SetActive(SeenFlag(0) != 1);
        return;
    }
    if (level != kYearbookSceneIndex)
        return;
    Ref<YearBookLoader> loader = YearBookLoader::Instance();
    Ref<YearBookLoader::PhotoList> teachers = loader->GetAllTeachers();
    teachers->Add(YearBookLoader::PhotoData::New(System::String::New("Principal"), 26));
    SetYBPhotos(teachers, "Yearbook/TabsRoot/Teachers/ScrollRect/GridLayout/", TeachersRoot);
    Ref<YearBookLoader::PhotoList> students = loader->GetAllStudents();
    // Levels read from the data count from 1, so level 0 sorts ahead of them and this entry is the
    // one selected when its object is found.
    students->Add(YearBookLoader::PhotoData::New(System::String::New("ruz"), 0));
    SetYBPhotos(students, "Yearbook/TabsRoot/Students/ScrollRect/Panel/", StudentsRoot);
}

void YearBookController::SetYBPhotos(Ref<YearBookLoader::PhotoList> allObjects, const std::string& goPath,
                                     Ref<DivivUvozev::GameObject> photosParent)
{
    // Sorting a copy leaves the loader's list in its own order; the stable sort keeps that order
    // within one level.
    std::vector<Ref<YearBookLoader::PhotoData>> ordered(allObjects->begin(), allObjects->end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->level < b->level; });
    bool first = true;
    for (const Ref<YearBookLoader::PhotoData>& entry : ordered)
    {
        Ref<DivivUvozev::Transform> found = transform()->Find(System::String::New(goPath + KitText::Of(entry->name)));
        // An entry without an object in the scene is skipped and does not use up the first place.
        if (found == nullptr)
            continue;
        if (Ref<StudentYB> shown = found->GetComponent<StudentYB>(); shown != nullptr)
            shown->LevelUnlocked = entry->level;
        found->SetParent(photosParent->transform());
        if (!first)
            continue;
        // Cleared before the toggle is looked up: if the first object found has no toggle, no
        // later one is selected instead.
        first = false;
        if (Ref<DivivUvozev::UI::Toggle> toggle = found->GetComponent<DivivUvozev::UI::Toggle>(); toggle != nullptr)
            toggle->set_isOn(true);
    }
}

void YearBookController::DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookController>& b)
{
    using C = YearBookController;
    b.Name("", "YearBookController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("TeachersRoot", &C::TeachersRoot, ScriptRuntime::kFieldPublic)
        .Field("StudentsRoot", &C::StudentsRoot, ScriptRuntime::kFieldPublic)
        .Field("NewYBStuffNotifyIcon", &C::NewYBStuffNotifyIcon, ScriptRuntime::kFieldPublic)
        .StaticField("LastNewLevel", &C::LastNewLevel)
        .Method<&C::UpdateNewLevel>("UpdateNewLevel")
        .Method<&C::DidSeeYearbook>("DidSeeYearbook")
        .Method<&C::SetYearbookSeen>("SetYearbookSeen")
        .Method<&C::SetYearbookUnseen>("SetYearbookUnseen")
        .Method<&C::SetYBNotify>("SetYBNotify")
        .Method<&C::SetYBIcon>("SetYBIcon")
        .Method<&C::OpenStudents>("OpenStudents")
        .Method<&C::OpenTeachers>("OpenTeachers")
        .Method<&C::OpenDances>("OpenDances")
        .Method<&C::OnLevelWasLoaded>("OnLevelWasLoaded");
}
