// Video textures on a recording device with the synthetic camera: sizes and
// padding, the overflow refusals, device names, the capture's life, frames
// reaching the device and the CPU copy.
#include "Runtime/Video/Tests/VideoTestSupport.h"

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"

// One device for the whole test program, made on first use; VideoTest::SetUp empties its records,
// so counts start at zero in a test.
VideoRecordingDevice& VideoTestDevice()
{
    static VideoRecordingDevice device;
    return device;
}

namespace
{
int VideoLogMentions(const LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace

TEST_F(VideoTest, TextureAndPaddedSizesFollowTheDevicesNonPowerOfTwoSupport)
{
    struct Case
    {
        int npot;
        int width, height;
        int textureWidth, textureHeight, paddedWidth, paddedHeight;
        float uvX, uvY;
    };
    // With kNPOTNone, 640 x 480 rises to 1024 x 512 and pads to 641 x 481, which gives the scales
    // 640 / 1024 = 0.625 and 480 / 512 = 0.9375. An edge that is already a power of two, 512, gets
    // no border, while 200 in 256 pads to 201. With kNPOTRestricted the sizes stay as they are, as
    // with full support.
    const Case cases[] = {
        {kNPOTFull, 640, 480, 640, 480, 640, 480, 1.0f, 1.0f},
        {kNPOTRestricted, 640, 480, 640, 480, 640, 480, 1.0f, 1.0f},
        {kNPOTNone, 640, 480, 1024, 512, 641, 481, 0.625f, 0.9375f},
        {kNPOTNone, 3, 3, 4, 4, 4, 4, 0.75f, 0.75f},
        {kNPOTNone, 512, 200, 512, 256, 512, 201, 1.0f, 200.0f / 256.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " npot " << c.npot);
        GetGraphicsCaps().npotTextures = c.npot;
        // Each case makes a new texture on the shared device, so the upload of the case before has
        // to go before uploads are counted.
        VideoTestDevice().Clear();
        WebCamTexture* texture = MakeWebCam();
        texture->InitVideoMemory(c.width, c.height);
        EXPECT_EQ(texture->GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture->GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(texture->GetPaddedWidth(), c.paddedWidth);
        EXPECT_EQ(texture->GetPaddedHeight(), c.paddedHeight);
        EXPECT_FLOAT_EQ(texture->GetUVScaleX(), c.uvX);
        EXPECT_FLOAT_EQ(texture->GetUVScaleY(), c.uvY);
        // One upload of the whole texture in opaque black, in the buffer's format.
        ASSERT_EQ(VideoTestDevice().uploads.size(), 1u);
        const VideoUpload& upload = VideoTestDevice().uploads[0];
        EXPECT_EQ(upload.width, c.textureWidth);
        EXPECT_EQ(upload.height, c.textureHeight);
        EXPECT_EQ(upload.format, texture->GetBufferTextureFormat());
        EXPECT_EQ(upload.pixels.size(), std::size_t(c.textureWidth * c.textureHeight));
        EXPECT_EQ(upload.pixels.back(), 255u);
        ASSERT_NE(texture->GetImageBuffer(), nullptr);
        EXPECT_EQ(texture->GetImageBuffer()[c.paddedWidth * c.paddedHeight - 1], 255u);
        EXPECT_TRUE(texture->DidUpdateThisFrame());
    }
}

TEST_F(VideoTest, UploadRepeatsTheLastRowAndColumnIntoTheBorder)
{
    GetGraphicsCaps().npotTextures = kNPOTNone;
    WebCamTexture* texture = MakeWebCam();
    texture->InitVideoMemory(3, 3);
    std::uint32_t* buffer = texture->GetImageBuffer();
    ASSERT_NE(buffer, nullptr);
    // Pixel (x, y) holds 10 * y + x + 1, so (2, 2) is 23. Rows lie 4 apart, the padded width, and
    // column 3 and row 3 are left for the upload to fill.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            buffer[y * 4 + x] = std::uint32_t(10 * y + x + 1);
    VideoTestDevice().Clear();
    texture->UploadTextureData();
    ASSERT_EQ(VideoTestDevice().subUploads.size(), 1u);
    const VideoUpload& upload = VideoTestDevice().subUploads[0];
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.height, 4);
    EXPECT_EQ(upload.dataSize, 4 * 4 * 4);
    // Each row ends with its third value again, and the last row repeats the third row, so the
    // corner is 23.
    const std::vector<std::uint32_t> expected = {1,  2,  3,  3,  //
                                                 11, 12, 13, 13, //
                                                 21, 22, 23, 23, //
                                                 21, 22, 23, 23};
    EXPECT_EQ(upload.pixels, expected);

    // The picture without the border, at the video's size.
    std::vector<std::uint32_t> out(9, 0);
    // 12 bytes per row are 3 pixels of 4 bytes, against 16 in the source; a copy that ignored the
    // source's stride would bring in the border's 3 as the fourth value.
    ImageReference image(3, 3, 12, texture->GetBufferTextureFormat(), out.data());
    ASSERT_TRUE(texture->ExtractImage(image));
    EXPECT_EQ(out, (std::vector<std::uint32_t>{1, 2, 3, 11, 12, 13, 21, 22, 23}));
}

TEST_F(VideoTest, OverflowingSizesAreRefusedWithNoBufferAndNoTexture)
{
    struct Case
    {
        int width, height;
        const char* message;
    };
    // Full support from SetUp leaves these sizes without a border. A height of 2147483647 cannot
    // take the spare row; 70000 x 70001 is 4,900,070,000 and passes 32 bits; 40000 x 40001 is
    // 1,600,040,000, which fits 32 bits but passes the limit of 2^30 pixels.
    for (const Case c : {Case{16, 2147483647, "integer overflow in addition"},
                         Case{70000, 70000, "integer overflow in multiplication"},
                         Case{40000, 40000, "integer overflow in multiplication"}})
    {
        SCOPED_TRACE(c.message);
        VideoTestDevice().Clear();
        WebCamTexture* texture = MakeWebCam();
        LogCapture log;
        texture->InitVideoMemory(c.width, c.height);
        EXPECT_EQ(VideoLogMentions(log, c.message), 1);
        EXPECT_EQ(texture->GetImageBuffer(), nullptr);
        EXPECT_TRUE(VideoTestDevice().uploads.empty());
        EXPECT_FALSE(texture->ExtractImage(*std::make_unique<ImageReference>()));
    }
    // A 0 x 0 video makes no buffer worth the name and no not-a-number scale.
    WebCamTexture* empty = MakeWebCam();
    // Both edges stay 0 with full support, and the test in CreateGfxTextureAndUploadData gives 0
    // in place of 0 / 0.
    empty->InitVideoMemory(0, 0);
    EXPECT_EQ(empty->GetUVScaleX(), 0.0f);
    EXPECT_EQ(empty->GetUVScaleY(), 0.0f);
}

TEST_F(VideoTest, CamerasOfOneNameAreNumberedAndFoundByTheirListedName)
{
    // The second X is listed as "X 1", and the third is expected as "X 1 2", not "X 2". A listed
    // name thus depends on how many devices of that name come before it, and a lookup has to use
    // the listed form.
    SyntheticCamera::SetDevices({{"X", false}, {"X", true}, {"X", false}, {"Y", false}});
    const std::vector<WebCamDeviceEntry> devices = WebCamTexture::GetDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "X");
    EXPECT_EQ(devices[1].name, "X 1");
    EXPECT_TRUE(devices[1].frontFacing);
    EXPECT_EQ(devices[2].name, "X 1 2");
    EXPECT_EQ(WebCamTexture::FindDevice("X 1"), 1);
    EXPECT_EQ(WebCamTexture::FindDevice("Y"), 3);
    EXPECT_EQ(WebCamTexture::FindDevice(""), 0);
    LogCapture log;
    // An unknown name gives -1 and one log line; it does not fall back to another camera.
    EXPECT_EQ(WebCamTexture::FindDevice("Z"), -1);
    EXPECT_EQ(VideoLogMentions(log, "Cannot find webcam device Z."), 1);

    SyntheticCamera::SetDevices({});
    EXPECT_EQ(WebCamTexture::FindDevice(""), -1);
    EXPECT_EQ(VideoLogMentions(log, "No available webcams are found. Either there is no webcam connected, or they are "
                                    "all in use by other applications."),
              1);
}

TEST_F(VideoTest, PlayWithoutACameraReportsPlayingButNeverUpdates)
{
    WebCamTexture* texture = MakeWebCam();
    LogCapture log;
    // No devices have been set, so Play finds no camera and logs that. The playing flag is set all
    // the same, while IsCreated tells whether a capture exists.
    texture->Play();
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsCreated());
    for (int frame = 0; frame < 3; ++frame)
    {
        BaseVideoTexture::UpdateVideoTextures();
        EXPECT_FALSE(texture->DidUpdateThisFrame());
    }
    // A device the shell cannot open: no message, stopped capture, still playing.
    SyntheticCamera::SetDevices({{"Cam", false}});
    SyntheticCamera::SetOpenFails(true);
    WebCamTexture* failing = MakeWebCam();
    failing->Play();
    EXPECT_TRUE(failing->IsPlaying());
    EXPECT_FALSE(failing->IsCreated());
    EXPECT_EQ(VideoLogMentions(log, "webcam"), 1); // only the no-camera message of the first texture
}

TEST_F(VideoTest, FramesReachTheDeviceUnderTheTexturesIdOnlyInFramesTheyArrive)
{
    SyntheticCamera::SetDevices({{"Back", false}, {"Front", true}});
    WebCamTexture* texture = MakeWebCam();
    texture->m_DeviceName = "Front";
    texture->m_RequestedWidth = 320;
    texture->m_RequestedHeight = 240;
    // 29.97 reaches the shell as 29: the rate is cut to a whole number, not rounded to 30.
    texture->m_RequestedFPS = 29.97f;
    texture->Play();
    ASSERT_TRUE(texture->IsCreated());
    EXPECT_FALSE(texture->IsReadable());
    SyntheticCamera::Capture* capture = SyntheticCamera::GetOpenCapture();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->device, 1);
    EXPECT_EQ(capture->requestedWidth, 320);
    EXPECT_EQ(capture->framesPerSecond, 29);
    EXPECT_TRUE(capture->running);

    ASSERT_TRUE(SyntheticCamera::ProduceFrame(8, 6, 0));
    // The native handle is registered when the frame is delivered, before the walk below; at()
    // throws if there is none.
    EXPECT_EQ(VideoTestDevice().natives.at(texture->GetTextureID()), 1u);
    // Empties the log but keeps natives, so the SetTexture counted below comes from the walk.
    VideoTestDevice().log.Clear();
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    // The size comes from the frame, 8 x 6, and not from the 320 x 240 requested.
    EXPECT_EQ(texture->GetVideoWidth(), 8);
    EXPECT_EQ(texture->GetVideoHeight(), 6);
    EXPECT_EQ(texture->GetTextureWidth(), 8);
    EXPECT_EQ(VideoTestDevice().log.Count("SetTexture"), 1u);
    // The walk clears the flag first, and without a new frame nothing sets it again.
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()); // no new frame

    texture->Pause();
    EXPECT_FALSE(capture->running);
    EXPECT_FALSE(SyntheticCamera::ProduceFrame(8, 6, 1));
    texture->Play(); // resumes the same capture
    EXPECT_EQ(SyntheticCamera::GetOpenCapture(), capture);
    EXPECT_TRUE(capture->running);
    // Unlike Pause, Stop gives the capture up, so the capture pointer is not used after this.
    texture->Stop();
    EXPECT_EQ(SyntheticCamera::GetOpenCapture(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->IsPlaying());
}

TEST_F(VideoTest, TheImageBufferCopiesEachFrameOnceAndFollowsSizeChanges)
{
    SyntheticCamera::SetDevices({{"Cam", false}});
    WebCamTexture* texture = MakeWebCam();
    EXPECT_EQ(texture->GetBufferTextureFormat(), kTexFormatBGRA32);
    texture->Play();
    ASSERT_TRUE(SyntheticCamera::ProduceFrame(4, 2, 0));
    SyntheticCamera::Capture* capture = SyntheticCamera::GetOpenCapture();
    std::uint32_t* first = texture->GetImageBuffer();
    ASSERT_NE(first, nullptr);
    // GetImageBuffer reads from the camera only when a frame has arrived since the last read, so a
    // second call returns the same copy and reads stays 1.
    EXPECT_EQ(texture->GetImageBuffer(), first);
    EXPECT_EQ(capture->reads, 1);
    // Index 7 is pixel (3, 1), the last of 4 x 2: rows here have the frame's own width, without a
    // border.
    EXPECT_EQ(first[4 * 1 + 3], SyntheticCamera::PatternPixel(0, 3, 1));

    ASSERT_TRUE(SyntheticCamera::ProduceFrame(4, 2, 1));
    EXPECT_EQ(texture->GetImageBuffer()[0], SyntheticCamera::PatternPixel(1, 0, 0));
    EXPECT_EQ(capture->reads, 2);

    ASSERT_TRUE(SyntheticCamera::ProduceFrame(8, 4, 2)); // a larger frame: a buffer of its size
    std::uint32_t* larger = texture->GetImageBuffer();
    EXPECT_EQ(texture->GetTextureWidth(), 8);
    EXPECT_EQ(larger[8 * 3 + 7], SyntheticCamera::PatternPixel(2, 7, 3));
    ASSERT_TRUE(SyntheticCamera::ProduceFrame(0, 0, 3)); // an empty frame copies nothing
    EXPECT_EQ(texture->GetImageBuffer(), larger);
    EXPECT_EQ(capture->reads, 3);
}

TEST_F(VideoTest, ReadableStateChangesAreRefusedWhilePlayingOrWithoutTheTextureCache)
{
    SyntheticCamera::SetDevices({{"Cam", false}});
    WebCamTexture* texture = MakeWebCam();
    EXPECT_TRUE(texture->CanSetReadable(true));
    EXPECT_TRUE(texture->CanSetReadable(false)); // the cache is there
    CameraCaptureFunctions noCache = GetCameraCaptureFunctions();
    noCache.isTextureCacheSupported = [] { return false; };
    SetCameraCaptureFunctions(noCache);
    LogCapture log;
    EXPECT_FALSE(texture->CanSetReadable(false));
    EXPECT_EQ(VideoLogMentions(log, "Can't change readable state because CVOpenGLESTextureCache is not supported."), 1);
    texture->Play();
    // While playing, even the change to readable that was allowed above is refused.
    EXPECT_FALSE(texture->CanSetReadable(true));
    EXPECT_EQ(VideoLogMentions(log, "Can't change readable state while already playing."), 1);
}

TEST_F(VideoTest, DestroyingATextureWithAnOpenCaptureStopsItAndLeavesTheList)
{
    SyntheticCamera::SetDevices({{"Cam", false}});
    WebCamTexture* texture = MakeWebCam();
    texture->Play();
    ASSERT_NE(SyntheticCamera::GetOpenCapture(), nullptr);
    // Taken now, since the texture can no longer be asked once it is destroyed.
    const TextureID id = texture->GetTextureID();
    const std::size_t listed = BaseVideoTexture::GetVideoTextures().size();
    DestroySingleObject(texture);
    EXPECT_EQ(SyntheticCamera::GetOpenCapture(), nullptr);
    EXPECT_EQ(BaseVideoTexture::GetVideoTextures().size(), listed - 1);
    EXPECT_EQ(VideoTestDevice().log.Count("DeleteTexture " + std::to_string(id)), 1u);
    EXPECT_FALSE(SyntheticCamera::ProduceFrame(4, 4, 0)); // no callback into a freed record
}
