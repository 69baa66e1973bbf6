/*
 * Registers the motion class and passes a change on as one message through the user list.
 */
#include "Runtime/Animation/Motion.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

void Motion::RegisterClass() { RegisterObjectClass<Motion>("Motion", true); }

void Motion::NotifyUsersOfChange() { m_UserList.SendMessage(kOnDidModifyMotion); }
