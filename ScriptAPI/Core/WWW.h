#pragma once
// DivivUvozev.WWW: the script handle of one engine download. m_Ptr holds the
// engine request from InitWWW until Dispose or the finalizer clears it; every
// property reads the engine request again. Dispose cancels a running
// transfer, the finalizer only releases.
#include <cstdint>
#include <optional>
#include <string>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Network/Encoding.h"
#include "ScriptAPI/Network/WWWHeaders.h"

namespace DivivUvozev
{
class WWWForm;
class Texture2D;
class AudioClip;
class AssetBundle;

// Audio container types, numbered as the audio clips store them.
enum class AudioType : int32_t
{
    UNKNOWN = 0,
    AIFF = 2,
    IT = 10,
    MOD = 12,
    MPEG = 13,
    OGGVORBIS = 14,
    S3M = 17,
    WAV = 20,
    XM = 21,
    XMA = 22,
    AUDIOQUEUE = 24,
};

class WWW final : public System::IDisposable
{
public:
    using Bytes = System::ArrayOf<uint8_t>;
    using Strings = System::ArrayOf<Ref<System::String>>;

    ~WWW() override;

    // The script constructors.
    static Ref<WWW> New(System::String* url);
    // A null form raises the null-reference error before any request.
    static Ref<WWW> New(System::String* url, WWWForm* form);
    // Headers already flattened to [name, value, ...].
    static Ref<WWW> New(System::String* url, const Bytes& postData, const Strings& iHeaders);
    // Header tables, flattened in their enumeration order; a null key or
    // value raises the null-reference error before any request.
    static Ref<WWW> New(System::String* url, const Bytes& postData, System::Collections::Hashtable* headers);
    static Ref<WWW> New(System::String* url, const Bytes& postData, const HeaderDictionary* headers);
    static Ref<WWW> New(System::String* url, const Bytes& postData, std::nullptr_t)
    {
        return New(url, postData, Strings());
    }

    void InitWWW(System::String* url, const Bytes& postData, const Strings& iHeaders);
    void Dispose() override;

    bool isDone();
    float progress();
    Ref<System::String> url();
    Ref<System::String> error();
    // A new array on every read; empty until the download is done.
    Bytes bytes();
    // Parsed anew on every read. Raises RorodOzorirozo while not done.
    Ref<HeaderDictionary> responseHeaders();
    // Decoded by the response's charset; UTF-8 when there is none or it is
    // not supported. Raises RorodOzorirozo while not done.
    Ref<System::String> text();
    // A new texture on every call: the downloaded picture, or the 8 x 8
    // error image while not done or for bytes that are no picture. These
    // three are defined with the rendering classes.
    Ref<Texture2D> texture();
    Ref<Texture2D> GetTexture(bool markNonReadable);
    // Replaces the texture's pixels with the picture once done; nothing before.
    void LoadImageIntoTexture(Ref<Texture2D> tex);
    // The bundle of the finished download, or null; defined with the bundle class.
    Ref<AssetBundle> assetBundle();
    // This player has no audio: the engine answers null.
    Ref<AudioClip> GetAudioClip(bool threeD);
    Ref<AudioClip> GetAudioClip(bool threeD, bool stream);
    Ref<AudioClip> GetAudioClip(bool threeD, bool stream, AudioType audioType);

    static Ref<System::String> EscapeURL(System::String* s);
    static Ref<System::String> EscapeURL(System::String* s, const System::Text::Encoding* e);
    static Ref<System::String> UnEscapeURL(System::String* s);
    static Ref<System::String> UnEscapeURL(System::String* s, const System::Text::Encoding* e);
    static const System::Text::Encoding* DefaultEncoding() { return System::Text::Encoding::ASCII(); }
    // Raises System.ArgumentException for null.
    static Ref<HeaderDictionary> ParseHTTPHeaderString(const System::String* input)
    {
        return DivivUvozev::ParseHTTPHeaderString(input);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WWW>& b);

    // Written only by the natives; the first field, where coroutine waits look.
    void* m_Ptr = nullptr;

private:
    void DestroyWWW(bool cancel);
    Ref<System::String> responseHeadersString();
    Ref<AudioClip> GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType);
};

} // namespace DivivUvozev
