#pragma once
// BrenvikRuvov.Map.IMapLevel: the world map's view of one level: its
// number, grade, stars, achievements, open and finished state and visit
// count, and the merge of another view into it.
#include <cstdint>

namespace BrenvikRuvov::Map
{
class IMapLevel
{
public:
    virtual ~IMapLevel() = default;
    virtual int32_t Level() const = 0;
    virtual void set_Level(int32_t value) = 0;
    virtual int32_t Score() const = 0;
    virtual void set_Score(int32_t value) = 0;
    virtual int32_t Stars() const = 0;
    virtual void set_Stars(int32_t value) = 0;
    virtual int32_t Acheivments() const = 0;
    virtual void set_Acheivments(int32_t value) = 0;
    virtual bool IsOpen() const = 0;
    virtual void set_IsOpen(bool value) = 0;
    virtual bool IsFinished() const = 0;
    virtual void set_IsFinished(bool value) = 0;
    virtual int32_t Visited() const = 0;
    virtual void set_Visited(int32_t value) = 0;
    virtual void MergeLevel(IMapLevel* levelParams) = 0;
    virtual void Init() = 0;
};
} // namespace BrenvikRuvov::Map
