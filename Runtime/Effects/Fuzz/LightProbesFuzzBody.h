#pragma once
// Fuzz body over light-probe bytes: the input is read as the asset's stored
// form, then sampled at positions taken from its first words, walking from
// every start cell the data could name.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <bit>
#include <cstdint>
#include <cstring>

inline float ProbeFuzzFloatAt(const std::uint8_t* data, std::size_t size, std::size_t word)
{
    std::uint32_t bits = 0;
    if (size >= 4 * (word + 1))
        std::memcpy(&bits, data + 4 * word, 4);
    return std::bit_cast<float>(bits);
}

inline void FuzzLightProbesInput(const std::uint8_t* data, std::size_t size)
{
    auto* probes = static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObject(*probes, Bytes(data, data + size));
    const Vector3f positions[3] = {{ProbeFuzzFloatAt(data, size, 0), ProbeFuzzFloatAt(data, size, 1),
                                    ProbeFuzzFloatAt(data, size, 2)},
                                   {0, 0, 0},
                                   {1e6f, -1e6f, 3}};
    const int cells = int(probes->m_Tetrahedra.size());
    for (const Vector3f& position : positions)
        for (int start = -1; start <= cells && start < 16; ++start)
        {
            float sh[kProbeCoefficientFloats], weights[4], t = 0;
            int cell = start;
            probes->SampleAtPosition(position, nullptr, sh, cell, weights, t);
        }
    DestroySingleObject(probes);
}
