#pragma once
// BrenvikRuvov.Map.MapLevel: the map's own plain level record, with the
// merge rule of two records: open and finished are or-ed, score, stars and
// achievements take the larger value, and a visit count of exactly 1 on the
// other side counts one more visit while any other count replaces this one.
#include <cstdint>
#include "Game/Map/IMapLevel.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapLevel : public System::Object, public IMapLevel
{
public:
    MapLevel() = default;
    MapLevel(int32_t level, int32_t score, int32_t stars, int32_t acheivments, bool isopen, bool isfinished,
             int32_t visited);

    int32_t Level() const override { return _level; }
    void set_Level(int32_t value) override { _level = value; }
    int32_t Score() const override { return _score; }
    void set_Score(int32_t value) override { _score = value; }
    int32_t Stars() const override { return _stars; }
    void set_Stars(int32_t value) override { _stars = value; }
    int32_t Acheivments() const override { return _acheivments; }
    void set_Acheivments(int32_t value) override { _acheivments = value; }
    bool IsOpen() const override { return _isOpen; }
    void set_IsOpen(bool value) override { _isOpen = value; }
    bool IsFinished() const override { return _isFinished; }
    void set_IsFinished(bool value) override { _isFinished = value; }
    int32_t Visited() const override { return _visited; }
    void set_Visited(int32_t value) override { _visited = value; }
    // A null levelParams raises the null-reference error.
    void MergeLevel(IMapLevel* levelParams) override;
    void Init() override {}
    void Save() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevel>& b);

private:
    int32_t _level = 0;
    int32_t _score = 0;
    int32_t _stars = 0;
    int32_t _acheivments = 0;
    bool _isOpen = false;
    bool _isFinished = false;
    int32_t _visited = 0;
};
} // namespace BrenvikRuvov::Map
