#pragma once
// LevelMapLevelButtonSc: one numbered button of the level map. It shows the
// open or the locked look, can carry the current-level marker, and loads its
// level when tapped (open or not).
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class LevelMapLevelButtonSc : public DivivUvozev::MonoBehaviour
{
public:
    int32_t levelNumber = 0;
    Ref<DivivUvozev::Sprite> activeSprite;
    Ref<DivivUvozev::Sprite> noneActiveSprite;

    void Start();
    void SetActiveLevel(bool active);
    void SetCurrentLevel(bool current);
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelMapLevelButtonSc>& b);

private:
    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    Ref<DivivUvozev::GameObject> _currentLevelMapMark;

    void FindMarker();
};
