#pragma once
// ZQUProbabilityGeneratorSc: the kit's weighted random choice of states.
#include "Game/Kit/WeightedStateGenerator.h"

struct ZQUProbabilityGeneratorScNaming
{
    static constexpr const char* kNamespace = "";
    static constexpr const char* kName = "ZQUProbabilityGeneratorSc";
    static constexpr const char* kItemName = "ZQUProbabilityGeneratorSc/ProbItem";
};
using ZQUProbabilityGeneratorSc = WeightedStateGenerator<ZQUProbabilityGeneratorScNaming>;
