/*
 * Fills the yearbook's detail panel from one StudentYB: a single lock test picks either the three
 * placeholders or the entry's own picture and texts.
 */
#include "Game/Map/YBDataPanelController.h"

void YBDataPanelController::SetData(Ref<StudentYB> data)
{
    // Asked once, so picture, description and name agree; data must not be null.
    const bool locked = data->IsLocked();
    Photo->set_sprite(locked ? data->Silhouette : data->StudentFace);
    // LevelUnlocked is the level YearBookController::SetYBPhotos writes, so 12 reads "Unlocks at
    // level 12".
    DescriptionText->set_text(locked ? System::String::New("Unlocks at level " + std::to_string(data->LevelUnlocked))
                                     : data->Description);
    NameText->set_text(locked ? System::String::New("???") : data->StudentName);
}

void YBDataPanelController::DescribeScriptClass(ScriptRuntime::ClassBuilder<YBDataPanelController>& b)
{
    using P = YBDataPanelController;
    b.Name("", "YBDataPanelController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Photo", &P::Photo, ScriptRuntime::kFieldPublic)
        .Field("DescriptionText", &P::DescriptionText, ScriptRuntime::kFieldPublic)
        .Field("NameText", &P::NameText, ScriptRuntime::kFieldPublic)
        .Method<&P::SetData>("SetData")
        .Method<&P::SetDataFromToggle>("SetDataFromToggle");
}
