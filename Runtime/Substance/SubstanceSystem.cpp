#include "Runtime/Substance/SubstanceSystem.h"

#include "Runtime/Core/Objects/Object.h"

// The system and its worker come with the generation code; nothing makes it
// yet, so these entries, reachable only through a system, stay empty.
SubstanceSystem* GetSubstanceSystem() { return nullptr; }

void SubstanceSystem::RequestGeneration(ProceduralMaterial&) {}
void SubstanceSystem::RequestLinking(ProceduralMaterial&) {}
void SubstanceSystem::DeferInputValue(ProceduralMaterial&, const std::string&, const SubstanceValue&) {}
void SubstanceSystem::AddAnimatedMaterial(ProceduralMaterial&) {}
void SubstanceSystem::RemoveMaterial(ProceduralMaterial&) {}
void SubstanceSystem::RemoveTextureOwner(ProceduralTexture&) {}
void SubstanceSystem::RemovePackage(SubstanceArchive&) {}
void SubstanceSystem::WaitForLoadBatch(LoadProgress*) {}

ObjectCreationReleased::ObjectCreationReleased() : m_WasHeld(ObjectCreationIsLockedByCurrentThread())
{
    if (m_WasHeld)
        UnlockObjectCreation();
}

ObjectCreationReleased::~ObjectCreationReleased()
{
    if (m_WasHeld)
        LockObjectCreation();
}
