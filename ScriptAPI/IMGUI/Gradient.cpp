/*
 * Ties an engine gradient to the lifetime of its script object, with Init in the constructor and
 * Cleanup in the destructor.
 */
#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Gradient*)> s_GradientInit{"DivivUvozev.Gradient::Init()"};
InternalCall<void(Gradient*)> s_GradientCleanup{"DivivUvozev.Gradient::Cleanup()"};

InternalCallSlot* const kGradientSlots[] = {&s_GradientInit, &s_GradientCleanup};
} // namespace

InternalCallList GradientInternalCalls() { return kGradientSlots; }

Gradient::Gradient() { s_GradientInit(this); }
// Runs without a condition, since unlike RectOffset a Gradient has no view form.
Gradient::~Gradient() { s_GradientCleanup(this); }

void Gradient::DescribeScriptClass(ScriptRuntime::ClassBuilder<Gradient>& b) { b.Name("DivivUvozev", "Gradient"); }
} // namespace DivivUvozev
