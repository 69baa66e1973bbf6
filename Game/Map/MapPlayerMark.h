#pragma once
// MapPlayerMark: the player's mark on the map shows the chosen hero: Jory
// for the male hero, Duvur for any other choice, none included.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class MapPlayerMark : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> jorySprite;
    Ref<DivivUvozev::Sprite> duvurSprite;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerMark>& b);
};
