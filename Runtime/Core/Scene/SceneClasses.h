#pragma once
// The scene graph's classes as the start-up registers them, and the message
// set-up steps that must run around the class callbacks.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// GameObject, Component, Transform and the rect transform seam (which the UI
// canvas module takes over).
std::vector<ClassImplementation> GetSceneClassImplementations();
// Declares them to the class table; before RegisterAllClasses.
void RegisterSceneClasses();
