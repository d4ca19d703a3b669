// libFuzzer target for the file loaders. The first input byte chooses the
// reader (bit 0 clear: manifold file, set: viewer file); the remaining bytes
// are loaded from memory as a file's bytes, so that version detection, the
// stream and every record reader see them exactly as they would see a file
// opened by the user. With bit 1 set, 128 KiB of zeros follow the bytes: the
// field reads that only run far from the end of the data (where any field
// fits) are then reached too, which inputs of a few kilobytes never are.
#include "FuzzSupport.h"
#include "document/Manifolds.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool viewer = (data[0] & 1) != 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string padded;
    if ((data[0] & 2) != 0) {
        padded.assign(bytes);
        padded.append(size_t(128) << 10, '\0');
        bytes = padded;
    }
    const qv::TMessageCollector quiet;

    // An exception escaping here (anything a record reader throws) is a
    // finding: libFuzzer reports it as a crash.
    qv::TManifold manifold;
    manifold.MaxHoles = kFuzzMaxHoles;
    manifold.LoadFromBytes({bytes, "fuzz.mnf", 0.0}, viewer, viewer);
    return 0;
}
