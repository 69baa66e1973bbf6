/*
 * Transfers the list of always included shaders and ties the render manager's life to the class
 * callbacks. One Transfer template serves the four VirtualTransfer overloads, while
 * InitializeClass and CleanupClass call whatever the settings services provide.
 */
#include "Runtime/Settings/GraphicsSettings.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Settings/SettingsServices.h"

void GraphicsSettings::RegisterClass() { RegisterObjectClass<GraphicsSettings>("GraphicsSettings", false); }

void GraphicsSettings::InitializeClass()
{
    // The service may be unset; then no render manager is made here.
    if (auto create = GetSettingsServices().createRenderManager)
        create();
}

void GraphicsSettings::CleanupClass()
{
    if (auto destroy = GetSettingsServices().destroyRenderManager)
        destroy();
}

template<class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

void GraphicsSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void GraphicsSettings::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// The list holds object references, so the remap has to visit it.
void GraphicsSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void GraphicsSettings::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "GraphicsSettings", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}
