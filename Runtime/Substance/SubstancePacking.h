#pragma once
// Packing: the kit's linker turns a list of procedural materials into one
// kit handle. Each material's package is pushed, each texture's output is
// shuffled into the channels, format and mipmaps it wants, fixed inputs
// become constants, the wanted outputs are selected and linked, and a
// handle opened on the linked data in the given context is shared by every
// material that succeeds. A material that fails is marked broken; the others
// go on. Calls must not overlap (they share the packing bookkeeping).
#include "Platform/ProceduralTextureKit/KitTypes.h"
#include "Runtime/Substance/SubstanceInput.h"

#include <cstdint>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;

void PackSubstances(const std::vector<ProceduralMaterial*>& materials, ProceduralTextureKit::Context* context);

// Describes each texture's output to the linker and takes the key it gets;
// 0, or the linker's error code (later textures are then not shuffled).
int ShuffleOutputs(ProceduralTextureKit::LinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);

// The linker renamed a UID of the package being pushed: the material being
// packed follows the new name (kind 0 outputs, kind 1 inputs).
void OnLinkerUIDCollision(void* userData, unsigned kind, std::uint32_t previousUid, std::uint32_t newUid);
