// GameController's scene changes to the map and into a level.
#include "Game/Classroom/GLDMng.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/MapController.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"

void GameController::ShowMap()
{
    DivivUvozev::Application::LoadLevel(System::String::New(s_CurrentLevel > 99 ? "XmasMap" : "MapScene"));
}

void GameController::LoadLevel(int32_t levelNum)
{
    MapController::notSeenALevel = false;
    const int32_t count = static_cast<int32_t>(s_AllGameLevels.size());
    // With no list the index stays as given, so the name lookup below raises.
    s_CurrentLevel = count > 0 ? levelNum % count : levelNum;
    PlayerPrefsWrapper::SetInt(System::String::New("currentLevel"), s_CurrentLevel);
    PlayerPrefsWrapper::Save();
    DivivUvozev::Debug::Log(System::String::New("Total Levels " + std::to_string(count)));
    DivivUvozev::Debug::Log(System::String::New("Loading up  " + KitText::Of(GetCurrentLevelName())));
    DivivUvozev::Application::LoadLevel(GLDMng::Instance()->GetLevelScene(levelNum));
}
