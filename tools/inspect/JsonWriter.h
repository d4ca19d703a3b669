#pragma once
// The pieces every JSON text of mnf-inspect is written with: a buffer that
// hands the text to a sink a block at a time, and the structure of objects,
// arrays, keys and scalars with optional indentation.
#include "core/JsonText.h"
#include "inspect/ManifoldJson.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace qv::json {

// Collects the text in a fixed block and hands each full block to the sink:
// the output costs one block of memory whatever the size of the design.
class TJsonBuffer {
public:
    explicit TJsonBuffer(TJsonSink& sink) : fSink(sink), fBlock(new char[kSize]), fPos(fBlock.get()) {}

    void Put(char c)
    {
        if (fPos == End()) Flush();
        *fPos++ = c;
    }
    void Put(std::string_view s)
    {
        if (s.size() > size_t(End() - fPos)) {
            Flush();
            if (s.size() > kSize) {
                fSink.Write(s);
                return;
            }
        }
        // An empty view may point nowhere, and memcpy must not see that.
        if (!s.empty()) std::memcpy(fPos, s.data(), s.size());
        fPos += s.size();
    }
    // Room for n bytes written straight into the block; n at most kSize.
    char* Reserve(size_t n)
    {
        if (n > size_t(End() - fPos)) Flush();
        return fPos;
    }
    void Commit(char* end) { fPos = end; }
    void Flush()
    {
        if (fPos != fBlock.get()) fSink.Write(std::string_view(fBlock.get(), size_t(fPos - fBlock.get())));
        fPos = fBlock.get();
    }

private:
    static constexpr size_t kSize = 64 * 1024;
    char* End() const { return fBlock.get() + kSize; }

    TJsonSink& fSink;
    std::unique_ptr<char[]> fBlock;
    char* fPos;
};

inline bool IsPlain(std::string_view s) { return PlainJsonRunEnd(s, 0) == s.size(); }

// Objects, arrays, keys and scalars; a new object or array knows whether it
// has an item yet, for the commas.
class TJsonStructure {
public:
    TJsonStructure(TJsonSink& sink, bool pretty) : Out(sink), fPretty(pretty) {}
    TJsonBuffer Out;

    void Key(std::string_view k)
    {
        Item();
        // Field and member names are identifiers and need no escaping: they
        // go out in one piece with their quotes and colon.
        if (k.size() <= kKeyRoom && IsPlain(k)) {
            PutQuoted(k, fPretty ? std::string_view(": ") : std::string_view(":"));
            return;
        }
        String(k);
        Out.Put(fPretty ? std::string_view(": ") : std::string_view(":"));
    }
    // The key of a record's field. Its name is a literal of the record's
    // Fields list, one of the same few hundred for every record of a design:
    // each is measured and checked once, then found again by its address.
    void FieldKey(const char* name)
    {
        const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(name)) * 0x9E3779B97F4A7C15ull;
        TName& known = fNames[mixed >> (64 - kNameBits)];
        if (known.Name != name) {
            const std::string_view k(name);
            known = {name, k.size(), k.size() <= kKeyRoom && IsPlain(k)};
        }
        if (!known.Plain) {
            Key(std::string_view(name, known.Size));
            return;
        }
        Item();
        PutQuoted(std::string_view(name, known.Size), fPretty ? std::string_view(": ") : std::string_view(":"));
    }
    void BeginObject()
    {
        Out.Put('{');
        fFirst.push_back(true);
    }
    void EndObject() { Close('}'); }
    void BeginArray()
    {
        Out.Put('[');
        fFirst.push_back(true);
    }
    void EndArray() { Close(']'); }
    void Item()
    {
        if (fFirst.empty()) return;
        if (!fFirst.back()) Out.Put(',');
        fFirst.back() = false;
        Indent();
    }

    static constexpr size_t kKeyRoom = 256;

    // Room for any number to_chars writes: 17 digits, sign, point, exponent.
    static constexpr size_t kNumberRoom = 32;

    void Null() { Out.Put("null"); }
    void Bool(bool b) { Out.Put(b ? "true" : "false"); }
    void Integer(int64_t i)
    {
        char* p = Out.Reserve(kNumberRoom);
        Out.Commit(std::to_chars(p, p + kNumberRoom, i).ptr);
    }
    void Double(double d)
    {
        if (std::isnan(d)) {
            Out.Put("\"NaN\"");
            return;
        }
        if (std::isinf(d)) {
            Out.Put(d > 0 ? "\"Infinity\"" : "\"-Infinity\"");
            return;
        }
        // 17 significant digits read back bit-identical; to_chars ignores the
        // locale's decimal separator.
        char* p = Out.Reserve(kNumberRoom);
        char* end = ExactDecimal(p, d);
        Out.Commit(end ? end : std::to_chars(p, p + kNumberRoom, d, std::chars_format::general, 17).ptr);
    }

    // The text to_chars gives d with 17 significant digits, written without
    // it where d has few enough decimals to need no rounding: a whole number
    // below 10^15, or a multiple of 1/1024 below 10^6 (12.5, 0.25: most
    // diameters, depths and positions of a metric design). Those hold at
    // most 16 significant digits, all exact, so the general format writes
    // them in full without an exponent and without trailing zeros. Null,
    // and nothing written, for any other value.
    static char* ExactDecimal(char* p, double d)
    {
        const double a = std::fabs(d);
        if (!(a < 1e15)) return nullptr;
        const double whole = std::trunc(a);
        uint32_t fraction = 0; // in 1/1024
        if (a != whole) {
            const double scaled = (a - whole) * 1024.0; // exact: a power of two
            if (a >= 1e6 || scaled != std::trunc(scaled)) return nullptr;
            fraction = static_cast<uint32_t>(scaled);
        }
        if (std::signbit(d)) *p++ = '-';
        p = std::to_chars(p, p + 16, static_cast<uint64_t>(whole)).ptr;
        if (fraction != 0) {
            // fraction / 1024 = fraction * 5^10 / 10^10: ten digits, exact.
            uint64_t digits = uint64_t(fraction) * 9765625u;
            int count = 10;
            while (digits % 10 == 0) {
                digits /= 10;
                --count;
            }
            *p++ = '.';
            for (int k = count - 1; k >= 0; --k) {
                p[k] = char('0' + digits % 10);
                digits /= 10;
            }
            p += count;
        }
        return p;
    }

    void String(std::string_view s)
    {
        // A plain text, the common case, goes out in one piece with its
        // quotes.
        if (s.size() <= kKeyRoom && IsPlain(s)) {
            PutQuoted(s, "");
            return;
        }
        WriteJsonString(s, [this](std::string_view piece) { Out.Put(piece); });
    }

private:
    // A plain text of at most kKeyRoom bytes in quotes, then Tail (at most a
    // few bytes), in one piece.
    void PutQuoted(std::string_view s, std::string_view Tail)
    {
        char* p = Out.Reserve(s.size() + 2 + Tail.size());
        *p++ = '"';
        if (!s.empty()) std::memcpy(p, s.data(), s.size()); // an empty view may point nowhere
        p += s.size();
        *p++ = '"';
        std::memcpy(p, Tail.data(), Tail.size());
        Out.Commit(p + Tail.size());
    }
    void Close(char c)
    {
        const bool empty = fFirst.back();
        fFirst.pop_back();
        if (!empty) Indent();
        Out.Put(c);
    }
    void Indent()
    {
        if (!fPretty) return;
        const size_t n = 1 + fFirst.size() * 2;
        char* p = Out.Reserve(n);
        *p = '\n';
        std::memset(p + 1, ' ', n - 1);
        Out.Commit(p + n);
    }
    bool fPretty;
    std::vector<char> fFirst; // per open object or array: no item written yet
    struct TName {
        const char* Name = nullptr;
        size_t Size = 0;
        bool Plain = false;
    };
    static constexpr int kNameBits = 10;
    std::unique_ptr<TName[]> fNames{new TName[size_t(1) << kNameBits]};
};

} // namespace qv::json
