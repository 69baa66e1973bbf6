#include "Runtime/MonoCalls/ContactConversion.h"

namespace
{
ScriptContactConversion s_Default;
ScriptContactConversion* s_Conversion = &s_Default;
} // namespace

void SetScriptContactConversion(ScriptContactConversion* conversion)
{
    s_Conversion = conversion ? conversion : &s_Default;
}
ScriptContactConversion& GetScriptContactConversion() { return *s_Conversion; }
