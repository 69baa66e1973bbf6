#pragma once
// PlayerModel: the hero the player chose, kept as one integer preference
// so every screen that shows the hero reads the same value. A missing
// preference reads as no choice (NONE).
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"

class PlayerModel : public ZQUSingleton<PlayerModel>
{
public:
    static constexpr const char* CHARACTER_TYPE_KEY = "PlayerModel.characterType";

    // Unscoped so callers may compare with the stored integer.
    enum CharacterTypes : int32_t
    {
        NONE = -1,
        MALE = 0,    // Jory
        FEMALE = 1,  // Duvur
    };

    CharacterTypes get_CharacterType() const;
    void set_CharacterType(CharacterTypes value);
    bool get_CharacterTypeSelected() const { return get_CharacterType() != CharacterTypes::NONE; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerModel>& b);
};
