#pragma once
// Runs one step of a longer sequence (a state change, a grading step): a
// script error it raises is logged with its stack and the sequence goes on,
// so one missing scene object cannot stop what comes after it.
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

template <class Step>
bool RunLoggedStep(Step&& step)
{
    try
    {
        step();
        return true;
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        DivivUvozev::Debug::LogException(raised.GetException());
        return false;
    }
}
