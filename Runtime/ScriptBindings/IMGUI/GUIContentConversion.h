#pragma once
// A script GUIContent as the engine's content value; a null one warns and
// reads as empty. The texts borrow the script strings' characters, so the
// value is valid while the call that converted it runs.
#include "ScriptAPI/IMGUI/GUIContent.h"

struct GUIContent;

GUIContent GUIContentFromManaged(DivivUvozev::GUIContent* content);
