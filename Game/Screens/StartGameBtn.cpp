/*
 * Handles the tap on the start button, from hiding it to loading the "SlidesIntro" scene.
 */
#include "Game/Screens/StartGameBtn.h"

#include "Game/Data/PersistenceManager.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"

void StartGameBtn::OnMouseUpAsButton()
{
    // Hidden first, so that a second tap cannot repeat the request and the scene load.
    gameObject()->SetActive(false);
    PersistenceManager::Instance()->GetDL3ReleaseStatus();
    DivivUvozev::Application::LoadLevel(System::String::New("SlidesIntro"));
}

void StartGameBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<StartGameBtn>& b)
{
    b.Name("", "StartGameBtn").Base<DivivUvozev::MonoBehaviour>().Method<&StartGameBtn::OnMouseUpAsButton>("OnMouseUpAsButton");
}
