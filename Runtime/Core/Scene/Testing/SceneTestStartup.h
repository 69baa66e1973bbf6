#pragma once
// The class start-up of a test process over game objects: the scene's
// classes, then each given list in order, with the game object's message
// numbering and handler matrix run after the classes start. Callers append
// their own test classes to the answer's list.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

#include <initializer_list>
#include <vector>

ObjectTestStartup MakeSceneTestStartup(std::initializer_list<std::vector<ClassImplementation>> lists = {});
