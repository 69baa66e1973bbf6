#pragma once
// The kit's linker: packages pushed into a linker handle are merged (a UID
// already taken is renamed, and the context's UID-collision callback hears
// of it), outputs are shuffled into linked outputs with a format and a mip
// setting, inputs can be fixed as constants, source outputs are selected,
// and linking writes the linked data a handle is opened on. Every call
// answers a Result (kOK is 0).
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <cstddef>
#include <cstdint>

namespace ProceduralTextureKit
{
// apiVersion must be kLinkerApiVersion and variant kLinkerVariant.
int LinkerContextInit(LinkerContext** context, unsigned apiVersion, unsigned variant);
int LinkerContextSetCallback(LinkerContext* context, LinkerCallbackKind kind, UIDCollisionCallback function);
int LinkerContextRelease(LinkerContext* context);

int LinkerHandleInit(LinkerHandle** handle, LinkerContext* context);
// Merges a package; bad bytes are refused whole (kErrBadData), nothing merged.
int LinkerHandlePushAssembly(LinkerHandle* handle, const std::uint8_t* bytes, std::size_t size);
// A new linked output made from pushed outputs by the shuffle record;
// newKey receives its UID. formatCode is an OutputFormat, options kShuffleOptionByUID.
int LinkerHandleShuffleOutput(LinkerHandle* handle, std::uint32_t* newKey, unsigned formatCode, unsigned mipmaps,
                              unsigned options, const OutputShuffle* shuffle);
// Fixes a pushed input's value; it leaves the linked inputs.
int LinkerHandleSetInputConstant(LinkerHandle* handle, std::uint32_t inputUid, const std::int32_t values[4]);
// Until the first selection every source output is selected. kSelectUnselectAll
// ignores the key; kSelectSelect adds the source output of that key.
int LinkerHandleSelectOutputs(LinkerHandle* handle, SelectMode mode, std::uint32_t key);
// The linked data: every selected source output's shuffled outputs (or the
// output itself, in RGBA with full mips, when it has none). The bytes stay the
// handle's until it is released or linked again.
int LinkerHandleLink(LinkerHandle* handle, const std::uint8_t** data, std::size_t* size);
int LinkerHandleRelease(LinkerHandle* handle);
} // namespace ProceduralTextureKit
