/*
 * Turns each call on a script behaviour into a line of the shared trace, so that a test can check
 * which method ran, with what value and in what order. The prefix names the parameter kind, and
 * the second receiver uses its own prefix so that calls on two behaviours of one object can be
 * told apart. Registration makes the methods and fields known to the script runtime by name.
 */
#include "Runtime/Animation/Testing/EventReceivers.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

#include <string>

namespace animation_testing
{
using MonoCallsTests::Trace;

void EventReceiver::Step() { Trace::Add("step"); }
// std::to_string prints six decimals, so 1.5 is traced as "float:1.500000"; expected texts must be
// written that way.
void EventReceiver::TakeFloat(float value) { Trace::Add("float:" + std::to_string(value)); }
void EventReceiver::TakeInt(int value) { Trace::Add("int:" + std::to_string(value)); }
void EventReceiver::TakeString(Ref<System::String> value) { Trace::Add("string:" + value->ToUTF8()); }
// Traced as the enum's number, not its name.
void EventReceiver::TakeEnum(DivivUvozev::LogType value) { Trace::Add("enum:" + std::to_string(int(value))); }
void EventReceiver::TakeGameObject(Ref<DivivUvozev::GameObject> value)
{
    // The ID is kept in a static and not in the trace, so the trace text stays the same whichever
    // object is passed.
    receivedObjectID = ScriptingWrapperGetInstanceID(value.Get());
    Trace::Add("gameObject");
}
void EventReceiver::TakeVector3(DivivUvozev::Vector3) { Trace::Add("vector3"); }
void EventReceiver::TakeTwo(int, int) { Trace::Add("two"); }
// A coroutine: the part after co_yield runs only when it is resumed. StepTwice(0.5f) traces
// "twice:1:0.500000" first and "twice:2" after the resume.
MonoCallsTests::IEnumeratorRef EventReceiver::StepTwice(float value)
{
    Trace::Add("twice:1:" + std::to_string(value));
    co_yield nullptr;
    Trace::Add("twice:2");
}

void EventReceiver::TakeEvent(Ref<DivivUvozev::AnimationEvent> value)
{
    // Held in a static, so a test can still look at the event after the call has returned; the
    // next call replaces it.
    kept = value;
    // "event:detached" covers both a null event and one whose native pointer is null.
    Trace::Add(value && value->m_Ptr ? "event:attached" : "event:detached");
}

void SecondReceiver::Step() { Trace::Add("second"); }
// Shares its name with the first receiver's method but takes no parameter, so one function name
// meets two signatures.
void SecondReceiver::TakeVector3() { Trace::Add("second:vector3"); }

void RegisterEventReceiverScripts()
{
    // Runs once per process; the static's initializer is skipped on later calls.
    static const bool registered = [] {
        using ScriptRuntime::ClassBuilder;
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("AnimationTests.dll");
        ClassBuilder<EventReceiver>(image)
            .Name("AnimationTests", "EventReceiver")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&EventReceiver::Step>("Step")
            .Method<&EventReceiver::TakeFloat>("TakeFloat")
            .Method<&EventReceiver::TakeInt>("TakeInt")
            .Method<&EventReceiver::TakeString>("TakeString")
            .Method<&EventReceiver::TakeEnum>("TakeEnum")
            .Method<&EventReceiver::TakeGameObject>("TakeGameObject")
            .Method<&EventReceiver::TakeVector3>("TakeVector3")
            .Method<&EventReceiver::TakeTwo>("TakeTwo")
            .Method<&EventReceiver::TakeEvent>("TakeEvent")
            .Method<&EventReceiver::StepTwice>("StepTwice");
        ClassBuilder<SecondReceiver>(image)
            .Name("AnimationTests", "SecondReceiver")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&SecondReceiver::Step>("Step")
            .Method<&SecondReceiver::TakeVector3>("TakeVector3");
        // Only fields listed here are registered under a name; a new animated field needs its own
        // line.
        ClassBuilder<AnimatedFields>(image)
            .Name("AnimationTests", "AnimatedFields")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("speed", &AnimatedFields::speed)
            .Field("running", &AnimatedFields::running);
        return true;
    }();
    (void)registered;
}
} // namespace animation_testing
