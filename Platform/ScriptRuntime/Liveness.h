#pragma once
// Liveness walks: which objects of a class are reachable from given roots and
// from registered static fields, following registered reference fields.
// Matches go to the callback in batches of at most maxCount objects; every
// object is reported once per walk. Main thread; other threads wait.
#include <cstddef>

namespace System { class Object; }

namespace ScriptRuntime
{
struct Class;
struct LivenessState;

using LivenessCallback = void (*)(System::Object** objects, int count, void* userData);

// A null filter reports every reachable object.
LivenessState* LivenessBegin(Class* filter, int maxCount, LivenessCallback callback, void* userData);
void LivenessFromRoot(System::Object* root, LivenessState* state);
void LivenessFromStatics(LivenessState* state);
// Clears the marks and frees the state.
void LivenessEnd(LivenessState* state);
} // namespace ScriptRuntime
