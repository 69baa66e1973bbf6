#pragma once
// DivivUvozev.GUILayoutGroup: a group of the automatic layout tree. Here it
// carries what the layout caches rely on: its window ID (-1 for the root of
// a GUI owner) and whether it is a window.
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class GUILayoutGroup : public System::Object
{
public:
    int32_t windowID = -1;
    bool isWindow = false;
};

// The stack of open groups of one layout cache, the innermost last.
class GUILayoutGroupStack : public System::Object
{
public:
    void Push(Ref<GUILayoutGroup> group) { m_Groups.push_back(std::move(group)); }
    void Clear() { m_Groups.clear(); }

private:
    std::vector<Ref<GUILayoutGroup>> m_Groups;
};
} // namespace DivivUvozev
