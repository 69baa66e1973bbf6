/*
 * Enters the class in the class registry under its name.
 */
#include "Runtime/Core/Objects/EditorExtension.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void EditorExtension::RegisterClass() { RegisterObjectClass<EditorExtension>("EditorExtension", false); }
