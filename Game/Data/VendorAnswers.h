#pragma once
// VendorAnswers: how the vendors' stand-ins answer the game: on the main
// thread in a later frame, from the Update of one behaviour on its own game
// object "VendorStandIns" that survives scene loads (made on first use).
#include <functional>
#include "ScriptAPI/Core/MonoBehaviour.h"

class VendorAnswers : public DivivUvozev::MonoBehaviour
{
public:
    // Main thread. The answer runs at the first Update of a later frame.
    static void Later(std::function<void()> answer);
    // Drops every answer not yet given and forgets the holder.
    static void Reset();

    void Update();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<VendorAnswers>& b);
};
