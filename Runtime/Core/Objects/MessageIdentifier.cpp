#include "Runtime/Core/Objects/MessageIdentifier.h"

MessageIdentifier::MessageIdentifier(const char* name, int options_, int parameterType, const char* scriptParameterName)
    : messageName(name), scriptParamName(scriptParameterName), parameterClassId(parameterType), options(options_)
{
    GetRegisteredMessageIdentifiers().push_back(this);
}

MessageIdentifierList& GetRegisteredMessageIdentifiers()
{
    // Identifiers register from their constructors, which may run during
    // static initialisation, before any manager exists.
    static MessageIdentifierList list;
    return list;
}
