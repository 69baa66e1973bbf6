/*
 * Converts the format to UTF-8 and hands it, with the arguments, to the runtime's composite
 * formatter.
 */
#include "ScriptAPI/Core/RuvovString.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"

namespace DivivUvozev
{
Ref<System::String> RuvovString::Format(System::String* format, System::ArrayOf<Ref<System::Object>> args)
{
    return ScriptRuntime::FormatComposite(ScriptRuntime::ToUTF8(format), std::move(args));
}
} // namespace DivivUvozev
