#include "Runtime/Core/Scene/RectTransform.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

namespace UI
{
void RectTransform::RegisterClass()
{
    RegisterObjectClass<RectTransform>("RectTransform", false);
}

void RectTransform::CaptureStateForReparent(ReparentState&) {}
void RectTransform::RestoreStateAfterReparent(const ReparentState&) {}
void RectTransform::SetAnchoredPosition(float, float) {}
} // namespace UI
