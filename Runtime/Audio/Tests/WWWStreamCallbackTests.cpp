// The kit's file callbacks over a download as it grows.
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/WWWStreamCallbacks.h"

namespace
{
struct OpenedStream
{
    unsigned size = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    int result = -1;
    // Closing here frees the record made by the open, also when an ASSERT leaves the test early. A
    // failed open left nothing to close.
    ~OpenedStream()
    {
        if (result == AudioKit::kOK)
            WWWStreamClose(handle, userData);
    }
};

// The download's own address goes in as the file name, as the kit would pass it.
void Open(WWW& download, OpenedStream& out)
{
    out.result = WWWStreamOpen(reinterpret_cast<const char*>(&download), 0, &out.size, &out.handle, &out.userData);
}
} // namespace

TEST(WWWStreamCallbacks, OpenEstimatesTheSizeFromTheProgress)
{
    const std::vector<std::uint8_t> kilobyte(1000, 7);
    {
        FedDownload download("http://host/a.wav");
        download.Respond(4000);
        OpenedStream none;
        // Nothing has been received yet, so the open is refused even though the length is known.
        Open(download.Get(), none);
        EXPECT_EQ(none.result, AudioKit::kErrNotReady);
        download.Receive(kilobyte);
        OpenedStream quarter;
        Open(download.Get(), quarter);
        ASSERT_EQ(quarter.result, AudioKit::kOK);
        // A quarter is in, so the estimate is 1 / 0.25 x 1000 = 4000.
        EXPECT_EQ(quarter.size, 4000u);
        EXPECT_EQ(quarter.handle, &download.Get());
    }
    {
        FedDownload download("http://host/a.wav");
        download.Respond(0); // no length announced: progress 0
        download.Receive(kilobyte);
        OpenedStream unknown;
        Open(download.Get(), unknown);
        ASSERT_EQ(unknown.result, AudioKit::kOK);
        // 1 / 0 is infinite, so the size is held at the largest unsigned value.
        EXPECT_EQ(unknown.size, 4294967295u);
    }
    unsigned size = 0;
    void *handle = nullptr, *userData = nullptr;
    EXPECT_EQ(WWWStreamOpen(nullptr, 0, &size, &handle, &userData), AudioKit::kErrInvalidParam);
    EXPECT_EQ(WWWStreamClose(nullptr, nullptr), AudioKit::kErrInvalidParam);
}

TEST(WWWStreamCallbacks, ReadsAndSeeksStayWithinTheReceivedBytes)
{
    FedDownload download("http://host/a.wav");
    download.Respond(2000);
    std::vector<std::uint8_t> bytes(1000);
    // Values repeat after 256, so the byte at 900 is 900 - 768 = 132 and shows where a read began.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    download.Receive(bytes);
    OpenedStream stream;
    Open(download.Get(), stream);
    ASSERT_EQ(stream.result, AudioKit::kOK);
    auto& record = *static_cast<WWWStreamHandle*>(stream.userData);

    std::vector<std::uint8_t> buffer(512);
    unsigned read = 0;
    EXPECT_EQ(WWWStreamSeek(stream.handle, 900, stream.userData), AudioKit::kOK);
    // From 900, 100 of the 512 bytes wanted are there: a short read hands them over and reports
    // end of file.
    EXPECT_EQ(WWWStreamRead(stream.handle, buffer.data(), 512, &read, stream.userData), AudioKit::kErrFileEOF);
    EXPECT_EQ(read, 100u);
    EXPECT_EQ(buffer[0], std::uint8_t(900));
    EXPECT_EQ(record.position, 1000u);

    EXPECT_EQ(WWWStreamSeek(stream.handle, 1001, stream.userData), AudioKit::kErrFileCouldNotSeek);
    // The refused seek leaves the position alone.
    EXPECT_EQ(record.position, 1000u);
    // Set by hand, since a seek past the received bytes is refused.
    record.position = 1200;
    EXPECT_EQ(WWWStreamRead(stream.handle, buffer.data(), 512, &read, stream.userData), AudioKit::kErrNotReady);
    EXPECT_EQ(read, 0u);

    // More data arrives: the read goes on; the estimate stays what it was at open.
    download.Receive(std::vector<std::uint8_t>(1500, 9));
    // 2500 bytes are in, so 1300 lie past position 1200, enough for 512.
    EXPECT_EQ(WWWStreamRead(stream.handle, buffer.data(), 512, &read, stream.userData), AudioKit::kOK);
    EXPECT_EQ(read, 512u);
    // 2100 is received but lies past the 2000 estimated at open; 2000 itself is allowed.
    EXPECT_EQ(WWWStreamSeek(stream.handle, 2100, stream.userData), AudioKit::kErrFileCouldNotSeek);
    EXPECT_EQ(WWWStreamSeek(stream.handle, 2000, stream.userData), AudioKit::kOK);

    EXPECT_EQ(WWWStreamRead(nullptr, buffer.data(), 1, &read, stream.userData), AudioKit::kErrInvalidParam);
    EXPECT_EQ(WWWStreamSeek(nullptr, 0, stream.userData), AudioKit::kErrInvalidParam);
}
