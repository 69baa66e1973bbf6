#pragma once
// Lets a test fill entries of the lowest layers' up-call table for its own
// length: the table as it was comes back when the scope ends.
#include "Runtime/Base/BaseHooks.h"

class BaseHooksScope
{
public:
    BaseHooksScope() : m_Kept(GetBaseHooks()) {}
    ~BaseHooksScope() { GetBaseHooks() = m_Kept; }
    BaseHooksScope(const BaseHooksScope&) = delete;
    BaseHooksScope& operator=(const BaseHooksScope&) = delete;

    BaseHooks& Hooks() { return GetBaseHooks(); }

private:
    BaseHooks m_Kept;
};
