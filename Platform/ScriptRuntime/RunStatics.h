#pragma once
// A set of script statics made at its first use in a run, as a static
// constructor makes them, and dropped by its reset: a stopped runtime is left
// holding none of them, and the next run makes its own.
#include <optional>

namespace ScriptRuntime
{
template <class T>
class RunStatics
{
public:
    using Maker = T (*)();
    explicit RunStatics(Maker make = [] { return T{}; }) : m_Make(make) {}

    T& Get()
    {
        if (!m_Value)
            m_Value.emplace(m_Make());
        return *m_Value;
    }
    void Reset() { m_Value.reset(); }

private:
    Maker m_Make;
    std::optional<T> m_Value;
};
} // namespace ScriptRuntime
