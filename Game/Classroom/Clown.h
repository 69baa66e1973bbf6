#pragma once
// Clown: the clown's behaviour beside its Mate. Here only the calls the
// classmate makes around its copy session and at the level's reset.
#include "ScriptAPI/Core/MonoBehaviour.h"

class Clown : public DivivUvozev::MonoBehaviour
{
public:
    void ResetClown() {}
    void StopClownSignal() {}
    void CanSignalAgain() {}
    // Whether the clown's act is on; classmates do not start to leave meanwhile.
    bool IsInAction() const { return false; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Clown>& b)
    {
        b.Name("", "Clown")
            .Base<DivivUvozev::MonoBehaviour>()
            .template Method<&Clown::ResetClown>("ResetClown")
            .template Method<&Clown::StopClownSignal>("StopClownSignal")
            .template Method<&Clown::CanSignalAgain>("CanSignalAgain")
            .template Method<&Clown::IsInAction>("IsInAction");
    }
};
