#pragma once
// ProgressBarFrameSc: the frame of the progress bars, on the object tagged
// "ProgBarFrame". It owns one bar per table type that has a classmate (or
// one bar for all), routes copied answers to the bar of their table type
// and wins the level once every bar is full.
#include <array>
#include <cstdint>
#include <vector>

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;
class ProgressBarFront;

class ProgressBarFrameSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kTableTypes = 10;
    // The bar object's child that carries the front the answers go to.
    static constexpr int32_t kFrontChild = 4;

    bool supportTableTypes = false;
    int32_t _tableTypes = 0;
    std::array<bool, kTableTypes> _types{};
    std::vector<Ref<DivivUvozev::GameObject>> _child;
    std::vector<bool> _isFull;
    std::array<int32_t, kTableTypes> _tableTypeToBarIndex{};
    std::array<int32_t, kTableTypes> _barIndexToTableType{};
    Ref<GameController> _gameController;

    void Start();
    // Adds answers to the bar of a table type (0 to 9; every type is 1 with one bar).
    void accumulateAnswers(int32_t answers, int32_t tableType);
    // The front that takes the answers of a bar.
    Ref<ProgressBarFront> BarFront(int32_t barIndex);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFrameSc>& b);

private:
    void MarkTableTypes();
    void BuildBarPerType();
};
