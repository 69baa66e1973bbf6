#pragma once
// One fuzz input: bytes read as a package and as linked data, pushed into a
// linker, linked, and a handle opened and rendered on what that gives.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Graph.h"
#include "Platform/ProceduralTextureKit/KitMemory.h"
#include "Platform/ProceduralTextureKit/Linker.h"

#include <cstddef>
#include <cstdint>

inline void FuzzKitPackage(ProceduralTextureKit::Context* context, const std::uint8_t* data, std::size_t size)
{
    namespace ptk = ProceduralTextureKit;
    for (ptk::GraphForm form : {ptk::GraphForm::kPackage, ptk::GraphForm::kLinked})
    {
        ptk::Graph graph;
        ptk::ReadGraph(data, size, form, graph);
    }
    ptk::LinkerContext* linkerContext = nullptr;
    ptk::LinkerHandle* linker = nullptr;
    if (ptk::LinkerContextInit(&linkerContext, ptk::kLinkerApiVersion, ptk::kLinkerVariant) != ptk::kOK)
        return;
    const std::uint8_t* linked = nullptr;
    std::size_t linkedSize = 0;
    if (ptk::LinkerHandleInit(&linker, linkerContext) == ptk::kOK &&
        ptk::LinkerHandlePushAssembly(linker, data, size) == ptk::kOK &&
        ptk::LinkerHandleLink(linker, &linked, &linkedSize) == ptk::kOK)
    {
        ptk::Handle* handle = nullptr;
        if (ptk::HandleInit(&handle, context, linked, linkedSize, nullptr) == ptk::kOK)
        {
            ptk::OutputDesc desc{};
            if (ptk::HandleGetOutputDesc(handle, 0, &desc) == ptk::kOK &&
                ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &desc.uid, 1, 0) == ptk::kOK &&
                ptk::HandleStart(handle, 0) == ptk::kOK)
            {
                ptk::TextureResult result{};
                if (ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, desc.uid, 1, &result) == ptk::kOK)
                    ptk::KitFree(context, result.buffer);
            }
            ptk::HandleRelease(handle);
        }
    }
    if (linker != nullptr)
        ptk::LinkerHandleRelease(linker);
    ptk::LinkerContextRelease(linkerContext);
}
