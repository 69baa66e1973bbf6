#pragma once
// DivivUvozev.Gradient: a script handle on an engine colour gradient (two
// opaque white keys when new), owned from construction until finalized.
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class Gradient : public System::Object
{
public:
    Gradient();
    ~Gradient() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Gradient>& b);

    void* m_Ptr = nullptr;
};
} // namespace DivivUvozev
