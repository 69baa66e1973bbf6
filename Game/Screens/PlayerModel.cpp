/*
 * Reads and writes the hero choice straight through the preferences wrapper and keeps no copy in
 * the object, so a getter call after a set goes back to the stored value.
 */
#include "Game/Screens/PlayerModel.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

PlayerModel::CharacterTypes PlayerModel::get_CharacterType() const
{
    // With nothing stored the default -1 equals NONE and get_CharacterTypeSelected gives false; a
    // stored 0 gives MALE and true.
    return static_cast<CharacterTypes>(ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(CHARACTER_TYPE_KEY), -1));
}

void PlayerModel::set_CharacterType(CharacterTypes value)
{
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New(CHARACTER_TYPE_KEY), static_cast<int32_t>(value));
}

void PlayerModel::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerModel>& b)
{
    using P = PlayerModel;
    b.Name("", "PlayerModel")
        .Base<ZQUSingleton<PlayerModel>>()
        .Method<&P::get_CharacterType>("get_CharacterType")
        .Method<&P::set_CharacterType>("set_CharacterType")
        .Method<&P::get_CharacterTypeSelected>("get_CharacterTypeSelected");
}
