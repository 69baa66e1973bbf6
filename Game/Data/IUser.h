/*
 * Declares an abstract interface of pure virtual methods that holds no data, so the implementing
 * class owns the storage and decides how saving works. Values come as a getter with a matching
 * set_ method, except IsRemotelyPersisted and Fullname, which can only be read. Saving is offered
 * both as a plain call and as a task.
 */
#pragma once
// IUser: the player as the social services and the world map see him:
// his progress gate, play statistics, names and picture, and saving.
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Task.h"
#include "ScriptAPI/Core/Assets.h"

class IUser
{
public:
    using String = Ref<System::String>;

    // Virtual so that deleting an implementer through an IUser pointer runs the implementer's own
    // destructor.
    virtual ~IUser() = default;
    virtual void Init() = 0;
    virtual void Save() = 0;
    virtual int32_t MaxOpenNoneFinishedLevel() const = 0;
    virtual void set_MaxOpenNoneFinishedLevel(int32_t value) = 0;
    virtual int64_t UpdateIndex() const = 0;
    virtual void set_UpdateIndex(int64_t value) = 0;
    virtual int32_t CurrentGate() const = 0;
    virtual void set_CurrentGate(int32_t value) = 0;
    virtual int32_t NumOfSessions() const = 0;
    virtual void set_NumOfSessions(int32_t value) = 0;
    virtual int64_t AccumulatedPlayTime() const = 0;
    virtual void set_AccumulatedPlayTime(int64_t value) = 0;
    virtual int32_t NumOfPurchases() const = 0;
    virtual void set_NumOfPurchases(int32_t value) = 0;
    // The texts here are Ref handles, so the type lets an id or a name be null as well as empty.
    virtual String FacebookID() const = 0;
    virtual void set_FacebookID(String value) = 0;
    virtual String GameCenterUser() const = 0;
    virtual void set_GameCenterUser(String value) = 0;
    virtual String FirstName() const = 0;
    virtual void set_FirstName(String value) = 0;
    virtual String LastName() const = 0;
    virtual void set_LastName(String value) = 0;
    virtual String AuthMethod() const = 0;
    virtual void set_AuthMethod(String value) = 0;
    virtual Ref<DivivUvozev::Texture> ProfilePicture() const = 0;
    virtual void set_ProfilePicture(Ref<DivivUvozev::Texture> value) = 0;
    virtual String LocalObjectId() const = 0;
    virtual void set_LocalObjectId(String value) = 0;
    // The bool arrives through the task, unlike Save, which returns nothing to its caller.
    virtual Ref<System::Threading::Tasks::Task<bool>> SaveAsync() = 0;
    virtual Ref<System::Threading::Tasks::Task<bool>> SignUpAsync() = 0;
    virtual bool IsRemotelyPersisted() const = 0;
    virtual String Fullname() const = 0;
};
