/*
 * Checks when the program-binary cache is switched on and which folder it uses. Each test scripts
 * a fake driver first and then runs the capability set-up, which decides on the cache and records
 * the result in the caps. The cache folder lies below the application home, a process-wide
 * setting, so the fixture points it at a temporary folder during each test. The folder name
 * reported by the cache also outlives a single set-up, which the last test relies on.
 */
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/CapsTestSupport.h"

#include <cstdlib>

namespace
{
// A fresh application home for the test, removed afterwards.
struct TemporaryHome
{
    // Members are initialised in declaration order, and previous reads the old home before the
    // body replaces it.
    TemporaryHome() : path(folder.Path()), previous(GetApplicationHomePath()) { SetApplicationHomePath(path); }
    // The body runs before the members are destroyed, so the home path is put back before the
    // temporary folder goes away.
    ~TemporaryHome() { SetApplicationHomePath(previous); }
    std::string CacheFolder() const { return path + "/Library/Caches/RuvovShaderCache/"; }
    TempFolder folder;
    std::string path;
    std::string previous;
};

class ProgramBinaryCacheGLESFake : public FakeCapsTest
{
protected:
    // A driver that could keep binaries: the extension, both entry points
    // and one binary format.
    void ScriptCapableDriver(const char* renderer)
    {
        fake.AddEntryPoints({"glGetProgramBinaryOES", "glProgramBinaryOES"});
        fake.SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
        Script(renderer, "OpenGL ES 2.0", "GL_OES_get_program_binary");
    }
    // Built after the base fixture and destroyed before it, so the home is redirected for the
    // whole test body.
    TemporaryHome home;
};
} // namespace

TEST_F(ProgramBinaryCacheGLESFake, OnForACapableDriverWithItsFolderMade)
{
    ScriptCapableDriver("PowerVR SGX 543");
    InitDeviceCapsGLES20(caps);
    EXPECT_TRUE(caps.gles.hasProgramBinaryCache);
    EXPECT_EQ(home.CacheFolder(), GetProgramBinaryCacheFolderGLES());
    EXPECT_TRUE(IsDirectoryCreated(home.CacheFolder()));
    // An existing folder is kept.
    EXPECT_TRUE(InitProgramBinaryCacheGLES());
}

TEST_F(ProgramBinaryCacheGLESFake, Refusals)
{
    struct Case
    {
        const char* what;
        const char* renderer;
        const char* extensions;
        bool entryPoints;
        // The driver's count is a signed integer; the -1 row shows that a check for non-zero would
        // not be enough.
        int formats;
    };
    // Entry points once added stay: the case without them comes first.
    const Case cases[] = {
        {"no entry points", "PowerVR", "GL_OES_get_program_binary", false, 1},
        {"GC1000 driver", "Vivante GC1000", "GL_OES_get_program_binary", true, 1},
        {"Immersion driver", "Immersion.16", "GL_OES_get_program_binary", true, 1},
        {"no extension on 2.0", "PowerVR", "", true, 1},
        {"no binary formats", "PowerVR", "GL_OES_get_program_binary", true, 0},
        {"negative binary formats", "PowerVR", "GL_OES_get_program_binary", true, -1},
    };
    for (const Case& c : cases)
    {
        if (c.entryPoints)
            fake.AddEntryPoints({"glGetProgramBinaryOES", "glProgramBinaryOES"});
        fake.SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, c.formats);
        Script(c.renderer, "OpenGL ES 2.0", c.extensions);
        // A new record per row, so no flag can carry over from the row before.
        GraphicsCaps fresh;
        InitDeviceCapsGLES20(fresh);
        EXPECT_FALSE(fresh.gles.hasProgramBinaryCache) << c.what;
        // A refusal must also leave the disk untouched. All rows share one home, so a folder made
        // by one row would fail the later ones too.
        EXPECT_FALSE(IsDirectoryCreated(home.CacheFolder())) << c.what;
    }
}

TEST_F(ProgramBinaryCacheGLESFake, FolderThatCannotBeMadeTurnsTheCacheOff)
{
    ScriptCapableDriver("PowerVR SGX 543");
    ASSERT_TRUE(CreateDirectoryRecursive(home.path + "/Library/Caches"));
    // A plain file takes the name the cache folder needs, so the folder cannot be created although
    // its parent exists.
    ASSERT_TRUE(WriteBytesToFile("x", 1, home.path + "/Library/Caches/RuvovShaderCache"));
    InitDeviceCapsGLES20(caps);
    EXPECT_FALSE(caps.gles.hasProgramBinaryCache);
}

TEST_F(ProgramBinaryCacheGLESFake, NoCachesFolderTurnsTheCacheOff)
{
    ScriptCapableDriver("PowerVR SGX 543");
    // Needs no undoing here, because the fixture's TemporaryHome restores the earlier path.
    SetApplicationHomePath("");
    InitDeviceCapsGLES20(caps);
    EXPECT_FALSE(caps.gles.hasProgramBinaryCache);
    // Without a caches folder the cache must not fall back to a path at the file system root.
    EXPECT_FALSE(IsDirectoryCreated("/RuvovShaderCache/"));
}

TEST_F(ProgramBinaryCacheGLESFake, OpenGLES30NeedsNoExtension)
{
    // Neither the extension nor the OES entry points are scripted, as program binaries are part of
    // core OpenGL ES 3.0.
    fake.SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 2);
    Script("Mali-T628", "OpenGL ES 3.0", "");
    InitDeviceCapsGLES30(caps);
    EXPECT_TRUE(caps.gles.hasProgramBinaryCache);
    GraphicsCaps refused;
    // The format count is still 2, so the renderer name alone causes this refusal.
    Script("Vivante GC1000", "OpenGL ES 3.0", "");
    InitDeviceCapsGLES30(refused);
    EXPECT_FALSE(refused.gles.hasProgramBinaryCache);
}

// A second start in one process that turns the cache off must not hand the
// program store the folder an earlier start made.
TEST_F(ProgramBinaryCacheGLESFake, ASetUpThatTurnsTheCacheOffLeavesNoEarlierFolder)
{
    ScriptCapableDriver("PowerVR SGX 543");
    InitDeviceCapsGLES20(caps);
    // The last check proves something only if a folder was recorded first, hence the assertion.
    ASSERT_EQ(home.CacheFolder(), GetProgramBinaryCacheFolderGLES());

    GraphicsCaps second;
    // Entry points and format count stay as scripted above; only the renderer differs from the
    // set-up that succeeded.
    Script("Vivante GC1000", "OpenGL ES 2.0", "GL_OES_get_program_binary");
    InitDeviceCapsGLES20(second);
    EXPECT_FALSE(second.gles.hasProgramBinaryCache);
    EXPECT_STREQ("", GetProgramBinaryCacheFolderGLES());
}
