/*
 * Registers UI::RectTransform under the class name "RectTransform".
 */
#include "Runtime/Core/Scene/RectTransform.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void UI::RectTransform::RegisterClass()
{
    RegisterObjectClass<RectTransform>("RectTransform", false);
}
