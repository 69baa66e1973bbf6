#pragma once
// TweenRunner: the one behaviour that steps every tween, once per frame in
// its Update, by the frame's scaled time (so nothing moves at time scale 0).
// It lives on a hidden object of its own, kept across scene loads, made the
// first time a tween starts. A tween whose bound object is destroyed ends
// without its completion call; one whose call raises is logged and the rest
// run on.
#include <vector>

#include "Game/Tween/TweenRecord.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class TweenRunner : public DivivUvozev::MonoBehaviour
{
public:
    // The runner, made when there is none (or it was destroyed).
    static TweenRunner& Get();
    static void ResetStatics() { s_Runner = nullptr; }

    // Adds a tween; its id is the handle's.
    TweenRecord& Add(TweenRecord record);
    // The live (not yet ended) tween with that id, or null.
    TweenRecord* Find(int32_t id);

    void Update();
    void Step(float deltaTime);
    // Puts the tween at its end value now and makes its completion call.
    void Finish(int32_t id);
    void CancelAll(const Ref<DivivUvozev::GameObject>& owner);
    int32_t runningCount() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenRunner>& b);

private:
    // Steps the record at `index`; the vector may grow during its callbacks.
    void StepOne(size_t index, float deltaTime);
    void Begin(TweenRecord& record);
    void Apply(size_t index, float progress);
    void Complete(size_t index);

    std::vector<TweenRecord> m_Records;  // in id order
    int32_t m_NextId = 1;
    static inline Ref<TweenRunner> s_Runner;
};
