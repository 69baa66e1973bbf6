/*
 * Adapts a level record to the map's level interface and merges another view of a level into it.
 * State stays in the Level base, so writes through either interface change the same four values.
 */
#include "Game/Data/LevelWrapper.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

LevelWrapper::LevelWrapper(int32_t index, int32_t tries, int32_t highscore, int32_t stars)
    : ::Level(index, tries, highscore, stars)
{
}

// Inside this class the plain name Level means the map getter, so the base type has to be written
// ::Level.
LevelWrapper::LevelWrapper(const Ref<::Level>& lvl) : ::Level(lvl) {}

// Finished is derived from the highscore, so the passed value is ignored and the call leaves the
// record unchanged.
void LevelWrapper::set_IsFinished(bool)
{
    DivivUvozev::Debug::LogWarning(System::String::New("Tried to set isFinished."));
}

void LevelWrapper::MergeLevel(BrenvikRuvov::Map::IMapLevel* levelParams)
{
    // A raw interface pointer has no check of its own, so null is turned into the script error
    // before any value changes.
    if (!levelParams)
        ScriptRuntime::ThrowNullReference();
    // With 3 highscore, 1 star and 4 tries here against 2, 3 and 6 there, the result is 3, 3 and
    // 6. Tries are not summed, so merging the same data twice changes nothing more. The index is
    // neither compared nor changed; pairing the right levels is up to the caller.
    set_Highscore(std::max(Highscore(), levelParams->Score()));
    set_Stars(std::max(Stars(), levelParams->Stars()));
    set_Tries(std::max(Tries(), levelParams->Visited()));
}

void LevelWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelWrapper>& b)
{
    using W = LevelWrapper;
    // No fields are registered here, as the data belongs to the Level base.
    b.Name("", "LevelWrapper")
        .Base<::Level>()
        .Implements<BrenvikRuvov::Map::IMapLevel>()
        .Method<&W::Level>("get_Level")
        .Method<&W::set_Level>("set_Level")
        .Method<&W::Score>("get_Score")
        .Method<&W::set_Score>("set_Score")
        .Method<&W::Stars>("get_Stars")
        .Method<&W::set_Stars>("set_Stars")
        .Method<&W::Acheivments>("get_Acheivments")
        .Method<&W::set_Acheivments>("set_Acheivments")
        .Method<&W::IsOpen>("get_IsOpen")
        .Method<&W::set_IsOpen>("set_IsOpen")
        .Method<&W::IsFinished>("get_IsFinished")
        .Method<&W::set_IsFinished>("set_IsFinished")
        .Method<&W::Visited>("get_Visited")
        .Method<&W::set_Visited>("set_Visited")
        .Method<&W::Init>("Init");
}
