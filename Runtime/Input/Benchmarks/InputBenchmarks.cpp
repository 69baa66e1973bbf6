// Axis lookup by name over the 18 default axes, against a bare loop that
// compares the same names held as std::string.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Input/InputManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Starts the object environment and produces the manager on the first call; later calls reuse it.
// The input classes must be in the startup data before the environment starts, since Produce finds
// the manager by class ID.
InputManager& Manager()
{
    static InputManager* manager = [] {
        ObjectTestStartup startup;
        startup.classes = GetInputClassImplementations();
        StartObjectTestEnvironment(startup);
        return static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }();
    return *manager;
}

void BM_GetAxis(benchmark::State& state)
{
    InputManager& input = Manager();
    // "Horizontal" names both a key axis and a joystick axis, so a lookup cannot stop at the first
    // match.
    for (auto _ : state)
        benchmark::DoNotOptimize(input.GetAxis("Horizontal"));
}
BENCHMARK(BM_GetAxis);

void BM_BareStringLoop(benchmark::State& state)
{
    // Names and values are copied before timing starts, leaving just the comparisons and the
    // largest-magnitude choice in the measured loop.
    std::vector<std::string> names;
    std::vector<float> values;
    for (const InputAxis& axis : Manager().GetAxes())
    {
        names.push_back(axis.m_Name);
        values.push_back(axis.value);
    }
    const std::string wanted = "Horizontal";
    for (auto _ : state)
    {
        float result = 0.0f;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == wanted && std::fabs(values[i]) > std::fabs(result))
                result = values[i];
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_BareStringLoop);
} // namespace
