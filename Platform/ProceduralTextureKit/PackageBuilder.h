#pragma once
// Builds package bytes from inputs and generators given in code, for
// fixtures and for tools that make packages from readable descriptions.
#include "Platform/ProceduralTextureKit/Graph.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ProceduralTextureKit
{
class PackageBuilder
{
public:
    PackageBuilder& FloatInput(std::uint32_t uid, std::uint32_t type, const std::string& name,
                               std::initializer_list<float> values);
    PackageBuilder& IntInput(std::uint32_t uid, std::uint32_t type, const std::string& name,
                             std::initializer_list<std::int32_t> values);
    PackageBuilder& ImageInput(std::uint32_t uid, const std::string& name);
    PackageBuilder& Generator(const GeneratorRecord& generator);
    const Graph& GetGraph() const { return m_Graph; }
    std::vector<std::uint8_t> Bytes() const { return WriteGraph(m_Graph, GraphForm::kPackage); }

private:
    PackageBuilder& Input(std::uint32_t uid, std::uint32_t type, const std::string& name, const std::uint32_t* words,
                          std::size_t count);
    Graph m_Graph;
};
} // namespace ProceduralTextureKit
