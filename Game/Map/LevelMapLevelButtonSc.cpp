/*
 * Drives a map button from its level number: Start writes the number, the two setters apply the
 * look and move the marker, and a tap loads the level. The marker is one tagged scene object that
 * buttons find for themselves and move onto the current level. The setters fetch what they need,
 * so they can be called before Start.
 */
#include "Game/Map/LevelMapLevelButtonSc.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/TextMesh.h"

void LevelMapLevelButtonSc::Start()
{
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    // Logged without stopping: the marker and the number are still set up.
    if (!_spriteRenderer)
        DivivUvozev::Debug::LogError(System::String::New("no sprite renderer !!!"));
    FindMarker();
    if (Ref<DivivUvozev::TextMesh> text = GetComponentInChildren<DivivUvozev::TextMesh>())
        text->set_text(KitText::Join(levelNumber));
}

void LevelMapLevelButtonSc::FindMarker()
{
    // Searches by tag until a marker is found, then keeps it.
    if (!_currentLevelMapMark)
        _currentLevelMapMark = DivivUvozev::GameObject::FindGameObjectWithTag(System::String::New("CurrentLevelMapMark"));
}

void LevelMapLevelButtonSc::SetActiveLevel(bool active)
{
    // Fetched again because Start may not have filled the field yet.
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    if (_spriteRenderer)
        _spriteRenderer->set_sprite(active ? activeSprite : noneActiveSprite);
}

void LevelMapLevelButtonSc::SetCurrentLevel(bool current)
{
    // The set-up may run before this button's own Start.
    FindMarker();
    // Passing false leaves the marker where it is; it moves when another button is made current.
    if (!current || !_currentLevelMapMark)
        return;
    const DivivUvozev::Vector3 at = transform()->position();
    Ref<DivivUvozev::Transform> mark = _currentLevelMapMark->transform();
    // Takes the button's x and y but keeps the marker's own z, so its depth holds: a button at (3,
    // 5, 0) and a marker at z -1 give (3, 5, -1).
    mark->set_position({at.x, at.y, mark->position().z});
}

void LevelMapLevelButtonSc::OnMouseUpAsButton()
{
    DivivUvozev::Debug::Log(KitText::Join(name(), " OnMouseUpAsButton ", levelNumber));
    // A missing overlay prefab is passed over and the level still loads.
    if (Ref<DivivUvozev::Object> overlay = DivivUvozev::Resources::Load(System::String::New("Prefabs/LoadingMsg")))
        DivivUvozev::Object::Instantiate(overlay);
    // Buttons count from 1 and the loader from 0: button 1 loads index 0.
    GameController::LoadLevel(levelNumber - 1);
}

void LevelMapLevelButtonSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelMapLevelButtonSc>& b)
{
    using L = LevelMapLevelButtonSc;
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "LevelMapLevelButtonSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelNumber", &L::levelNumber, ScriptRuntime::kFieldPublic)
        .Field("activeSprite", &L::activeSprite, ScriptRuntime::kFieldPublic)
        .Field("noneActiveSprite", &L::noneActiveSprite, ScriptRuntime::kFieldPublic)
        .Field("_spriteRenderer", &L::_spriteRenderer, hidden)
        .Field("_currentLevelMapMark", &L::_currentLevelMapMark, hidden)
        .Method<&L::Start>("Start")
        .Method<&L::SetActiveLevel>("SetActiveLevel")
        .Method<&L::SetCurrentLevel>("SetCurrentLevel")
        .Method<&L::OnMouseUpAsButton>("OnMouseUpAsButton");
}
