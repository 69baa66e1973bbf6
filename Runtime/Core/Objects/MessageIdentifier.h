#pragma once
// An engine message: an identifier with a name (also the script method name),
// a parameter type code and option bits. The built-in messages are constants
// numbered at compile time (BuiltinMessages.h); an identifier constructed at
// run time enters the registration list and is numbered after them
// (MessageHandler::InitializeMessageIdentifiers).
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

    // Registers; numbered when the message handler numbers messages.
    MessageIdentifier(const char* name, int options, int parameterType = kNoParameter,
                      const char* scriptParameterName = nullptr);
    // Numbered already; it does not register.
    static constexpr MessageIdentifier Numbered(const char* name, int options, int parameterType,
                                                const char* scriptParameterName, int messageID)
    {
        MessageIdentifier message;
        message.messageName = name;
        message.scriptParamName = scriptParameterName;
        message.messageID = messageID;
        message.parameterClassId = parameterType;
        message.options = options;
        return message;
    }
    // A plain copy (the numbered table); it does not register.
    MessageIdentifier(const MessageIdentifier&) = default;
    MessageIdentifier& operator=(const MessageIdentifier&) = default;

    const char* messageName = nullptr;
    const char* scriptParamName = nullptr;
    int messageID = -1;
    int parameterClassId = kNoParameter;
    int options = 0;

    constexpr bool HasOption(int option) const { return (options & option) != 0; }

private:
    constexpr MessageIdentifier() = default;
};

using MessageIdentifierList = std::list<MessageIdentifier*>;

// The identifiers registered at run time, in construction order (empty
// before any).
MessageIdentifierList& GetRegisteredMessageIdentifiers();
