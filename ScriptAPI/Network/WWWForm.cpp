#include "ScriptAPI/Network/WWWForm.h"
#include <cstring>
#include <span>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/ByteStream.h"
#include "ScriptAPI/Network/WWWTranscoder.h"
#include "ScriptAPI/Math/Random.h"

namespace DivivUvozev
{
namespace
{
using System::Text::Encoding;

constexpr std::size_t kBoundaryLength = 40;
constexpr std::size_t kInitialBodyCapacity = 1024;

bool IsPNG(const WWWForm::Bytes& contents)
{
    static const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (contents.Length() < 9)
        return false;
    return std::equal(kSignature, kSignature + 8, contents.begin());
}

Ref<System::String> Concat(std::string_view a, const System::String* b, std::string_view c)
{
    return System::String::New(std::string(a) + ScriptRuntime::ToUTF8(b) + std::string(c));
}

// A name or file name in a multipart header: itself when seven-bit clean and
// free of "=?", else an encoded word in UTF-8.
Ref<System::String> HeaderForm(System::String* s)
{
    const Encoding* utf8 = Encoding::UTF8();
    if (WWWTranscoder::SevenBitClean(s, utf8) && s->View().find(u"=?") == std::u16string_view::npos)
        return Ref<System::String>(s);
    Ref<System::String> q = WWWTranscoder::QPEncode(s, utf8);
    return Concat("=?" + std::string(utf8->WebName()) + "?Q?", q.Get(), "?=");
}

struct FixedTexts
{
    WWWForm::Bytes ampersand, equals, dashes, crlf, contentType, disposition, quote, fileName;
};

FixedTexts MakeFixedTexts()
{
    auto ascii = [](const char* text) { return Encoding::ASCII()->GetBytes(System::String::New(text).Get()); };
    return {ascii("&"), ascii("="), ascii("--"), ascii("\r\n"), ascii("Content-Type: "),
            ascii("Content-disposition: form-data; name=\""), ascii("\""), ascii("; filename=\"")};
}
} // namespace

void WWWForm::Construct()
{
    m_Boundary = Bytes::New(kBoundaryLength);
    for (uint8_t& b : m_Boundary)
    {
        int n = Random::RandomRangeInt(48, 110);
        if (n >= 58)
            n += 7;
        if (n >= 91)
            n += 6;
        b = static_cast<uint8_t>(n);
    }
}

void WWWForm::AddField(System::String* fieldName, System::String* value)
{
    AddField(fieldName, value, Encoding::UTF8());
}

void WWWForm::AddField(System::String* fieldName, System::String* value, const Encoding* e)
{
    if (!e)
        ScriptRuntime::ThrowNullReference();
    Bytes bytes = e->GetBytes(value);  // raises before anything is recorded
    Ref<System::String> type = System::String::New("text/plain; charset=\"" + std::string(e->WebName()) + "\"");
    m_FieldNames.emplace_back(fieldName);
    m_FileNames.emplace_back();
    m_FormData.push_back(bytes);
    m_Types.push_back(type);
}

void WWWForm::AddBinaryData(System::String* fieldName, const Bytes& contents, System::String* fileName)
{
    AddBinaryData(fieldName, contents, fileName, nullptr);
}

void WWWForm::AddBinaryData(System::String* fieldName, const Bytes& contents, System::String* fileName,
                            System::String* mimeType)
{
    m_ContainsFiles = true;
    if (contents.IsNull())
        ScriptRuntime::ThrowNullReference();
    const bool png = IsPNG(contents);
    Ref<System::String> file = fileName ? Ref<System::String>(fileName) : Concat("", fieldName, png ? ".png" : ".dat");
    Ref<System::String> type = mimeType ? Ref<System::String>(mimeType)
                                        : System::String::New(png ? "image/png" : "application/octet-stream");
    m_FieldNames.emplace_back(fieldName);
    m_FileNames.push_back(file);
    m_FormData.push_back(contents);
    m_Types.push_back(type);
}

Ref<System::String> WWWForm::contentType() const
{
    if (!m_ContainsFiles)
        return System::String::New("application/x-www-form-urlencoded");
    Ref<System::String> boundary = Encoding::UTF8()->GetString(m_Boundary);
    return Concat("multipart/form-data; boundary=\"", boundary.Get(), "\"");
}

WWWForm::Bytes WWWForm::data() const
{
    return m_ContainsFiles ? MultipartBody() : UrlEncodedBody();
}

WWWForm::Bytes WWWForm::UrlEncodedBody() const
{
    const FixedTexts texts = MakeFixedTexts();
    System::IO::ByteStream body(kInitialBodyCapacity);
    for (std::size_t i = 0; i < m_FormData.size(); ++i)
    {
        Bytes name = WWWTranscoder::URLEncode(Encoding::UTF8()->GetBytes(m_FieldNames[i].Get()));
        Bytes value = WWWTranscoder::URLEncode(m_FormData[i]);
        if (i > 0)
            body.Write(texts.ampersand);
        body.Write(name);
        body.Write(texts.equals);
        body.Write(value);
    }
    return body.ToArray();
}

// The body is gathered as a list of pieces first, so that the one script
// array it ends in is allocated at its final size and each byte is copied once.
WWWForm::Bytes WWWForm::MultipartBody() const
{
    const FixedTexts texts = MakeFixedTexts();
    const Encoding* utf8 = Encoding::UTF8();
    std::vector<Bytes> encoded;  // keeps the encoded header texts alive
    encoded.reserve(m_FormData.size() * 3);
    std::vector<std::span<const uint8_t>> pieces;
    auto add = [&pieces](const Bytes& bytes) { pieces.emplace_back(bytes.begin(), bytes.end()); };
    auto addEncoded = [&](Bytes bytes) {
        encoded.push_back(std::move(bytes));
        add(encoded.back());
    };
    for (std::size_t i = 0; i < m_FormData.size(); ++i)
    {
        add(texts.crlf);
        add(texts.dashes);
        add(m_Boundary);
        add(texts.crlf);
        add(texts.contentType);
        addEncoded(utf8->GetBytes(m_Types[i].Get()));
        add(texts.crlf);
        add(texts.disposition);
        addEncoded(utf8->GetBytes(HeaderForm(m_FieldNames[i].Get()).Get()));
        add(texts.quote);
        if (m_FileNames[i])
        {
            add(texts.fileName);
            addEncoded(utf8->GetBytes(HeaderForm(m_FileNames[i].Get()).Get()));
            add(texts.quote);
        }
        add(texts.crlf);
        add(texts.crlf);
        add(m_FormData[i]);
    }
    for (const Bytes* closing : {&texts.crlf, &texts.dashes, &m_Boundary, &texts.dashes, &texts.crlf})
        add(*closing);

    std::size_t length = 0;
    for (std::span<const uint8_t> piece : pieces)
        length += piece.size();
    Bytes body = Bytes::New(length);
    uint8_t* out = body.begin();
    for (std::span<const uint8_t> piece : pieces)
    {
        if (!piece.empty())
            std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    }
    return body;
}

void WWWForm::DescribeScriptClass(ScriptRuntime::ClassBuilder<WWWForm>& b)
{
    b.Name("DivivUvozev", "WWWForm").Constructor<&WWWForm::Construct>();
}
} // namespace DivivUvozev
