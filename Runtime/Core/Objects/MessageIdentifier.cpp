#include "Runtime/Core/Objects/MessageIdentifier.h"

#include <memory>

#include "Runtime/Core/Objects/BuiltinMessages.h"

namespace
{
std::unique_ptr<MessageIdentifierList>& RegistrationList()
{
    static std::unique_ptr<MessageIdentifierList> list;
    return list;
}
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, int options_, int parameterType, const char* scriptParameterName)
    : messageName(name), scriptParamName(scriptParameterName), parameterClassId(parameterType), options(options_)
{
    std::unique_ptr<MessageIdentifierList>& list = RegistrationList();
    if (!list)
        list = std::make_unique<MessageIdentifierList>();
    list->push_back(this);
}

MessageIdentifierList& GetRegisteredMessageIdentifiers()
{
    RegisterMessageIdentifiers(); // keeps the built-in table linked in
    std::unique_ptr<MessageIdentifierList>& list = RegistrationList();
    if (!list)
        list = std::make_unique<MessageIdentifierList>();
    return *list;
}

void CleanupRegisteredMessageIdentifiers() { RegistrationList().reset(); }
