/*
 * Converts text between UTF-16, UTF-8 and a single-byte code page, and appends UTF-8 text to a
 * string as a JSON string. In that code page, bytes 0x80..0x9F map through kHigh and every other
 * byte is its own code point. AppendUtf8 is the shared writer: Utf16ToUtf8 and AnsiToUtf8 turn
 * their input into code points and hand each one to it. Utf8ToAnsi goes the other way, encoding
 * each decoded code point through EncodeCodePoint. DecodeUtf8 is the strict decoder that
 * WriteJsonString relies on to tell valid sequences from bytes it must replace.
 */
#include "core/Encoding.h"
#include "core/JsonText.h"

#include <cstdint>
#include <cstdio>

namespace qv {
namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int EncodeCodePoint(char32_t c)
{
    // Bytes below 0x80 and from 0xA0 to 0xFF stand for the code point of the same value, so U+00E9
    // gives the byte 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // The rest is a linear search of the 32 table entries, and the index found plus 0x80 is the
    // byte.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    // There is no byte for this code point; Utf8ToAnsi writes '?' in its place.
    return -1;
}

} // namespace

// The byte count goes by range. For U+00E9, which is below 0x800, that gives 0xC0|(0xE9>>6) = 0xC3
// and then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        // A high surrogate followed by a low one forms one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone surrogate of either half becomes U+FFFD.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string AnsiToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Most text is plain ASCII: copy such runs whole.
    size_t i = 0;
    while (i < bytes.size()) {
        size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size()) break;
        const unsigned char b = static_cast<unsigned char>(bytes[run]);
        i = run + 1;
        // Bytes 0x80..0x9F index kHigh at b - 0x80, while 0xA0..0xFF are their own code points and
        // take two UTF-8 bytes.
        if (b < 0xA0) AppendUtf8(out, kHigh[b - 0x80]);
        else AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        size_t n = 0;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            n = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            n = 4;
        }
        // An invalid lead byte leaves n at 0, and a sequence cut off by the end fails here too.
        bool ok = n > 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) {
            const unsigned char cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // A byte that does not decode is copied unchanged and the scan moves on by one byte.
        if (!ok) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const int e = EncodeCodePoint(c);
        out += e < 0 ? '?' : static_cast<char>(e);
        i += n;
    }
    return out;
}

// Returns the sequence length, from 1 to 4, with the code point in cp, or 0 if the bytes are
// invalid; i must be below s.size(). Overlong forms are rejected, so C0 80 decodes to 0 (below min
// 0x80) and returns 0. Values above 0x10FFFF and surrogates also return 0.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t c, min;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        c = b & 0x07;
        min = 0x10000;
    } else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) return 0;
        c = (c << 6) | (cb & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    cp = c;
    return n;
}

void AppendJsonString(std::string& Out, std::string_view s)
{
    WriteJsonString(s, [&Out](std::string_view piece) { Out.append(piece); });
}

} // namespace qv
