#pragma once
// The cycle collector. Objects whose class holds references are enrolled at
// creation. A collection (main thread, at a safe point) subtracts the counts
// contributed by registered reference fields among enrolled objects; what is
// still counted from outside is live, with all it reaches. The rest is a
// garbage cycle: its fields are cleared and it is freed. References the
// metadata does not know about count as outside references, so they can only
// keep objects alive longer.
#include <cstddef>

namespace System { class Object; }

namespace ScriptRuntime
{
void EnrolObject(System::Object& object);
void WithdrawObject(System::Object& object);

// Returns the number of objects freed. Waits while another thread is
// attached; does nothing off the main thread.
std::size_t CollectCycles();
std::size_t EnrolledObjectCount();

// An event's raise runs a list that only the event counts, and the collector
// writes null into that slot when it frees a garbage cycle: a raise in
// progress is not a safe point. Where contracts are checked each raise on
// this thread is counted by one of these, and CollectCycles refuses to run
// inside one.
class RaiseInProgress
{
public:
    RaiseInProgress();
    ~RaiseInProgress();
    RaiseInProgress(const RaiseInProgress&) = delete;
    RaiseInProgress& operator=(const RaiseInProgress&) = delete;
};
// The raises in progress on the calling thread.
int RaisesInProgress();
} // namespace ScriptRuntime
