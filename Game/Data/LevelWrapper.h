#pragma once
// LevelWrapper: a Level seen through the world map's level view. Level is
// the index, Score the highscore, Visited the tries; a level is always open,
// finished once its highscore is above 0, and has no achievements. It adds
// no stored fields and is only handed out as a copy.
#include "Game/Data/Level.h"
#include "Game/Map/IMapLevel.h"

class LevelWrapper : public Level, public BrenvikRuvov::Map::IMapLevel
{
public:
    LevelWrapper(int32_t index, int32_t tries, int32_t highscore, int32_t stars);
    // A null lvl raises the null-reference error.
    explicit LevelWrapper(const Ref<::Level>& lvl);

    int32_t Level() const override { return Index(); }
    void set_Level(int32_t value) override { set_Index(value); }
    int32_t Score() const override { return Highscore(); }
    void set_Score(int32_t value) override { set_Highscore(value); }
    int32_t Stars() const override { return ::Level::Stars(); }
    void set_Stars(int32_t value) override { ::Level::set_Stars(value); }
    int32_t Acheivments() const override { return 0; }
    void set_Acheivments(int32_t) override {}
    bool IsOpen() const override { return true; }
    void set_IsOpen(bool) override {}
    bool IsFinished() const override { return Highscore() > 0; }
    // Stores nothing; warns "Tried to set isFinished.".
    void set_IsFinished(bool value) override;
    int32_t Visited() const override { return Tries(); }
    void set_Visited(int32_t value) override { set_Tries(value); }
    // Highscore, Stars and Tries each take the larger of both sides.
    void MergeLevel(BrenvikRuvov::Map::IMapLevel* levelParams) override;
    void Init() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelWrapper>& b);
};
