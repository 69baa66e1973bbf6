/*
 * Dresses a group of sprite renderers in the chosen hero's pictures once, at Start, pairing
 * renderers and pictures by index.
 */
#include "Game/Screens/ChangeAccordingToChar.h"

#include "Game/Screens/PlayerModel.h"

void ChangeAccordingToChar::Start()
{
    // Both lengths are checked before the first write, so index i is valid in whichever list gets
    // picked and a mismatch never leaves the renderers half changed.
    if (Sprites.Length() != JorySprites.Length() || Sprites.Length() != DuvurSprites.Length())
        return;
    const bool jory = PlayerModel::Instance()->get_CharacterType() == PlayerModel::MALE;
    const System::ArrayOf<Ref<DivivUvozev::Sprite>>& chosen = jory ? JorySprites : DuvurSprites;
    for (size_t i = 0; i < Sprites.Length(); ++i)
        Sprites[i]->set_sprite(chosen[i]);
}

void ChangeAccordingToChar::DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangeAccordingToChar>& b)
{
    using C = ChangeAccordingToChar;
    b.Name("", "ChangeAccordingToChar")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Sprites", &C::Sprites, ScriptRuntime::kFieldPublic)
        .Field("JorySprites", &C::JorySprites, ScriptRuntime::kFieldPublic)
        .Field("DuvurSprites", &C::DuvurSprites, ScriptRuntime::kFieldPublic)
        .Method<&C::Start>("Start");
}
