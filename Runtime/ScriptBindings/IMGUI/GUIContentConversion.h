#pragma once
// A script GUIContent as the engine's shared content record; a null one
// warns and reads as empty. The texts borrow the script strings' characters,
// so the record is valid while the call that converted it runs.
#include "ScriptAPI/IMGUI/GUIContent.h"

struct GUIContent;

const GUIContent& GUIContentFromManaged(DivivUvozev::GUIContent* content);
