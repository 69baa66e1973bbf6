// The audio kit's file callbacks over a real download that grows while the
// loopback server holds back the rest of its body.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/WWWStreamCallbacks.h"
#include "Runtime/WWW/WWW.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Downloads a 6000-byte body that pauses after 2000 bytes and reads it through the audio stream
// callbacks, first during the pause and then once the download is done. WWWStreamOpen receives the
// WWW pointer in place of a file name and yields the handle used by the later reads and seeks.
TEST(WWWAudioStream, CallbacksReadADownloadAsItGrows)
{
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    LoopbackHTTPServer server;
    std::string body(6000, '\0');
    // The pattern repeats only every 256 bytes, so data read from offset 2000 or 5000 cannot pass
    // for the start of the body.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = char(i * 13);
    LoopbackHTTPServer::Response response;
    response.body = body;
    response.pauseAfter = 2000;
    response.pauseMilliseconds = 500;
    server.Respond(response);

    WWW* www = WWW::Create(server.URL("/music.wav").c_str(), nullptr, 0, {}, false, false, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return www->GetPartialDataSize() >= 2000; }));
    ASSERT_FALSE(www->IsDone());
    unsigned size = 0;
    void *handle = nullptr, *userData = nullptr;
    ASSERT_EQ(WWWStreamOpen(reinterpret_cast<const char*>(www), 0, &size, &handle, &userData), AudioKit::kOK);
    EXPECT_GE(size, 5999u); // (1 / progress) x received, from a float progress
    EXPECT_LE(size, 6000u);

    std::vector<char> buffer(4096);
    unsigned read = 0;
    // Asking for more than has arrived hands over the 2000 bytes there are and reports the end of
    // the file.
    EXPECT_EQ(WWWStreamRead(handle, buffer.data(), 4096, &read, userData), AudioKit::kErrFileEOF);
    EXPECT_EQ(read, 2000u);
    EXPECT_EQ(std::string(buffer.data(), read), body.substr(0, 2000));
    // Inside the full size but beyond the bytes received so far.
    EXPECT_EQ(WWWStreamSeek(handle, 3000, userData), AudioKit::kErrFileCouldNotSeek);

    ASSERT_TRUE(PumpUntil([&] { return www->IsDone(); }));
    EXPECT_EQ(WWWStreamRead(handle, buffer.data(), 4096, &read, userData), AudioKit::kErrFileEOF);
    // The failed seek left the position at 2000, so 4000 bytes remain, again fewer than the 4096
    // asked for.
    EXPECT_EQ(read, 4000u);
    EXPECT_EQ(std::string(buffer.data(), read), body.substr(2000));
    EXPECT_EQ(WWWStreamSeek(handle, 5000, userData), AudioKit::kOK);
    EXPECT_EQ(WWWStreamRead(handle, buffer.data(), 100, &read, userData), AudioKit::kOK);
    EXPECT_EQ(std::string(buffer.data(), read), body.substr(5000, 100));
    EXPECT_EQ(WWWStreamClose(handle, userData), AudioKit::kOK);
    www->Release();
}
