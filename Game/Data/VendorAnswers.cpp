/*
 * Answers wait in one first-in, first-out queue that Later fills and Update drains, stamped with
 * the frame that queued them. The first Later call also creates the component whose Update does
 * the draining, so nothing needs to be placed in a scene beforehand.
 */
#include "Game/Data/VendorAnswers.h"

#include <deque>
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
struct PendingVendorAnswer
{
    int32_t queuedInFrame = 0;
    std::function<void()> answer;
};

struct VendorAnswerState
{
    std::deque<PendingVendorAnswer> pending;
    Ref<VendorAnswers> pump;
};

// Emptied by Reset() below; never destroyed, like any static field.
VendorAnswerState& s_Vendor = *new VendorAnswerState;
} // namespace

void VendorAnswers::Later(std::function<void()> answer)
{
    VendorAnswerState& s = s_Vendor;
    if (s.pump == nullptr)
    {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("VendorStandIns"));
        DivivUvozev::Object::DontDestroyOnLoad(holder);
        s.pump = holder->AddComponent<VendorAnswers>();
    }
    s.pending.push_back({DivivUvozev::Time::frameCount(), std::move(answer)});
}

void VendorAnswers::Reset() { s_Vendor = VendorAnswerState{}; }

void VendorAnswers::Update()
{
    VendorAnswerState& s = s_Vendor;
    const int32_t frame = DivivUvozev::Time::frameCount();
    // The test is strict: an answer queued in frame 10 waits until frame 11, so one that queues
    // another cannot keep this loop running.
    while (!s.pending.empty() && s.pending.front().queuedInFrame < frame)
    {
        // Taken off the queue before the call, because the answer may itself call Later or Reset.
        std::function<void()> answer = std::move(s.pending.front().answer);
        s.pending.pop_front();
        answer();
    }
}

void VendorAnswers::DescribeScriptClass(ScriptRuntime::ClassBuilder<VendorAnswers>& b)
{
    b.Name("", "VendorAnswers").Base<DivivUvozev::MonoBehaviour>().Method<&VendorAnswers::Update>("Update");
}
