#pragma once
// MyProbabilityGeneratorSc: the game's weighted random choice (beam types,
// classmate animations, power-ups), the kit's implementation under the
// game's own script name.
#include "Game/Kit/WeightedStateGenerator.h"

struct MyProbabilityGeneratorScNaming
{
    static constexpr const char* kNamespace = "";
    static constexpr const char* kName = "MyProbabilityGeneratorSc";
    static constexpr const char* kItemName = "MyProbabilityGeneratorSc/ProbItem";
};
using MyProbabilityGeneratorSc = WeightedStateGenerator<MyProbabilityGeneratorScNaming>;
