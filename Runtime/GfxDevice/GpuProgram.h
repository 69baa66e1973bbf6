#pragma once
// A compiled program of one back end, made from the program text that suits
// the current renderer. The text's prefix names its back end.
#include <cstdint>
#include <string>

class ChannelAssigns;
class GpuProgramParameters;
class ShaderErrors;

class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() {}

    virtual void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* preparedValues) = 0;
    virtual bool IsSupported() const { return !m_NotSupported; }

    int GetProgramKind() const { return m_ProgramKind; }
    void SetNotSupported(bool notSupported) { m_NotSupported = notSupported; }

protected:
    int m_ProgramKind = -1; // set by each kind of program
    bool m_NotSupported = false;
    int m_Reserved = 0;
};

// The base of the OpenGL ES programs: the source and one GL program per fog mode.
class GpuProgramGL : public GpuProgram
{
public:
    const std::string& GetSource() const { return m_Source; }
    unsigned GetGLProgram(int fogMode) const { return m_GLPrograms[fogMode]; }

protected:
    bool m_SecondFlag = false;
    std::string m_Source;
    unsigned m_GLPrograms[4] = {};
};

// Filled while a program is created; owned by the sub-program.
class CreateGpuProgramOutput
{
public:
    CreateGpuProgramOutput() = default;
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;
    ~CreateGpuProgramOutput();

    GpuProgramParameters& CreateParams();
    ChannelAssigns& CreateChannelAssigns();
    // The error list, made on first use.
    ShaderErrors& GetOrCreateErrors();

    uint32_t flags = 0;
    GpuProgramParameters* params = nullptr;
    ShaderErrors* errors = nullptr;
    ChannelAssigns* channelAssigns = nullptr;
};

// A back end's program made from its own kind of text: "!!GLES" and "!!GLES3"
// texts after the prefix, "metal_vs" and "metal_fs" texts whole.
using GpuProgramFactory = GpuProgram* (*)(const std::string& programText, CreateGpuProgramOutput& output);

// The program for the renderer, made by its device's factory (null: the
// device makes none), or null (with an error in the output for empty and
// unknown texts).
GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output, int renderer,
                                       GpuProgramFactory factory);

// Whether the real device's renderer can use a program text; the shader
// parser skips the others. Without a device the renderer counts as the null device.
bool IsGpuProgramUsable(const char* source);
bool IsGpuProgramUsable(const char* source, int renderer);
