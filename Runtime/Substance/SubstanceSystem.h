#pragma once
// The one procedural-material system: the kit context and the queues that
// link materials and generate their textures. GetSubstanceSystem answers
// null outside its life, and every caller checks; until the system's worker
// is built nothing creates it, so requests do nothing.
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <string>

class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;
struct SubstanceValue;
struct LoadProgress;

class SubstanceSystem
{
public:
    ProceduralTextureKit::Context* GetContext() const { return m_Context; }
    int GetCurrentLoadBatch() const { return m_CurrentLoadBatch; }

    void RequestGeneration(ProceduralMaterial& material);
    void RequestLinking(ProceduralMaterial& material);
    void DeferInputValue(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value);
    void AddAnimatedMaterial(ProceduralMaterial& material);
    void RemoveMaterial(ProceduralMaterial& material);
    void RemoveTextureOwner(ProceduralTexture& texture);
    void RemovePackage(SubstanceArchive& package);
    void WaitForLoadBatch(LoadProgress* progress);

private:
    ProceduralTextureKit::Context* m_Context = nullptr;
    int m_CurrentLoadBatch = 0;
};

SubstanceSystem* GetSubstanceSystem();

// Destructors run with the object lock held and wait for the system's
// worker, which needs that lock: this scope releases it when the calling
// thread holds it and takes it back at the end.
class ObjectCreationReleased
{
public:
    ObjectCreationReleased();
    ~ObjectCreationReleased();
    ObjectCreationReleased(const ObjectCreationReleased&) = delete;
    ObjectCreationReleased& operator=(const ObjectCreationReleased&) = delete;

private:
    bool m_WasHeld;
};
