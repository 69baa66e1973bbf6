/*
 * Declares independent components that share no state with each other; the amounts they hand out
 * are constants here, not fields that a scene could set.
 */
#pragma once
// The developer panel's small buttons: the next level (debug mode only),
// 50000 coins, 10 excuses (both saved), 10 more seconds on the level timer,
// and a toggle's test switches.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DebugLoadNExtLevel : public DivivUvozev::MonoBehaviour
{
public:
    // Runs when the press is released over the button, and goes on only in debug mode with a game
    // controller present.
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugLoadNExtLevel>& b);
};

class DebugAddCoins : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kCoins = 50000;

    void AddCoins();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugAddCoins>& b);
};

class DebugAddExcuses : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kExcuses = 10;

    void AddExcuses();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugAddExcuses>& b);
};

class DebugExtraTime : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kSeconds = 10;

    void AddTime();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugExtraTime>& b);
};

class DebugToggleBool : public DivivUvozev::MonoBehaviour
{
public:
    // Registered as a public field and set directly, while _test2 is private and goes through its
    // accessor pair.
    bool Test1 = false;

    bool Test2() const { return _test2; }
    void set_Test2(bool value) { _test2 = value; }
    // Accepts the value and drops it, so neither switch changes.
    void Test3(bool) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugToggleBool>& b);

private:
    bool _test2 = false;
};
