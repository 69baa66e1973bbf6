/*
 * Picks the mark's sprite once, in Start, from the character type in the player model, so a choice
 * made afterwards does not change a mark already shown. An object without a sprite renderer is
 * left as it is.
 */
#include "Game/Map/MapPlayerMark.h"

#include "Game/Screens/PlayerModel.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void MapPlayerMark::Start()
{
    const bool jory = PlayerModel::Instance()->get_CharacterType() == PlayerModel::MALE;
    if (Ref<DivivUvozev::SpriteRenderer> renderer = GetComponent<DivivUvozev::SpriteRenderer>(); renderer)
        renderer->set_sprite(jory ? jorySprite : duvurSprite);
}

void MapPlayerMark::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerMark>& b)
{
    b.Name("", "MapPlayerMark")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("jorySprite", &MapPlayerMark::jorySprite)
        .Field("duvurSprite", &MapPlayerMark::duvurSprite)
        .Method<&MapPlayerMark::Start>("Start");
}
