// WWW's texture members over a stand-in connection that delivers a PNG file.
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

// One connection at a time: its bytes, handed over when the test says so.
struct PictureConnection
{
    // The pointer received when the request began; it is handed back with the data and finish
    // calls so that they reach the right request.
    void* udata = nullptr;
    std::vector<uint8_t> data;
};
// The connection that Deliver fills. It does not own the object: release deletes it and clears
// this pointer.
PictureConnection* gPictureConnection = nullptr;

WWWConnectionFunctions PictureFunctions()
{
    WWWConnectionFunctions functions;
    // The new connection is returned as the opaque handle that the other functions get back and
    // cast.
    functions.beginGet = [](void* udata, const WWWConnectionFunctions::Headers&, const char*) -> void* {
        gPictureConnection = new PictureConnection{udata, {}};
        return gPictureConnection;
    };
    // A post is answered like a get; its body and length are ignored.
    functions.beginPost = [](void* udata, const WWWConnectionFunctions::Headers& headers, const char* url, const void*,
                             int) { return PictureFunctions().beginGet(udata, headers, url); };
    functions.release = [](void* connection) {
        // Cleared only if it is still the current one, since a later request may have replaced it.
        // Without this Deliver could write to a deleted connection.
        if (connection == gPictureConnection)
            gPictureConnection = nullptr;
        delete static_cast<PictureConnection*>(connection);
    };
    // Null until bytes have been delivered, in step with a length of 0.
    functions.dataBytes = [](void* connection) -> const uint8_t* {
        auto& bytes = static_cast<PictureConnection*>(connection)->data;
        return bytes.empty() ? nullptr : bytes.data();
    };
    functions.dataLength = [](void* connection) { return int(static_cast<PictureConnection*>(connection)->data.size()); };
    functions.urlString = [](void*) { return "http://pictures/a.png"; };
    functions.requestAbort = [](void*) {};
    return functions;
}

class WWWTexture : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        SetWWWConnectionFunctions(PictureFunctions());
    }
    void TearDown() override
    {
        if (www.Get())
            www->Dispose();
        RenderingTest::TearDown();
        SetWWWConnectionFunctions(WWWConnectionFunctions());
    }
    // The 4 x 2 picture: a red top row over a green bottom row.
    std::vector<uint8_t> Picture()
    {
        Ref<S::Texture2D> source = S::Texture2D::New(4, 2, S::TextureFormat::RGBA32, false);
        auto colors = System::ArrayOf<S::Color>::New(8);
        // Pixel 0 is at the bottom left, so the first four colours, green, are the bottom row.
        for (size_t i = 0; i < 8; ++i)
            colors[i] = i < 4 ? S::Color(0, 1, 0, 1) : S::Color(1, 0, 0, 1);
        source->SetPixels(colors);
        const System::ArrayOf<uint8_t> file = source->EncodeToPNG();
        return {file.begin(), file.end()};
    }
    // Plays a whole download in one go: the bytes, the notice that they arrived, then the finish.
    // A WWW must have been created first.
    void Deliver(std::vector<uint8_t> bytes)
    {
        ASSERT_NE(gPictureConnection, nullptr);
        // Stored before the engine is told, because dataBytes and dataLength answer from here.
        gPictureConnection->data = std::move(bytes);
        const int size = int(gPictureConnection->data.size());
        RuvovWWWOnData(gPictureConnection->udata, size, unsigned(size));
        RuvovWWWOnFinished(gPictureConnection->udata);
    }

    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    // Declared last and so destroyed first, while the device is still there.
    Ref<S::WWW> www;
};
} // namespace

TEST_F(WWWTexture, BeforeTheDownloadIsDoneTexturesAreErrorImages)
{
    www = S::WWW::New(Str("http://pictures/a.png").Get());
    // Nothing has been delivered, so the loader is given no bytes and leaves its 8 x 8 error
    // image.
    Ref<S::Texture2D> first = www->texture();
    Ref<S::Texture2D> second = www->texture();
    EXPECT_NE(first.Get(), second.Get());  // a new texture on every call
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first->height(), 8);

    Ref<S::Texture2D> kept = S::Texture2D::New(16, 16);
    // Returns early for an unfinished request, so the 16 x 16 texture is left as it was.
    www->LoadImageIntoTexture(kept);
    EXPECT_EQ(kept->width(), 16);
}

TEST_F(WWWTexture, TheDownloadedPictureBecomesTheTexture)
{
    const std::vector<uint8_t> picture = Picture();
    www = S::WWW::New(Str("http://pictures/a.png").Get());
    Deliver(picture);
    ASSERT_TRUE(www->isDone());

    Ref<S::Texture2D> texture = www->GetTexture(false);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // Reads back with the bottom row first: index 0 is in the green row and index 7 ends the red
    // one.
    EXPECT_EQ(texture->GetPixels()[0].g, 1.0f);  // bottom row green
    EXPECT_EQ(texture->GetPixels()[7].r, 1.0f);  // top row red
    // The same finished request can be decoded again, this time into a texture that scripts cannot
    // read.
    EXPECT_FALSE(ScriptingObjectToTexture2DChecked(www->GetTexture(true).Get()).IsReadable());

    Ref<S::Texture2D> target = S::Texture2D::New(16, 16, S::TextureFormat::RGBA32, false);
    www->LoadImageIntoTexture(target);
    // The texture takes the picture's size, 4 in place of 16, and keeps the readability it had
    // before.
    EXPECT_EQ(target->width(), 4);
    EXPECT_TRUE(ScriptingObjectToTexture2DChecked(target.Get()).IsReadable());
}
} // namespace RenderingTests
