#pragma once
// The Metal program of one stage: the function compiled from its text,
// the text itself, and the fogged variants made on request by patching that
// text (the translated programs carry no fog of their own).
#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>
#include <string>

class BuiltinShaderParamValues;
class MTLFunction;
class MTLLibrary;

constexpr int kMetalProgramKind = 3;
constexpr int kMetalVertexStage = 1;
constexpr int kMetalFragmentStage = 2;
// Translated texts start with a 9-character header ("metal_vs" and a
// separator for vertex programs); the Metal text proper follows.
constexpr size_t kMetalSourceHeaderLength = 9;
constexpr const char kMetalTranslatedEntry[] = "xlatMtlMain";

class GpuProgramMetal : public GpuProgram
{
public:
    static constexpr int kFunctionCount = 4; // the plain function, then fog modes 1..3

    explicit GpuProgramMetal(int stage = kMetalFragmentStage);
    ~GpuProgramMetal() override;

    // Stage from the header, function 0 from the text after it; a failure
    // marks the program not supported.
    void CompileFromSource(const std::string& source);
    // False (and logged) when the library lacks the entry.
    bool LoadFunction(MTLLibrary* library, const char* entry, int index);
    bool CompileAndLoad(const std::string& text, const char* entry, int index);
    // The function for a fog mode: the plain one for mode 0, a failed mode
    // or a mode outside 1..3; else the variant, made on first use.
    MTLFunction* GetFunctionForFog(int fogMode);
    MTLFunction* CreateFogVariant(int fogMode);

    // Writes the first constant buffer's values into a constant block: from
    // the prepared value stream when given (answers it advanced past the
    // values), else from the built-ins.
    const uint8_t* ApplyValues(const GpuProgramParameters& params, const BuiltinShaderParamValues& builtins,
                               const uint8_t* stream, uint8_t* block) const;
    void ApplyBuiltinValues(const GpuProgramParameters& params, const BuiltinShaderParamValues& builtins,
                            uint8_t* block) const
    {
        ApplyValues(params, builtins, nullptr, block);
    }
    // Values into the real Metal device's block for this stage, then the
    // textures of the stream's 80-byte records.
    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* preparedValues) override;

    int GetStage() const { return m_Stage; }
    MTLFunction* GetFunction(int index) const { return m_Functions[index]; }
    const std::string& GetSource() const { return m_Source; }
    uint32_t GetFailedFogVariants() const { return m_FailedFogVariants; }
    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

private:
    MTLFunction* m_Functions[kFunctionCount] = {};
    int m_Stage;
    std::string m_Source;
    std::string m_Label;
    uint32_t m_FailedFogVariants = 0;
};

// Compiles on the module's device; errors (also warnings that come with a
// library) are logged with the whole source. Nil on failure.
MTLLibrary* CompileMetalLibrary(const std::string& text);

// The program factory's Metal entry: the whole translated text.
GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput& output);
// Programs from generated text or an already compiled library; null (the
// program destroyed) when the entry cannot be loaded.
GpuProgramMetal* CreateGpuProgramMetalFromText(int stage, const std::string& text, const char* entry);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MTLLibrary* library, const char* entry);
