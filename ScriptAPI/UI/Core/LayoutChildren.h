#pragma once
// The children a layout group arranges: the rect's child rect transforms
// whose objects are active in the hierarchy and whose first layout ignorer,
// if any, does not ignore layout, in sibling order.
#include <vector>
#include "ScriptAPI/Core/RectTransform.h"

namespace DivivUvozev::UI
{
// Replaces the contents of children; none for a null rect.
void CollectLayoutChildren(const Ref<RectTransform>& rect, std::vector<Ref<RectTransform>>& children);
} // namespace DivivUvozev::UI
