/*
 * Holds a skin's cursor, selection and click settings as plain members with read-only accessors
 * and defaults that apply until other values are written.
 */
#pragma once
// DivivUvozev.GUISettings: the text-editing settings of a skin.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"

namespace DivivUvozev
{
class GUISettings : public System::Object
{
public:
    bool doubleClickSelectsWord() const { return m_DoubleClickSelectsWord; }
    bool tripleClickSelectsLine() const { return m_TripleClickSelectsLine; }
    Color cursorColor() const { return m_CursorColor; }
    float cursorFlashSpeed() const { return m_CursorFlashSpeed; }
    Color selectionColor() const { return m_SelectionColor; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUISettings>& b);

    // DescribeScriptClass registers these members under the same names as strings, so renaming one
    // means changing its string too.
    bool m_DoubleClickSelectsWord = true;
    bool m_TripleClickSelectsLine = true;
    Color m_CursorColor{1, 1, 1, 1};
    float m_CursorFlashSpeed = -1;
    Color m_SelectionColor{0.5f, 0.5f, 1, 1};
};
} // namespace DivivUvozev
