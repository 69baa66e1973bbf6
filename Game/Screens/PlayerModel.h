#pragma once
// PlayerModel: the hero the player chose. The choice lives in the kit
// preference "PlayerModel.characterType"; -1 means none was chosen yet, 1 is
// the female hero.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"

class PlayerModel : public ZQUSingleton<PlayerModel>
{
public:
    static constexpr const char* kCharacterTypeKey = "PlayerModel.characterType";
    static constexpr int32_t kNoCharacter = -1;

    int32_t characterType = kNoCharacter;

    // The stored choice, read again at each call.
    int32_t get_CharacterType();
    bool get_CharacterTypeSelected() { return get_CharacterType() != kNoCharacter; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerModel>& b);
};
