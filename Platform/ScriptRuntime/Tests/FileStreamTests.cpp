// The appending UTF-8 writer and the folder operations over real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/ScriptRuntime/Directory.h"
#include "Platform/ScriptRuntime/SortedDictionary.h"
#include "Platform/ScriptRuntime/StreamWriter.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using System::String;
using System::IO::Directory;
using System::IO::StreamWriter;

namespace
{
// Gives each test an empty folder of its own under the system's temporary directory and removes it
// afterwards, so tests can write files without seeing one another's.
class FileStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Fixture::TestImage();
        // The process id keeps parallel runs apart and the test name keeps tests within a process
        // apart.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("ruvov-streams-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name may remain from a run that ended before TearDown, since
        // process ids are reused.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::string Path(const char* name) const { return (m_Folder / name).string(); }
    // Reads in binary mode so that line endings and any leading mark are compared byte for byte. A
    // file that cannot be opened gives an empty string.
    static std::string Read(const std::string& path)
    {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    std::filesystem::path m_Folder;
};
} // namespace

TEST_F(FileStreamTest, AppendingWritersAddUtf8LinesWithoutAMark)
{
    const std::string path = Path("lines.txt");
    // The second line holds two-byte UTF-8 characters, which must reach the file unchanged. A new
    // writer per line means the second one has to open an existing file and continue at its end.
    for (const char* line : {"first", "\xc3\xa9t\xc3\xa9"})
    {
        Ref<StreamWriter> writer = StreamWriter::New(String::New(path), true);
        writer->WriteLine(String::New(line));
        writer->Close();
        writer->Close();  // again: nothing
    }
    // A byte order mark written on opening would appear at the start or between the two lines.
    EXPECT_EQ(Read(path), "first\n\xc3\xa9t\xc3\xa9\n");
    // The second argument false replaces the old content. The temporary writer is released at the
    // end of this statement, so the text must be in the file before the next line reads it.
    StreamWriter::New(String::New(path), false)->Write(String::New("new"));  // closed by its finalizer
    EXPECT_EQ(Read(path), "new");
}

TEST_F(FileStreamTest, OpeningFailuresRaiseByTheirCause)
{
    std::filesystem::create_directory(Path("folder"));
    const struct
    {
        std::string path;
        const char* raised;
    } cases[] = {
        {Path("missing/file.txt"), "System.IO.DirectoryNotFoundException"},
        {Path("folder"), "System.UnauthorizedAccessException"},
        {"", "System.ArgumentException"},
    };
    // Raised returns the class name followed by the message. rfind with position 0 can match just
    // at the start, so a result of 0 means "begins with this class name" and leaves the message
    // open.
    for (const auto& c : cases)
        EXPECT_EQ(Raised([&] { StreamWriter::New(String::New(c.path), true); }).rfind(c.raised, 0), 0u) << c.path;
    EXPECT_EQ(Raised([] { StreamWriter::New(nullptr, true); }).rfind("System.ArgumentNullException", 0), 0u);
    Ref<StreamWriter> closed = StreamWriter::New(String::New(Path("closed.txt")), true);
    closed->Close();
    // Closing twice is harmless, but writing after Close must raise and not drop the text
    // silently.
    EXPECT_EQ(Raised([&] { closed->WriteLine(String::New("late")); }).rfind("System.IO.IOException", 0), 0u);
}

TEST_F(FileStreamTest, CreateDirectoryMakesEveryMissingFolder)
{
    const std::string deep = Path("a/b/c");
    EXPECT_FALSE(Directory::Exists(String::New(deep)));
    Directory::CreateDirectory(String::New(deep));
    EXPECT_TRUE(Directory::Exists(String::New(deep)));
    Directory::CreateDirectory(String::New(deep));  // an existing folder is fine
    // The temporary stream closes at the end of the statement, leaving a real file whose path
    // Exists must not take for a folder.
    std::ofstream(Path("file")) << "x";
    EXPECT_FALSE(Directory::Exists(String::New(Path("file"))));
    // Exists answers false for null, whereas CreateDirectory raises for a path it cannot use.
    EXPECT_FALSE(Directory::Exists(nullptr));
    EXPECT_EQ(Raised([&] { Directory::CreateDirectory(String::New(Path("file"))); }).rfind("System.IO.IOException", 0),
              0u);
    EXPECT_EQ(Raised([] { Directory::CreateDirectory(String::New("")); }).rfind("System.ArgumentException", 0), 0u);
}

TEST(SortedDictionary, EntriesComeInKeyOrderAndARepeatedKeyRaises)
{
    Fixture::TestImage();
    using Sorted = System::Collections::Generic::SortedDictionary<float, Ref<String>>;
    Ref<Sorted> sorted = MakeRef<Sorted>();
    // Added out of order on purpose. Numeric order is -3, 5, 10; comparing the keys as text would
    // put 10 before 5, and comparing raw float bits as unsigned numbers would put -3 last.
    sorted->Add(5.0f, String::New("five"));
    sorted->Add(-3.0f, String::New("minus three"));
    sorted->Add(10.0f, String::New("ten"));
    EXPECT_EQ(Raised([&] { sorted->Add(5.0f, String::New("again")); }),
              "System.ArgumentException: An element with the same key already exists in the dictionary.");
    std::string order;
    for (const auto& [key, value] : *sorted)
        order += value->ToUTF8() + ";";
    // "five" is still there, so the refused Add changed neither the value nor the count.
    EXPECT_EQ(order, "minus three;five;ten;");
    EXPECT_EQ(sorted->Count(), 3);
    EXPECT_EQ(ScriptRuntime::ClassOf<Sorted>()->FullName().rfind("System.Collections.Generic.SortedDictionary`2", 0),
              0u);
}
