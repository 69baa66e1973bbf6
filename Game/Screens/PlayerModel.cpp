#include "Game/Screens/PlayerModel.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

int32_t PlayerModel::get_CharacterType()
{
    characterType = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(kCharacterTypeKey), kNoCharacter);
    return characterType;
}

void PlayerModel::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerModel>& b)
{
    using C = PlayerModel;
    b.Name("", "PlayerModel")
        .Base<ZQUSingleton<PlayerModel>>()
        .Field("characterType", &C::characterType, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::get_CharacterType>("get_CharacterType")
        .Method<&C::get_CharacterTypeSelected>("get_CharacterTypeSelected");
}
