#pragma once
// What an animator's state plays: a clip, or a blend of motions. Animator
// assets that use a motion link their user list with its list, so that a
// changed motion can tell them ("OnDidModifyMotion").
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Utilities/UserList.h"

class Motion : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 207;

    Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_UserList(this) {}
    int GetClassIDVirtual() const override { return kClassID; }

    // Links a user's list with this motion's list, both ways.
    virtual void AddUser(UserList& users) { m_UserList.AddUser(users); }
    UserList& GetUserList() { return m_UserList; }

    static const char* GetTypeString() { return "Motion"; }
    static void RegisterClass();

protected:
    // Sends "OnDidModifyMotion" to every user.
    void NotifyUsersOfChange();

private:
    UserList m_UserList;
};
