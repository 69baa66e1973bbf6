/*
 * Uses the hero number stored in the player preferences directly as an index into the sprite list,
 * once, at Start.
 */
#include "Game/Screens/ChangePicByChrType.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/PlayerModel.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void ChangePicByChrType::Start()
{
    const int32_t hero = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(PlayerModel::CHARACTER_TYPE_KEY), -1);
    // This must come before the lookup: the stored number is the index as it stands, so 1 shows
    // characterSprites[1].
    if (hero == PlayerModel::NONE)
        return;
    GetComponent<DivivUvozev::SpriteRenderer>()->set_sprite(characterSprites[hero]);
}

void ChangePicByChrType::DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangePicByChrType>& b)
{
    using C = ChangePicByChrType;
    b.Name("", "ChangePicByChrType")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("characterSprites", &C::characterSprites, ScriptRuntime::kFieldPublic)
        .Method<&C::Start>("Start");
}
