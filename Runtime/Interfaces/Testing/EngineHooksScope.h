#pragma once
// Lets a test fill entries of the engine modules' up-call table for its own
// length: the table as it was comes back when the scope ends.
#include "Runtime/Interfaces/EngineHooks.h"

class EngineHooksScope
{
public:
    EngineHooksScope() : m_Kept(GetEngineHooks()) {}
    ~EngineHooksScope() { GetEngineHooks() = m_Kept; }
    EngineHooksScope(const EngineHooksScope&) = delete;
    EngineHooksScope& operator=(const EngineHooksScope&) = delete;

    EngineHooks& Hooks() { return GetEngineHooks(); }

private:
    EngineHooks m_Kept;
};
