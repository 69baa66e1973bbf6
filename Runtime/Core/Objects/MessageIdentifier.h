#pragma once
// An engine message: a static identifier with a name (also the script method
// name), a parameter type code and option bits. Every identifier enters one
// process-wide registration list when constructed; numbering gives each
// distinct name an index (MessageHandler::InitializeMessageIdentifiers).
#include <list>

// Parameter type codes; below 100000 an engine class ID (a pointer to an
// object of that class).
enum MessageParameterType
{
    kNoParameter = 0,
    kIntParameter = 100000,
    kBoolParameter = 100001,
    kFloatParameter = 100002,
    kScriptObjectParameter = 100003,
    kCollisionParameter = 100004,
    kVelocityParameter = 100005,
    kRootMotionParameter = 100006,
    kCollision2DParameter = 100007,
};

struct MessageIdentifier
{
    enum Options
    {
        kSendToScripts = 1,
        kDontNumber = 2,             // no index, no table entry, no matrix row
        kNotToDisabledScripts = 4,
    };

    MessageIdentifier(const char* name, int options, int parameterType = kNoParameter,
                      const char* scriptParameterName = nullptr);
    // A plain copy (the numbered table); it does not register.
    MessageIdentifier(const MessageIdentifier&) = default;
    MessageIdentifier& operator=(const MessageIdentifier&) = default;

    const char* messageName = nullptr;
    const char* scriptParamName = nullptr;
    int messageID = -1;
    int parameterClassId = kNoParameter;
    int options = 0;

    bool HasOption(int option) const { return (options & option) != 0; }
};

using MessageIdentifierList = std::list<MessageIdentifier*>;

// The registration list in construction order (empty before any).
MessageIdentifierList& GetRegisteredMessageIdentifiers();
void CleanupRegisteredMessageIdentifiers();
