// The program-binary cache on Mesa with its shader cache on: a linked
// program's binary is stored, and a second process links from the file
// without compiling. Bad files are ignored, compiled over and rewritten.
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/MesaProgramTestSupport.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Carries the parent's temporary home to the second process. Whether it is set also tells the
// fixture and the child test which of the two processes they run in.
const char kChildHomeVariable[] = "RUVOV_PROGRAM_BINARY_TEST_HOME";

// One text holds both stages, picked by VERTEX and FRAGMENT, so building it without a cached
// binary costs two compiles. It declares two vertex inputs, one matrix, one colour and one
// sampler, which the child test looks for again after a binary load.
const char* const kProgram =
    "#version 300 es\n"
    "#ifdef VERTEX\nin vec4 _glesVertex;\nin vec4 _glesMultiTexCoord0;\nout vec2 uv;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() {\n    uv = _glesMultiTexCoord0.xy;\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
    "#ifdef FRAGMENT\nin vec2 uv;\nuniform vec4 _Color;\nuniform sampler2D _MainTex;\nout vec4 _glesFragColor;\n"
    "void main() {\n    _glesFragColor = _Color * texture(_MainTex, uv);\n}\n#endif\n";

// Counts glCompileShader through a copy of the real table.
struct CompileCounter
{
    CompileCounter()
    {
        table = GetRealGLESDispatch();
        // A lambda without captures converts to the plain function pointer the table needs. It can
        // reach no object, which is why count is static.
        table.CompileShader = [](GLuint shader) {
            ++count;
            GetRealGLESDispatch().CompileShader(shader);
        };
        previous = SetActiveGLESDispatch(&table);
        // The count is shared by all counters, so a new one starts it from zero.
        count = 0;
    }
    // The active table lives inside this object, so the old one must be back before the object
    // goes. A program declared after the counter is destroyed first and still finds the counting
    // table.
    ~CompileCounter() { SetActiveGLESDispatch(previous); }
    GLESDispatch table;
    const GLESDispatch* previous;
    static inline int count = 0;
};

// Gives full paths, which the tests open directly. An empty set means nothing was stored.
std::set<std::string> CacheFiles()
{
    std::set<std::string> files;
    GetFolderContentsAtPath(GetProgramBinaryCacheFolderGLES(), files);
    return files;
}

// A file that cannot be opened gives an empty string, so a missing file fails the size checks
// instead of stopping the test.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class ProgramBinaryCacheGLES3Mesa : public MesaProgramTestGLES3
{
protected:
    void SetUp() override
    {
        // The child takes over the folder its parent has filled; without the variable a new, empty
        // folder is made, so a test starts with no cached binaries.
        const char* childHome = std::getenv(kChildHomeVariable);
        if (childHome)
            home = childHome;
        else
        {
            // mkdtemp writes the final name over the X characters, so this has to be a writable
            // array and not a pointer to a literal.
            char pattern[] = "/tmp/ruvov-binary-cache-XXXXXX";
            home = mkdtemp(pattern);
        }
        previousHome = GetApplicationHomePath();
        // The home path changes before the base fixture starts, so that nothing in its start-up
        // works with the user's real home.
        SetApplicationHomePath(home);
        MesaProgramTestGLES3::SetUp();
        ASSERT_TRUE(GetGraphicsCaps().gles.hasProgramBinaryCache);
    }
    void TearDown() override
    {
        MesaProgramTestGLES3::TearDown();
        SetApplicationHomePath(previousHome);
        // Only the process that made the folder deletes it. The child leaves it to the parent,
        // which is still running its test.
        if (!std::getenv(kChildHomeVariable))
            DeleteFileOrDirectory(home);
    }
    std::string home;
    std::string previousHome;
};

// Adds nothing but a suite name of its own, by which the parent's filter picks the child test
// alone.
class ProgramBinaryCacheChild : public ProgramBinaryCacheGLES3Mesa
{
};
} // namespace

TEST_F(ProgramBinaryCacheGLES3Mesa, StoredOnceAndLoadedInASecondProcess)
{
    {
        // With an empty cache both stages are compiled. The block ends the program and the counter
        // before the folder is examined.
        CompileCounter counter;
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(kProgram, output);
        ASSERT_TRUE(program.IsSupported()) << log.Text();
        EXPECT_EQ(2, CompileCounter::count);
    }
    const std::set<std::string> files = CacheFiles();
    ASSERT_EQ(1u, files.size());
    const std::string path = *files.begin();
    EXPECT_EQ(32u, path.size() - std::string(GetProgramBinaryCacheFolderGLES()).size());
    // The file begins with a four-byte format word, so only a longer one holds a binary as well.
    EXPECT_GT(FileBytes(path).size(), 4u);

    // readlink adds no terminator; the zeroed array and the byte held back supply it.
    char executable[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof(executable) - 1), 0);
    // The shell sets the variable for this one command, and the quotes keep paths with blanks
    // whole. The output is discarded, so the exit status is all that comes back.
    const std::string command = std::string(kChildHomeVariable) + "='" + home + "' '" + executable +
                                "' --gtest_filter=ProgramBinaryCacheChild.* > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so that is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the second process did not link from the file";
}

// Run by the test above in a process of its own.
TEST_F(ProgramBinaryCacheChild, LinksFromTheFileWithoutCompiling)
{
    // In an ordinary run the fixture has just made an empty folder, where the program would be
    // compiled twice and the zero below could not hold.
    if (!std::getenv(kChildHomeVariable))
        GTEST_SKIP() << "started by StoredOnceAndLoadedInASecondProcess";
    CompileCounter counter;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    EXPECT_EQ(0, CompileCounter::count);
    GLint linked = GL_FALSE;
    gGL->GetProgramiv(program.GetGLProgram(0), GL_LINK_STATUS, &linked);
    EXPECT_EQ(GL_TRUE, linked);
    // Parameters and channels must be as complete after a binary load as after a compile: one
    // sampler, the matrix, and the two vertex inputs.
    ASSERT_TRUE(output.params);
    EXPECT_EQ(1u, output.params->GetTextureParams().size());
    EXPECT_NE(-1, output.params->GetBuiltinParams().matrices[0].index);
    EXPECT_EQ(0, output.channelAssigns->GetSourceForTarget(1));
    EXPECT_EQ(3, output.channelAssigns->GetSourceForTarget(5));
}

TEST_F(ProgramBinaryCacheGLES3Mesa, BadFilesAreCompiledOverAndRewritten)
{
    std::string path;
    {
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(kProgram, output);
        ASSERT_TRUE(program.IsSupported()) << log.Text();
        path = *CacheFiles().begin();
    }
    const std::string good = FileBytes(path);
    const std::string bad[] = {
        std::string("\x01\x02", 2),                   // shorter than the format word
        good.substr(0, 4) + std::string(64, '\x5A'),  // the driver's format, garbage binary
        good.substr(0, good.size() / 2),              // truncated
    };
    // All rounds damage the same file. Two compiles show that the bad bytes were refused, and the
    // changed contents show that a new binary replaced them.
    for (const std::string& bytes : bad)
    {
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), static_cast<int>(bytes.size()), path));
        CompileCounter counter;
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(kProgram, output);
        EXPECT_TRUE(program.IsSupported()) << log.Text();
        EXPECT_EQ(2, CompileCounter::count);
        EXPECT_GT(FileBytes(path).size(), 4u);
        EXPECT_NE(bytes, FileBytes(path));
    }

    // Another program never loads this file: its name comes from its texts.
    std::string other = kProgram;
    // Both the use and the declaration are renamed, or the text would not compile. The lengths 8
    // and 19 are those of the two searched strings.
    other.replace(other.find("_Color *"), 8, "_Tint *");
    other.replace(other.find("uniform vec4 _Color"), 19, "uniform vec4 _Tint");
    {
        CompileCounter counter;
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(other, output);
        EXPECT_TRUE(program.IsSupported()) << log.Text();
        EXPECT_EQ(2, CompileCounter::count);
    }
    // One is the rewritten file of kProgram, the other belongs to the renamed text.
    EXPECT_EQ(2u, CacheFiles().size());

    // The folder vanished: compiled, nothing stored, no message.
    DeleteFileOrDirectory(GetProgramBinaryCacheFolderGLES());
    // Drops earlier messages, so that the check below sees only what the next program logs.
    log.Clear();
    {
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(kProgram, output);
        EXPECT_TRUE(program.IsSupported());
    }
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_FALSE(IsDirectoryCreated(GetProgramBinaryCacheFolderGLES()));
}

TEST_F(ProgramBinaryCacheGLES3Mesa, FogVariantsHaveTheirOwnFiles)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    ASSERT_EQ(3, GetFogVariantGLES(program, 3, fogParams, channels)) << log.Text();
    // The plain program and its fog variant are stored separately.
    EXPECT_EQ(2u, CacheFiles().size());
    // A second program object made from the same text loads both variants.
    CompileCounter counter;
    CreateGpuProgramOutput secondOutput;
    GlslGpuProgramGLES second(kProgram, secondOutput);
    GpuProgramParameters secondFogParams;
    ASSERT_EQ(3, GetFogVariantGLES(second, 3, secondFogParams, channels));
    EXPECT_EQ(0, CompileCounter::count);
    // Comparing the counts shows that the loaded variant reports as many value parameters as the
    // compiled one.
    EXPECT_EQ(fogParams.GetValueParams().size(), secondFogParams.GetValueParams().size());
}
