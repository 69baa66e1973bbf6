#pragma once
// Connects the persistent manager to the object model (loading objects on a
// PPtr miss) and to the serializer (file-relative persistent pointers).
// Installed while the manager lives.
#include "Runtime/Core/Objects/PersistentObjectSource.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"

class PersistentManager;

class PersistentManagerHooks : public PersistentObjectSource, public PPtrFileRemapper
{
public:
    explicit PersistentManagerHooks(PersistentManager& manager);
    ~PersistentManagerHooks() override;

    Object* ReadObject(int instanceID) override;
    Object* ReadObjectThreaded(int instanceID) override;
    bool IsObjectAvailable(int instanceID) override;
    void MakeObjectUnpersistent(int instanceID, bool destroyFileEntry) override;

    void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, LocalSerializedObjectIdentifier& identifier,
                                                      TransferInstructionFlags flags) override;
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                    TransferInstructionFlags flags) override;

private:
    PersistentManager& m_Manager;
};
