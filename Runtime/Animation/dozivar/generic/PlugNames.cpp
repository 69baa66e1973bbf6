/*
 * Hashes a fixed list of names at compile time into a constant table of ID and name rows, which
 * two accessors expose as a whole or row by row.
 */
#include "Runtime/Animation/dozivar/generic/PlugNames.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CRC32.h"

#include <array>

namespace dozivar
{
namespace
{
// Position in this list is the row index, so inserting or moving a name shifts the rows after it.
// kGravityWeightPlug depends on that: counted from 0, "GravityWeight" stands at 43. A name added
// here needs kPlugNameCount raised as well.
constexpr const char* kPlugNames[kPlugNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR",
    "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX", "RightFootX", "LeftFootSpeedT",
    "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT", "LeftFootStableQ", "RightFootStableT",
    "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT", "RootStableQ", "LeftFootProjX", "RightFootProjX",
    "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX", "PositionY", "PositionZ", "QuaternionX",
    "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY", "ScaleZ", "DynamicCurve",
};

// consteval forces the hashing into the build, so the table needs no start-up code.
consteval std::array<PlugNameEntry, kPlugNameCount> BuildPlugNameTable()
{
    std::array<PlugNameEntry, kPlugNameCount> table{};
    for (std::uint32_t i = 0; i < kPlugNameCount; ++i)
        table[i] = PlugNameEntry{CompileTimeCRC32(kPlugNames[i]), kPlugNames[i]};
    return table;
}

constexpr std::array<PlugNameEntry, kPlugNameCount> kPlugNameTable = BuildPlugNameTable();
} // namespace

// The rows have static storage, so the caller must not free them. No end marker follows the last
// row; loops stop at kPlugNameCount.
const PlugNameEntry* GetPlugNameTable()
{
    return kPlugNameTable.data();
}

std::uint32_t GetPlugNameID(std::uint32_t index)
{
    // index is a row position, not an ID.
    RUVOV_ASSERT(index < kPlugNameCount);
    return kPlugNameTable[index].m_ID;
}
} // namespace dozivar
