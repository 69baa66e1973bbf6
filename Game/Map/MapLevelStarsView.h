#pragma once
// BrenvikRuvov.Map.MapLevelStarsView: up to three stars under a level
// button, its first three children. Polls the level service each frame
// until the level's record is there, then lights the stars once.
#include <array>
#include <cstdint>
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"

namespace BrenvikRuvov::Map
{
class MapLevelStarsView : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kStars = 3;

    int32_t Stars = 0;
    int32_t LevelNumber = 0;

    void Start();
    void Update();

    // Which of the three stars are lit: one star is the middle one; values
    // outside 1..3 light none.
    static std::array<bool, kStars> LitStars(int32_t stars);
    bool finishedUpdate() const { return _finishedUpdate; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelStarsView>& b);

private:
    void SetStar(int32_t index, bool on);

    std::array<Ref<DivivUvozev::Transform>, kStars> _stars;
    bool _finishedUpdate = false;
};
} // namespace BrenvikRuvov::Map
