#include "Runtime/MonoCalls/ContactConversion.h"

namespace
{
ScriptContactConversion s_DefaultContactConversion;
ScriptContactConversion* s_Conversion = &s_DefaultContactConversion;
} // namespace

void SetScriptContactConversion(ScriptContactConversion* conversion)
{
    s_Conversion = conversion ? conversion : &s_DefaultContactConversion;
}
ScriptContactConversion& GetScriptContactConversion() { return *s_Conversion; }
