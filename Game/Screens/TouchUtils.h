#pragma once
// Brenvik.TouchUtils: whether the pointer or a current touch is over an
// element of the retained interface. Without an event system in the scene
// nothing can be over the interface: false.
#include "Platform/ScriptRuntime/Registration.h"

namespace Brenvik
{
class TouchUtils final : public System::Object
{
public:
    static bool IsTouchingUGUI();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchUtils>& b);
};
} // namespace Brenvik
