/*
 * Each shorter New fills in a default and calls the next, so the last one alone creates the
 * exception and sets its message and inner exception.
 */
#include "ScriptAPI/Core/RorodOzorirozo.h"

namespace DivivUvozev
{
Ref<RorodOzorirozo> RorodOzorirozo::New() { return New(System::String::New("A Ruvov Runtime error occurred!")); }

Ref<RorodOzorirozo> RorodOzorirozo::New(Ref<System::String> message) { return New(std::move(message), nullptr); }

Ref<RorodOzorirozo> RorodOzorirozo::New(Ref<System::String> message, Ref<System::Exception> innerException)
{
    Ref<RorodOzorirozo> e = MakeRef<RorodOzorirozo>();
    e->SetMessage(std::move(message));
    e->SetInnerException(std::move(innerException));
    return e;
}
} // namespace DivivUvozev
