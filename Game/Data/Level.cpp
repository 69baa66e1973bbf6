/*
 * Builds, copies and prints one level record and registers it with the script runtime. The values
 * live in four integer fields, which the constructors fill and the registered getters and setters
 * reach.
 */
#include "Game/Data/Level.h"

#include <string>

Level::Level(int32_t index, int32_t tries, int32_t highscore, int32_t stars)
    : _Index(index), _Tries(tries), _Highscore(highscore), _Stars(stars)
{
}

// Takes a handle to another record, not a C++ reference; the new object shares nothing with it
// afterwards.
Level::Level(const Ref<Level>& other)
    : _Index(other->_Index), _Tries(other->_Tries), _Highscore(other->_Highscore), _Stars(other->_Stars)
{
}

Ref<System::String> Level::ToString() const
{
    // Level 5 with 2 tries, highscore 3 and 1 star gives "[Level: Index=5, Tries=2, Highscore=3,
    // Stars=1]".
    return System::String::New("[Level: Index=" + std::to_string(_Index) + ", Tries=" + std::to_string(_Tries) +
                                ", Highscore=" + std::to_string(_Highscore) + ", Stars=" + std::to_string(_Stars) +
                                "]");
}

void Level::DescribeScriptClass(ScriptRuntime::ClassBuilder<Level>& b)
{
    using ScriptRuntime::kFieldPrivate;
    // The field names and their order are what stored data is matched against, so renaming or
    // moving a Field line affects existing saves.
    b.Name("", "Level")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("<Index>k__BackingField", &Level::_Index, kFieldPrivate)
        .Field("<Tries>k__BackingField", &Level::_Tries, kFieldPrivate)
        .Field("<Highscore>k__BackingField", &Level::_Highscore, kFieldPrivate)
        .Field("<Stars>k__BackingField", &Level::_Stars, kFieldPrivate)
        .Method<&Level::Index>("get_Index")
        .Method<&Level::set_Index>("set_Index")
        .Method<&Level::Tries>("get_Tries")
        .Method<&Level::set_Tries>("set_Tries")
        .Method<&Level::Highscore>("get_Highscore")
        .Method<&Level::set_Highscore>("set_Highscore")
        .Method<&Level::Stars>("get_Stars")
        .Method<&Level::set_Stars>("set_Stars")
        .Method<&Level::ToString>("ToString");
}
