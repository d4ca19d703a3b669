/*
 * Reads and writes the field stream of Quorvane files through one buffer. A read stream fills
 * fBuffer from a file descriptor or reads straight from bytes in memory, keeping the next byte in
 * fPos and the valid bytes in fLen. A write stream collects bytes in the same buffer until Flush
 * writes them out. Every read first checks through Have or HaveSlow that enough bytes are there,
 * and a cut-off field goes through EndOfData, which sets fHitEnd and discards the rest. Fill moves
 * unread bytes to the start of the buffer, so TFieldCursor must reload its pointers after any call
 * that can fill.
 */
#include "stream/QuorvaneFiles.h"

#include "core/Encoding.h"
#include "core/Tolerance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv {
namespace {

// Large enough for a field header and the longest payload (65535 bytes), so
// that whether a field is whole can be told from the buffer.
constexpr size_t kBufferSize = 128 * 1024;

std::string ErrnoText(const std::string& what, const std::string& file)
{
    return what + " \"" + file + "\": " + std::strerror(errno);
}

} // namespace

TQuorvaneFile::TQuorvaneFile(const std::string& FileName, uint8_t FMode, bool ViewerFile)
    : FFileName(FileName), FFileMode(FMode), FViewerFile(ViewerFile)
{
    // Any other mode leaves f at -1, so the stream stays closed and FFileError stays true.
    if (FMode == ModeRead) f = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    else if (FMode == ModeWrite) f = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f >= 0) {
        FFileOpen = true;
        FFileError = false;
        // Only an opened file gets a buffer; after a failed open fLen stays 0.
        fBuffer.resize(kBufferSize);
        fIn = fBuffer.data();
    }
}

// FFileMode keeps its default, ModeRead, and there is no buffer: fAtFileEnd is set so Fill never
// runs and fLen covers the whole data.
TQuorvaneFile::TQuorvaneFile(std::string_view Bytes, bool ViewerFile)
    : FFileOpen(true), FViewerFile(ViewerFile), FFileError(false), fIn(Bytes.data()), fLen(Bytes.size()),
      fAtFileEnd(true), fMemory(true)
{
}

std::unique_ptr<TQuorvaneFile> TQuorvaneFile::FromMemory(std::string bytes, bool ViewerFile)
{
    std::unique_ptr<TQuorvaneFile> s(new TQuorvaneFile());
    s->FViewerFile = ViewerFile;
    s->FFileOpen = true;
    s->FFileError = false;
    s->fMemory = true;
    // The bytes are copied into fBuffer, so this stream owns them, unlike one made by the
    // string_view constructor.
    s->fBuffer.assign(bytes.begin(), bytes.end());
    s->fIn = s->fBuffer.data();
    s->fLen = s->fBuffer.size();
    s->fAtFileEnd = true;
    return s;
}

TQuorvaneFile::~TQuorvaneFile()
{
    // Memory streams have no descriptor, so only open write files flush here.
    if (FFileOpen && FFileMode == ModeWrite && !fMemory) {
        try {
            Flush();
        } catch (const EInOutError&) {
            // A destructor cannot report; callers that care call Flush first.
        }
    }
    if (f >= 0) ::close(f);
}

bool TQuorvaneFile::Fill()
{
    if (fAtFileEnd || !FFileOpen || FFileMode != ModeRead) return false;
    // Keep the unread tail, then top the buffer up.
    if (fPos > 0) {
        // Example: with fPos 100,000 and fLen 131,072, the 31,072 unread bytes move to the front
        // and up to 100,000 more are read after them, which moves the data under any pointer into
        // fBuffer.
        std::memmove(fBuffer.data(), fBuffer.data() + fPos, fLen - fPos);
        fLen -= fPos;
        fPos = 0;
    }
    // Reads until the buffer is full or read returns 0; a short read alone does not mean the end.
    while (fLen < fBuffer.size()) {
        const ssize_t n = ::read(f, fBuffer.data() + fLen, fBuffer.size() - fLen);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(ErrnoText("Read error on", FFileName));
        }
        if (n == 0) {
            fAtFileEnd = true;
            break;
        }
        fLen += static_cast<size_t>(n);
    }
    return true;
}

bool TQuorvaneFile::HaveSlow(size_t Size)
{
    // One Fill is enough for any field, since the buffer holds a header plus the largest payload.
    if (fLen - fPos < Size && !fAtFileEnd && FFileOpen && FFileMode == ModeRead) Fill();
    return fLen - fPos >= Size;
}

void TQuorvaneFile::EndOfData()
{
    fPos = fLen;
    fAtFileEnd = true; // nothing after a cut-off field is read
    fHitEnd = true;
}

size_t TQuorvaneFile::Read(void* dest, size_t size)
{
    if (!FFileOpen || FFileMode != ModeRead) return 0;
    HaveSlow(size);
    size_t n = std::min(size, fLen - fPos);
    if (n > 0) {
        std::memcpy(dest, fIn + fPos, n);
        fPos += n;
    }
    // The bytes that were there are still delivered before the end is marked.
    if (n < size) fHitEnd = true;
    return n;
}

bool TQuorvaneFile::Eof()
{
    if (!FFileOpen || FFileMode != ModeRead) return true;
    return !HaveSlow(1);
}

int32_t TQuorvaneFile::ReadFileVersion()
{
    if (!FFileOpen) return -1;
    char h[HeaderSize] = {};
    Read(h, sizeof h);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The writer's "Quorvane7.00" puts digits at 8, 10 and 11, giving 700. A file shorter than the
    // header leaves h zero-filled and returns 0, and a closed one returns -1.
    if (!digit(h[8]) || !digit(h[10]) || !digit(h[11])) return 0;
    return (h[8] - '0') * 100 + (h[10] - '0') * 10 + (h[11] - '0');
}

void TQuorvaneFile::ReadVarInfoSlow(TVarInfo& V)
{
    // Cleared first, so every failure hands the caller a header of tag 0.
    V = TVarInfo{};
    if (!FFileOpen || FFileMode != ModeRead) return;
    if (!HaveSlow(6)) {
        EndOfData();
        return;
    }
    // The header is copied out by value before the next HaveSlow, which may call Fill and move the
    // bytes; Fill resets fPos to the header's new place, so adding 6 afterwards is still right.
    const TVarInfo header = HeaderAt(fIn + fPos, FViewerFile);
    if (!HaveSlow(6 + size_t(header.VarLength))) {
        // The payload is cut off: the field is not delivered at all.
        EndOfData();
        return;
    }
    V = header;
    fPos += 6;
}

bool TQuorvaneFile::GetFixedSlow(void* Field, size_t Size)
{
    if (!FFileOpen || FFileMode != ModeRead) return false;
    if (!HaveSlow(Size)) {
        EndOfData();
        return false;
    }
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(Field, fIn + fPos, Size);
    } else {
        auto* out = static_cast<unsigned char*>(Field);
        // On a big-endian host the bytes are reversed so the little-endian file value lands right.
        for (size_t i = 0; i < Size; ++i) out[i] = static_cast<unsigned char>(fIn[fPos + Size - 1 - i]);
    }
    fPos += Size;
    return true;
}

bool TQuorvaneFile::GetString(std::string& Field, int32_t Len)
{
    if (!FFileOpen || FFileMode != ModeRead) return false;
    // A length of zero or less stores an empty text and counts as read whole.
    if (Len <= 0) {
        Field.clear();
        return true;
    }
    if (!Have(size_t(Len))) {
        EndOfData();
        return false;
    }
    const std::string_view raw(fIn + fPos, size_t(Len));
    fPos += size_t(Len);
    // ASCII is stored as it is; any other text is decoded from the file's code page.
    if (!StoreAscii(Field, raw)) Field = AnsiToUtf8(raw);
    return true;
}

bool TQuorvaneFile::GetString(TRareText& Field, int32_t Len)
{
    std::string text;
    if (!GetString(text, Len)) return false;
    Field = std::move(text);
    return true;
}

// Moves up to Len bytes forward, handing each run of buffered bytes to sink.
// Never allocates for a length the data cannot fill.
template <class Sink> void TQuorvaneFile::Consume(int32_t Len, Sink&& sink)
{
    // A write stream's buffer holds bytes on their way out, not input.
    if (Len <= 0 || !FFileOpen || FFileMode != ModeRead) return;
    size_t remaining = static_cast<size_t>(Len);
    while (remaining > 0) {
        // With the buffer empty, the loop stops and marks the end when the file has ended or Fill
        // brought nothing more.
        if (fPos >= fLen && (fAtFileEnd || !Fill() || fPos >= fLen)) {
            fHitEnd = true;
            return;
        }
        // The data is handed over in pieces, so a Len larger than the buffer is read across
        // several Fills.
        const size_t n = std::min(remaining, fLen - fPos);
        sink(fIn + fPos, n);
        fPos += n;
        remaining -= n;
    }
}

std::string TQuorvaneFile::ReadAnsiString(int32_t Len)
{
    std::string s;
    Consume(Len, [&](const char* p, size_t n) { s.append(p, n); });
    return s;
}

std::string TQuorvaneFile::ReadString(int32_t Len)
{
    // The common case, the whole text in the data: decoded in one step.
    // (A closed or write stream holds no bytes to read: fLen is 0.)
    if (Len > 0 && fLen - fPos >= size_t(Len)) {
        std::string s;
        GetString(s, Len);
        return s;
    }
    // A text split over a refill, or cut off, is gathered raw and decoded once; a cut-off text
    // yields only the bytes that were there.
    return AnsiToUtf8(ReadAnsiString(Len));
}

void TQuorvaneFile::ReadUnknown(int32_t Len)
{
    Consume(Len, [](const char*, size_t) {});
}

void TQuorvaneFile::SkipRecord(uint16_t EndTag)
{
    TVarInfo v;
    for (;;) {
        ReadVarInfo(v);
        // Fields are skipped by their lengths, and the skip ends at the first field tagged EndTag
        // or at the end of the data.
        if (v.VarName == EndTag || HitEnd()) return;
        ReadUnknown(v.VarLength);
    }
}

// ---------------------------------------------------------------- writing

bool TQuorvaneFile::Write(const void* src, size_t size)
{
    if (!FFileOpen || FFileMode != ModeWrite) return false;
    const char* p = static_cast<const char*>(src);
    while (size > 0) {
        // A full buffer is written out before more bytes go in, so a write of any size passes
        // through the 128 KiB buffer.
        if (fOutLen == fBuffer.size()) Flush();
        const size_t n = std::min(size, fBuffer.size() - fOutLen);
        std::memcpy(fBuffer.data() + fOutLen, p, n);
        fOutLen += n;
        p += n;
        size -= n;
    }
    return true;
}

void TQuorvaneFile::Flush()
{
    if (!FFileOpen || FFileMode != ModeWrite) return;
    size_t done = 0;
    while (done < fOutLen) {
        // write may take fewer bytes than asked, and the loop continues from where it stopped.
        const ssize_t n = ::write(f, fBuffer.data() + done, fOutLen - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Cleared before throwing, so the destructor's Flush does not write the same bytes
            // again.
            fOutLen = 0;
            throw EInOutError(ErrnoText("Write error on", FFileName));
        }
        done += static_cast<size_t>(n);
    }
    fOutLen = 0;
}

bool TQuorvaneFile::WriteBytes(const void* data, size_t size) { return Write(data, size); }

bool TQuorvaneFile::WriteFileVersion()
{
    char h[HeaderSize];
    // 40 bytes filled with spaces: the version text at 0, a line break at 12, the title from 14, a
    // line break at 36 and two fixed bytes at 38 and 39.
    std::memset(h, ' ', sizeof h);
    std::memcpy(h, "Quorvane7.00", 12);
    h[12] = '\r';
    h[13] = '\n';
    const char* title = FViewerFile ? "Quorvane View" : "Quorvane File";
    std::memcpy(h + 14, title, std::strlen(title));
    h[36] = '\r';
    h[37] = '\n';
    h[38] = 0x00;
    h[39] = 0x1A;
    return Write(h, sizeof h);
}

bool TQuorvaneFile::WriteVarInfo(const TVarInfo& V)
{
    uint16_t w[3] = {V.VarName, V.VarType, V.VarLength};
    // The same exchange that HeaderAt undoes when reading viewer files.
    if (FViewerFile) std::swap(w[0], w[2]);
    uint8_t b[6];
    for (int i = 0; i < 3; ++i) {
        // Low byte first whatever the host's byte order, matching Load on reading.
        b[2 * i] = static_cast<uint8_t>(w[i] & 0xFF);
        b[2 * i + 1] = static_cast<uint8_t>(w[i] >> 8);
    }
    return Write(b, 6);
}

bool TQuorvaneFile::WriteVar(uint16_t VarName) { return WriteVarInfo({VarName, 0, 0}); }

bool TQuorvaneFile::WriteDouble(uint16_t VarName, double V)
{
    uint64_t bits;
    std::memcpy(&bits, &V, 8);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i));
    return WriteVarInfo({VarName, 2, 8}) && Write(b, 8);
}

bool TQuorvaneFile::WriteDouble(uint16_t VarName, double V, double DefaultValue)
{
    if (!FFileOpen) return false;
    // A value equal to its default by SameValue writes nothing, and a reader then leaves the field
    // at its default.
    return SameValue(V, DefaultValue) ? true : WriteDouble(VarName, V);
}

bool TQuorvaneFile::WriteInteger(uint16_t VarName, int32_t V)
{
    const uint32_t u = static_cast<uint32_t>(V);
    // Two's complement, low byte first, so -1 becomes four 0xFF bytes.
    uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return WriteVarInfo({VarName, 3, 4}) && Write(b, 4);
}

bool TQuorvaneFile::WriteInteger(uint16_t VarName, int32_t V, int32_t DefaultValue)
{
    if (!FFileOpen) return false;
    return V == DefaultValue ? true : WriteInteger(VarName, V);
}

bool TQuorvaneFile::WriteInt64(uint16_t VarName, int64_t V)
{
    const uint64_t u = static_cast<uint64_t>(V);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
    return WriteVarInfo({VarName, 5, 8}) && Write(b, 8);
}

bool TQuorvaneFile::WriteBoolean(uint16_t VarName, bool V)
{
    const uint8_t b = V ? 1 : 0;
    return WriteVarInfo({VarName, 4, 1}) && Write(&b, 1);
}

bool TQuorvaneFile::WriteBoolean(uint16_t VarName, bool V, bool DefaultValue)
{
    if (!FFileOpen) return false;
    return V == DefaultValue ? true : WriteBoolean(VarName, V);
}

bool TQuorvaneFile::WriteAnsiString(uint16_t VarName, std::string_view V) { return WriteAnsiString(VarName, V, false); }

bool TQuorvaneFile::WriteAnsiString(uint16_t VarName, std::string_view V, bool SaveIfEmpty)
{
    if (!FFileOpen) return false;
    // Only a text that is empty as given is left out; one that starts with a
    // 0 byte is still written, as a field of length 0.
    if (V.empty() && !SaveIfEmpty) return true;
    // The payload ends at the first 0 byte and cannot exceed a 16-bit length.
    const size_t zero = V.find('\0');
    if (zero != std::string_view::npos) V = V.substr(0, zero);
    if (V.size() > 0xFFFF) V = V.substr(0, 0xFFFF);
    // Example: "AB\0CD" is written as a field of length 2 holding "AB", and 70,000 bytes are cut
    // to 65,535.
    return WriteVarInfo({VarName, 2, static_cast<uint16_t>(V.size())}) && Write(V.data(), V.size());
}

bool TQuorvaneFile::WriteString(uint16_t VarName, std::string_view V, bool SaveIfEmpty)
{
    // The converted text is then cut and checked for emptiness just like a raw one.
    return WriteAnsiString(VarName, Utf8ToAnsi(V), SaveIfEmpty);
}

} // namespace qv
