/*
 * Holds one level's progress and merges another record into it. Open and finished flags stay set
 * once true, and score, stars and achievements keep the higher value; only the visit count can
 * fall.
 */
#include "Game/Map/MapLevel.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptException.h"

namespace BrenvikRuvov::Map
{
MapLevel::MapLevel(int32_t level, int32_t score, int32_t stars, int32_t acheivments, bool isopen, bool isfinished,
                   int32_t visited)
    : _level(level), _score(score), _stars(stars), _acheivments(acheivments), _isOpen(isopen),
      _isFinished(isfinished), _visited(visited)
{
}

void MapLevel::MergeLevel(IMapLevel* levelParams)
{
    // Raised before any field changes, so a null argument leaves the record intact.
    if (!levelParams)
        ScriptRuntime::ThrowNullReference();
    _isOpen = _isOpen || levelParams->IsOpen();
    _isFinished = _isFinished || levelParams->IsFinished();
    _score = std::max(_score, levelParams->Score());
    _stars = std::max(_stars, levelParams->Stars());
    // An incoming 1 adds a visit, while any other value replaces the count: from 4, a 1 gives 5, a
    // 7 gives 7 and a 0 gives 0.
    _visited = levelParams->Visited() == 1 ? _visited + 1 : levelParams->Visited();
    _acheivments = std::max(_acheivments, levelParams->Acheivments());
}

void MapLevel::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevel>& b)
{
    b.Name("BrenvikRuvov.Map", "MapLevel").Implements<IMapLevel>();
}
} // namespace BrenvikRuvov::Map
