#pragma once
// A text as a JSON string, quotes included, handed to Put in pieces
// (Put(std::string_view)). Runs of printable ASCII go out in one piece;
// bytes that are no UTF-8 become U+FFFD, so the output stays valid JSON
// whatever the text holds (a file name from the system may not be UTF-8).
#include "core/Encoding.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv {

// A byte a JSON string holds as it is: printable ASCII but the quote and
// the backslash.
constexpr bool IsPlainJsonByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Eight bytes read as one little-endian word: the top bit of each byte set
// when the byte is no ASCII, below 0x20, a quote or a backslash. A borrow
// only runs towards later bytes, so the first byte flagged is the first
// such byte.
constexpr uint64_t NonPlainJsonBytes(uint64_t w)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
    return (w | ((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & highs;
}

// The end of the run of plain bytes in s that starts at From: the index of
// the first byte that needs escaping or decoding, or s.size(). Eight bytes
// at a time: a design's texts are nearly all plain.
inline size_t PlainJsonRunEnd(std::string_view s, size_t From)
{
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = From;
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t w;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            if (const uint64_t flagged = NonPlainJsonBytes(w)) return i + size_t(std::countr_zero(flagged)) / 8;
        }
        // The last few bytes as the last eight, whose first ones the loop
        // found plain already.
        if (i < n && n >= From + 8) {
            std::memcpy(&w, p + n - 8, 8);
            const uint64_t flagged = NonPlainJsonBytes(w);
            return flagged ? n - 8 + size_t(std::countr_zero(flagged)) / 8 : n;
        }
    }
    while (i < n && IsPlainJsonByte(static_cast<unsigned char>(p[i]))) ++i;
    return i;
}

template <class PutFn> void WriteJsonString(std::string_view s, PutFn&& Put)
{
    Put("\"");
    for (size_t i = 0; i < s.size();) {
        const size_t run = PlainJsonRunEnd(s, i);
        if (run > i) {
            Put(s.substr(i, run - i));
            i = run;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            char32_t cp;
            const size_t n = DecodeUtf8(s, i, cp);
            if (n == 0) {
                Put("\xEF\xBF\xBD");
                ++i;
            } else {
                Put(s.substr(i, n));
                i += n;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"': Put("\\\""); break;
        case '\\': Put("\\\\"); break;
        case '\n': Put("\\n"); break;
        case '\r': Put("\\r"); break;
        case '\t': Put("\\t"); break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                const char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                Put(std::string_view(esc, sizeof esc));
            } else {
                Put(std::string_view(s.data() + i - 1, 1));
            }
        }
    }
    Put("\"");
}

} // namespace qv
