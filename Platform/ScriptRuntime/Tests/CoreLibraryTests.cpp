// The core library's number parsing, whole-file operations, the blocking web
// client and dictionaries of objects.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"
#include "Platform/ScriptRuntime/WebClient.h"

using System::String;
using System::IO::File;

namespace
{
Ref<String> Text(const char* text) { return String::New(text); }

struct IntCase
{
    const char* text;
    // What Parse returns. In rows that raise it is what TryParse must leave in its output: 0, not
    // the -1 put there before the call.
    int32_t value;
    const char* raised;  // the exception class, empty for none
};

// Same layout as IntCase, but value is compared only in rows where raised is empty.
struct FloatCase
{
    const char* text;
    float value;
    const char* raised;
};

// Keeps the text before the first colon, so "System.FormatException: ..." becomes the class name.
// Without a colon find gives npos and the whole string is kept, so the empty text of a call that
// raised nothing stays empty and matches an empty raised.
std::string RaisedClass(const std::string& raised) { return raised.substr(0, raised.find(':')); }
} // namespace

TEST(NumberParse, Int32ReadsInvariantTextAndRaisesForTheRest)
{
    Fixture::TestImage();
    // Both ends of the range are accepted and one past the upper end overflows. The long negative
    // number does not fit in 64 bits either, so reading into a wider integer and checking
    // afterwards would not be enough.
    const IntCase cases[] = {
        {"42", 42, ""},
        {"  -17\t", -17, ""},
        {"+8", 8, ""},
        {"2147483647", 2147483647, ""},
        {"-2147483648", INT32_MIN, ""},
        {"2147483648", 0, "System.OverflowException"},
        {"-9999999999999999999999", 0, "System.OverflowException"},
        {"1.5", 0, "System.FormatException"},
        {"1,000", 0, "System.FormatException"},
        {"", 0, "System.FormatException"},
        {"-", 0, "System.FormatException"},
        {"12a", 0, "System.FormatException"},
        {"\xd9\xa3", 0, "System.FormatException"},  // a non-ASCII digit
    };
    for (const IntCase& c : cases)
    {
        // No row expects -1, so a call that returns without storing anything is noticed.
        int32_t parsed = -1;
        EXPECT_EQ(RaisedClass(Raised([&] { parsed = System::Int32::Parse(Text(c.text).Get()); })), c.raised) << c.text;
        int32_t tried = -1;
        // The first character of an empty string is its terminator, so the right side is true for
        // rows that raise nothing: TryParse must succeed exactly where Parse does.
        EXPECT_EQ(System::Int32::TryParse(Text(c.text).Get(), tried), *c.raised == 0) << c.text;
        if (*c.raised == 0)
        {
            EXPECT_EQ(parsed, c.value) << c.text;
        }
        // Outside the if on purpose, as failed rows are checked too and expect 0.
        EXPECT_EQ(tried, c.value) << c.text;
    }
    EXPECT_EQ(RaisedClass(Raised([] { System::Int32::Parse(nullptr); })), "System.ArgumentNullException");
}

TEST(NumberParse, SingleReadsInvariantTextWhateverTheLocale)
{
    Fixture::TestImage();
    // Group commas are dropped wherever they stand after a digit, so "1,5" is 15, but one before
    // the first digit is refused. Too large and too small differ: 1e39 is above the largest float,
    // about 3.4e38, and raises, while 1e-50 quietly becomes 0.
    const FloatCase cases[] = {
        {"7", 7.0f, ""},
        {" -2.5 ", -2.5f, ""},
        {"1,000.25", 1000.25f, ""},
        {".5", 0.5f, ""},
        {"1e3", 1000.0f, ""},
        {"1E-2", 0.01f, ""},
        {"Infinity", INFINITY, ""},
        {"-Infinity", -INFINITY, ""},
        {"1e39", 0, "System.OverflowException"},
        {"1e-50", 0.0f, ""},
        {"1,5", 15.0f, ""},  // "," groups digits in the invariant culture
        {"2,5.", 25.0f, ""},
        {",5", 0, "System.FormatException"},
        {"1.2.3", 0, "System.FormatException"},
        {"1e", 0, "System.FormatException"},
        {"abc", 0, "System.FormatException"},
        {"", 0, "System.FormatException"},
    };
    const char* savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale may reuse the storage behind the pointer it returned, so the name is copied before
    // the next call changes it.
    const std::string restore = savedLocale ? savedLocale : "C";
    // Where this locale is not installed the call returns null and changes nothing, and the rows
    // then run under the locale already in force.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where installed: must change nothing
    for (const FloatCase& c : cases)
    {
        float parsed = -1;
        EXPECT_EQ(RaisedClass(Raised([&] { parsed = System::Single::Parse(Text(c.text).Get()); })), c.raised)
            << c.text;
        if (*c.raised == 0)
        {
            EXPECT_EQ(parsed, c.value) << c.text;
        }
    }
    float nan = 0;
    EXPECT_TRUE(System::Single::TryParse(Text("NaN").Get(), nan));
    // NaN is not equal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(nan));
    // The locale belongs to the whole process. The checks above are EXPECT and not ASSERT, so a
    // failing one does not skip this line.
    std::setlocale(LC_NUMERIC, restore.c_str());
}

namespace
{
// Gives each test an empty folder of its own, named after the process id and the test, so that
// runs side by side do not touch each other's files.
class FileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Fixture::TestImage();
        m_Folder = std::filesystem::temp_directory_path() /
                   ("ruvov-files-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut short could carry the
        // same name.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        // A test may have taken away write permission on the folder, and without it the files
        // inside could not be removed.
        std::filesystem::permissions(m_Folder, std::filesystem::perms::all);
        std::filesystem::remove_all(m_Folder);
    }
    Ref<String> Path(const char* name) const { return String::New((m_Folder / name).string()); }
    // Reads the raw bytes with the standard library instead of File, so that an error made alike
    // by File's writing and reading cannot hide. A file that cannot be opened reads as empty.
    std::string Read(const char* name) const
    {
        std::stringstream text;
        text << std::ifstream(m_Folder / name, std::ios::binary).rdbuf();
        return text.str();
    }
    std::filesystem::path m_Folder;
};
} // namespace

TEST_F(FileTest, TextRoundTripsAsUtf8AndFilesMoveDeleteAndReplace)
{
    File::WriteAllText(Path("a.txt"), Text("caf\xc3\xa9\n"));
    EXPECT_TRUE(File::Exists(Path("a.txt")));
    // The two bytes c3 a9 are one character in UTF-8. An exact match also shows that no byte order
    // mark is written and the newline is left as it is.
    EXPECT_EQ(Read("a.txt"), "caf\xc3\xa9\n");
    EXPECT_EQ(File::ReadAllText(Path("a.txt"))->ToUTF8(), "caf\xc3\xa9\n");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is read. The first three are the UTF-8 byte order mark, which must not appear in
    // the text.
    std::ofstream(m_Folder / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFx";
    EXPECT_EQ(File::ReadAllText(Path("bom.txt"))->ToUTF8(), "x");

    File::Move(Path("a.txt"), Path("b.txt"));
    EXPECT_FALSE(File::Exists(Path("a.txt")));
    EXPECT_EQ(Read("b.txt"), "caf\xc3\xa9\n");
    File::WriteAllText(Path("a.txt"), Text("other"));
    // Move does not overwrite. Both files must come through this failure unchanged, because the
    // Replace below starts from them.
    EXPECT_EQ(RaisedClass(Raised([&] { File::Move(Path("a.txt"), Path("b.txt")); })), "System.IO.IOException");

    // The contents of a.txt take the name b.txt, the former b.txt is kept under the third name,
    // and a.txt is gone.
    File::Replace(Path("a.txt"), Path("b.txt"), Path("b.txt.old"));
    EXPECT_EQ(Read("b.txt"), "other");
    EXPECT_EQ(Read("b.txt.old"), "caf\xc3\xa9\n");
    EXPECT_FALSE(File::Exists(Path("a.txt")));

    File::Delete(Path("b.txt.old"));
    File::Delete(Path("b.txt.old"));  // a missing file is fine
    EXPECT_FALSE(File::Exists(Path("b.txt.old")));
    EXPECT_FALSE(File::Exists(String::New(m_Folder.string())));  // a folder is no file
    EXPECT_FALSE(File::Exists(nullptr));
}

TEST_F(FileTest, FailuresRaiseTheIOExceptions)
{
    EXPECT_EQ(RaisedClass(Raised([&] { File::ReadAllText(Path("missing")); })), "System.IO.DirectoryNotFoundException");
    EXPECT_EQ(RaisedClass(Raised([&] { File::WriteAllText(Path("no/such/file"), Text("x")); })),
              "System.IO.DirectoryNotFoundException");
    EXPECT_EQ(RaisedClass(Raised([&] { File::ReadAllText(nullptr); })), "System.ArgumentNullException");
    EXPECT_EQ(RaisedClass(Raised([&] { File::WriteAllText(Text(""), Text("x")); })), "System.ArgumentException");
    EXPECT_EQ(RaisedClass(Raised([&] { File::Replace(Path("x"), Path("y"), Path("z")); })), "System.IO.IOException");
    if (::geteuid() != 0)  // root writes anywhere
    {
        // Has to be written while the folder still allows new files.
        File::WriteAllText(Path("kept.txt"), Text("kept"));
        // Making and deleting files needs write permission on the folder, not on the file. Read
        // and execute stay, so kept.txt can still be opened for the last check.
        std::filesystem::permissions(m_Folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(RaisedClass(Raised([&] { File::WriteAllText(Path("new.txt"), Text("x")); })),
                  "System.UnauthorizedAccessException");
        EXPECT_EQ(RaisedClass(Raised([&] { File::Delete(Path("kept.txt")); })), "System.UnauthorizedAccessException");
        EXPECT_EQ(Read("kept.txt"), "kept");
    }
}

namespace
{
// A listening socket that accepts nothing: connections queue and hear no answer.
class SilentListener
{
public:
    // The port is left at 0, so the system picks a free one and getsockname tells which. The
    // system completes connections for a listening socket by itself, so a client connects and then
    // waits for an answer.
    SilentListener()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_Socket, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        // The port comes back in network byte order and must be turned round before it is printed
        // in the URL.
        m_Port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_Socket); }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};
} // namespace

TEST(WebClient, ASilentServerEndsInTheTimeOutAndARefusedOneAtOnce)
{
    Fixture::TestImage();
    Ref<System::Net::WebClient> client = MakeRef<System::Net::WebClient>();
    EXPECT_EQ(client->Timeout(), System::Net::WebClient::kDefaultTimeoutMilliseconds);
    client->set_Timeout(300);
    std::string refusedURL;
    {
        SilentListener silent;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Raised([&] { client->OpenRead(String::New(silent.URL())); }),
                  "System.Net.WebException: The operation has timed out.");
        // Far above the 300 ms set, to leave room for a slow machine, yet low enough to notice a
        // wait that ignores the time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Taken while the listener still exists. The end of the block closes the socket, and
        // connecting to the same port is then refused.
        refusedURL = silent.URL();
    }
    EXPECT_EQ(RaisedClass(Raised([&] { client->OpenRead(String::New(refusedURL)); })), "System.Net.WebException");
    EXPECT_EQ(RaisedClass(Raised([&] { client->OpenRead(Text("file:///etc/passwd")); })), "System.Net.WebException");
    EXPECT_EQ(RaisedClass(Raised([&] { client->OpenRead(nullptr); })), "System.ArgumentNullException");
    // Zero is out of range and not a way to ask for no limit.
    EXPECT_EQ(RaisedClass(Raised([&] { client->set_Timeout(0); })), "System.ArgumentOutOfRangeException");
}

TEST(Dictionary, ObjectValuesKeepOrderBoxTheirTypesAndCyclesAreCollected)
{
    Fixture::TestImage();
    using Objects = System::Collections::Generic::Dictionary<Ref<String>, Ref<System::Object>>;
    {
        Ref<Objects> table = MakeRef<Objects>();
        table->Set(Text("n"), ScriptRuntime::Box(int64_t(3)));
        table->Set(Text("d"), ScriptRuntime::Box(2.5));
        table->Set(Text("b"), ScriptRuntime::Box(true));
        table->Set(Text("s"), Text("x"));
        std::vector<std::string> seen;
        for (const Objects::Entry& entry : *table)
            seen.push_back(entry.first->ToUTF8() + ":" + entry.second->GetClass()->FullName());
        // This is the order in which the keys were set; sorted keys would give b, d, n, s. The
        // value types give their boxed classes, while the string is stored as itself.
        EXPECT_EQ(seen, (std::vector<std::string>{"n:System.Int64", "d:System.Double", "b:System.Boolean",
                                                  "s:System.String"}));
        EXPECT_EQ(ScriptRuntime::ClassOf<Objects>()->FullName(),
                  "System.Collections.Generic.Dictionary`2<System.String,System.Object>");
    }
    // Clears garbage left by earlier tests, which the later collection would otherwise free as
    // well and so upset the count.
    ScriptRuntime::CollectCycles();
    const int before = Fixture::Node::alive;
    {
        Ref<Objects> table = MakeRef<Objects>();
        Ref<Fixture::Node> node = MakeRef<Fixture::Node>();
        Ref<Fixture::Node> child = MakeRef<Fixture::Node>();
        node->next = child;
        child->children = System::ArrayOf<Ref<Fixture::Node>>::New(1);
        table->Set(Text("node"), node);
        // A cycle through the table's values: only the collector frees it.
        Ref<Objects> inner = MakeRef<Objects>();
        inner->Set(Text("outer"), table);
        table->Set(Text("inner"), inner);
    }
    // The local references are gone, but the two tables hold each other. The outer one still holds
    // node, and node holds child through next, so both nodes are alive.
    EXPECT_EQ(Fixture::Node::alive, before + 2);
    ScriptRuntime::CollectCycles();
    EXPECT_EQ(Fixture::Node::alive, before);
}
