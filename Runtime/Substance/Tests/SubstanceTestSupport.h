#pragma once
// Objects shared by the procedural-material tests: packages, textures and
// materials made in code the way loading leaves them, and the little-endian
// writer of hand-made stored forms.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

#include <cstdint>
#include <string>
#include <vector>

struct StoredBytes
{
    std::vector<unsigned char> bytes;
    StoredBytes& I32(std::int32_t v) { return Raw(&v, 4); }
    StoredBytes& U32(std::uint32_t v) { return Raw(&v, 4); }
    StoredBytes& U64(std::uint64_t v) { return Raw(&v, 8); }
    StoredBytes& F32(float v) { return Raw(&v, 4); }
    StoredBytes& U8(std::uint8_t v) { return Raw(&v, 1); }
    StoredBytes& PPtr(std::int32_t id) { return I32(id).I32(0); }
    // A string: length, bytes, padding to 4.
    StoredBytes& Str(const std::string& s)
    {
        U32(std::uint32_t(s.size())).Raw(s.data(), s.size());
        return Pad((4 - s.size() % 4) % 4);
    }
    StoredBytes& Pad(std::size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
    StoredBytes& Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};

template<class T> T& ProduceSubstanceObject(const char* name = "")
{
    auto& object = *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object.SetName(name);
    return object;
}

inline SubstanceArchive& MakeArchive(const std::vector<std::uint8_t>& package, const char* name = "Package")
{
    SubstanceArchive& archive = ProduceSubstanceObject<SubstanceArchive>(name);
    archive.SetPackageData(package.data(), package.size());
    return archive;
}

// A texture receiving one package output, in a format and usage mode, woken
// as loading wakes it.
inline ProceduralTexture& MakeOutputTexture(std::uint32_t outputUid, int format = 1, int usageMode = 0,
                                            const char* name = "Output")
{
    ProceduralTexture& texture = ProduceSubstanceObject<ProceduralTexture>(name);
    texture.SetSubstanceTextureUID(std::uint64_t(outputUid) << 32);
    texture.SetFormat(format);
    texture.SetUsageMode(usageMode);
    texture.SetMipmaps(1);
    texture.AwakeFromLoad(kDefaultAwakeFromLoad);
    return texture;
}

inline SubstanceInput MakeInput(const std::string& name, std::uint32_t uid, std::uint32_t index = 0)
{
    SubstanceInput input;
    input.name = name;
    input.internalIdentifier = uid;
    input.internalIndex = index;
    return input;
}

inline ProceduralMaterial& MakeMaterial(SubstanceArchive* package, const std::vector<ProceduralTexture*>& textures,
                                        const std::vector<SubstanceInput>& inputs = {}, const char* prototype = "Brick",
                                        const char* name = "Material")
{
    ProceduralMaterial& material = ProduceSubstanceObject<ProceduralMaterial>(name);
    material.SetSubstancePackage(PPtr<SubstanceArchive>(package));
    material.SetPrototypeName(prototype);
    for (ProceduralTexture* texture : textures)
        material.GetTextures().push_back(PPtr<ProceduralTexture>(texture));
    material.GetInputs() = inputs;
    material.ResolveReferences(false);
    return material;
}

inline bool LoggedText(const LogCapture& capture, const std::string& text) { return capture.CountContaining(text) != 0; }
