/*
 * Forwards object loads and pointer translation from two global hook interfaces to the manager
 * that owns this object. Construction installs it in both places and destruction takes it out
 * again. It keeps no state but the manager reference, so the manager must outlive it.
 */
#include "Runtime/PersistentManager/PersistentManagerHooks.h"

#include "Runtime/PersistentManager/PersistentManager.h"

PersistentManagerHooks::PersistentManagerHooks(PersistentManager& manager) : m_Manager(manager)
{
    SetPersistentObjectSource(this);
    SetPPtrFileRemapper(this);
}

PersistentManagerHooks::~PersistentManagerHooks()
{
    // Each hook is cleared only if it still points here, so one installed later by someone else
    // stays in place.
    if (GetPersistentObjectSource() == this)
        SetPersistentObjectSource(nullptr);
    if (GetPPtrFileRemapper() == this)
        SetPPtrFileRemapper(nullptr);
}

Object* PersistentManagerHooks::ReadObject(int instanceID) { return m_Manager.ReadObject(instanceID); }
Object* PersistentManagerHooks::ReadObjectThreaded(int instanceID) { return m_Manager.ReadObjectThreaded(instanceID); }
bool PersistentManagerHooks::IsObjectAvailable(int instanceID) { return m_Manager.IsObjectAvailable(instanceID); }

void PersistentManagerHooks::MakeObjectUnpersistent(int instanceID, bool destroyFileEntry)
{
    m_Manager.MakeObjectUnpersistent(instanceID, destroyFileEntry);
}

// The transfer flags are ignored; the result depends on the file at the top of the manager's
// active-file stack.
void PersistentManagerHooks::InstanceIDToLocalSerializedObjectIdentifier(int instanceID,
                                                                          LocalSerializedObjectIdentifier& identifier,
                                                                          TransferInstructionFlags)
{
    identifier = m_Manager.InstanceIDToLocalSerializedObjectIdentifier(instanceID);
}

int PersistentManagerHooks::LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                                        TransferInstructionFlags)
{
    return m_Manager.LocalSerializedObjectIdentifierToInstanceID(identifier);
}
