#pragma once
// LoadingBarTexts: the short texts the loading scene rotates through, in
// order, wrapping after the last; GetLast is the empty text shown once
// loading is done.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class LoadingBarTexts : public System::Object
{
public:
    LoadingBarTexts();

    System::ArrayOf<Ref<System::String>> texts;

    Ref<System::String> Get() const;
    int32_t Next();
    Ref<System::String> GetLast() const;
    void Start() { _currentIndex = 0; }
    void Reset() { _currentIndex = 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoadingBarTexts>& b);

private:
    int32_t _currentIndex = 0;
};
