/*
 * Fills the credits text once, at Start, from the map's level service, so credits earned later do
 * not show until another Start.
 */
#include "Game/Map/MapCreditsBox.h"

#include "Game/Kit/KitText.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "ScriptAPI/Core/Debug.h"

void MapCreditsBox::Start()
{
    BrenvikRuvov::Map::ILevelService* levels = BrenvikRuvov::Map::Map::Instance()->LevelService();
    // The level service must be set on the map before this Start runs; otherwise the text keeps
    // its present content and a warning is logged.
    if (!levels)
    {
        DivivUvozev::Debug::LogWarning(System::String::New("MapCreditsBox: the map has no level service yet"));
        return;
    }
    if (creditsText)
        creditsText->set_text(KitText::Join(BrenvikRuvov::Map::MapExtensions::GetTotalCredits(levels)));
}

void MapCreditsBox::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCreditsBox>& b)
{
    b.Name("", "MapCreditsBox")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("creditsText", &MapCreditsBox::creditsText, ScriptRuntime::kFieldPublic)
        .Method<&MapCreditsBox::Start>("Start");
}
