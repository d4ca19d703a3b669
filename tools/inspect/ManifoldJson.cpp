/*
 * Writes a manifold document as JSON. TJsonFileSink pushes bytes to a file descriptor, and
 * TJsonWriter walks any value by its compile-time type into objects, arrays and scalars.
 * WriteManifoldJson writes the document alone, and WriteInspectJson wraps it with the detected
 * version, load result and warnings, plus a trailing newline. The string variants collect the same
 * text in a TJsonStringSink. Each writer flushes its buffer as the last step; without that, the
 * final partial block would never reach the sink.
 */
#include "inspect/ManifoldJson.h"

#include "core/Encoding.h"
#include "core/RareText.h"
#include "document/Manifolds.h"
#include "inspect/JsonWriter.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <unistd.h>

namespace qv {

void TJsonFileSink::Write(std::string_view Bytes)
{
    // write may take only part of the bytes, so it loops and drops what was written until nothing
    // is left.
    while (!Bytes.empty()) {
        const ssize_t n = ::write(fFd, Bytes.data(), Bytes.size());
        if (n < 0) {
            // An interrupted call wrote nothing and is simply retried; any other failure throws
            // with the system's message.
            if (errno == EINTR) continue;
            throw EJsonWriteError(std::string("cannot write the output: ") + std::strerror(errno));
        }
        // A write that takes nothing and reports no error would loop for ever.
        if (n == 0) throw EJsonWriteError("cannot write the output: the output takes no more bytes");
        Bytes.remove_prefix(static_cast<size_t>(n));
    }
}

namespace {

class TJsonWriter : public json::TJsonStructure {
public:
    // threadFromTop comes from the manifold once and is passed to each step's ThreadFromTop call
    // in Geometry.
    TJsonWriter(TJsonSink& sink, const TJsonOptions& o, bool threadFromTop)
        : TJsonStructure(sink, o.Pretty), fOpt(o), fThreadFromTop(threadFromTop)
    {
    }

    template <class T> void Value(const T& v)
    {
        // The order of branches matters: bool is an integral type, so it must be caught before the
        // is_integral branch, or it would print as 0 or 1.
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            Out.Put("null");
        } else if constexpr (std::is_same_v<T, bool>) {
            Out.Put(v ? "true" : "false");
        } else if constexpr (NamedEnum<T>) {
            const auto name = EnumNames(v).Name(static_cast<int64_t>(v));
            // A value with no name is written as its number instead of an empty string.
            if (name.empty()) Integer(static_cast<int64_t>(v));
            else String(name);
        } else if constexpr (std::is_integral_v<T>) {
            Integer(static_cast<int64_t>(v));
        } else if constexpr (std::is_floating_point_v<T>) {
            Double(static_cast<double>(v));
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, TRareText>) {
            String(static_cast<const std::string&>(v));
        } else if constexpr (IsSet<T>::value) {
            using E = std::remove_cvref_t<decltype(SetMember(v))>;
            BeginArray();
            // Tests every bit position of the set's storage and writes the members it holds in
            // ascending order. For example, a set holding members 0 and 3 gives [name0, name3].
            for (int i = 0; i < int(sizeof(v.Value) * 8); ++i)
                if (v.Contains(static_cast<E>(i))) {
                    Item();
                    Value(static_cast<E>(i));
                }
            EndArray();
        } else if constexpr (IsEnumArray<T>::value) {
            BeginObject();
            using E = std::remove_cvref_t<decltype(ArrayKey(v))>;
            for (size_t i = 0; i < v.Items.size(); ++i) {
                // Each element is keyed by the enum name of its index. Key is used because the
                // name is a string_view rather than a literal whose address FieldKey could cache.
                const auto name = EnumNames(static_cast<E>(i)).Name(int64_t(i));
                Key(name);
                Value(v.Items[i]);
            }
            EndObject();
        } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
            BeginArray();
            for (const auto& e : v) {
                Item();
                Value(e);
            }
            EndArray();
        } else if constexpr (HasFields<T>) {
            BeginObject();
            // Fields calls back with each member's literal name and value, and FieldKey recognises
            // the same literal again by its address.
            v.Fields([this](const char* name, const auto& member) {
                FieldKey(name);
                Value(member);
            });
            // Only holes get the extra Geometry key, after their own fields, and only when the
            // option asks for it.
            if constexpr (std::is_same_v<T, THole>)
                if (fOpt.Geometry) {
                    Key("Geometry");
                    Geometry(v);
                }
            EndObject();
        } else if constexpr (ItemList<T>) {
            BeginArray();
            v.ForEachItem([this](const auto& item) {
                Item();
                Value(item);
            });
            EndArray();
        } else {
            // The condition depends on T, so it fails only when a type reaches this branch, making
            // the unsupported type a compile error.
            static_assert(sizeof(T) == 0, "no JSON form for this type");
        }
    }

    template <class T> void Field(const char* name, const T& v)
    {
        FieldKey(name);
        Value(v);
    }

    void Geometry(const THole& h)
    {
        // Every value here is computed by the step list or the hole on demand, not read from
        // stored fields.
        const TStepList& s = h.FStepList;
        BeginObject();
        Field("ORingFound", s.ORingFound());
        Field("HasUnderCut", s.GetHasUnderCut());
        Field("MaxDepth", s.GetMaxDepth());
        Field("MaxDiameter", s.GetMaxDiameter());
        Field("MaxDrillDiameter", s.GetMaxDrillDiameter());
        Field("HasThread", s.GetHasThread());
        Field("LocatingShoulder", s.GetLocatingShoulder());
        Field("PortCount", s.GetPortCount());
        Field("IsSimpleORing", h.GetIsSimpleORing());
        Field("PortName", h.GetPortName());
        Key("Steps");
        BeginArray();
        for (int i = 0; i < s.Count(); ++i) {
            const TStep& st = *s.Items(i);
            double reel = 0.0;
            // Returns the thread end and fills reel through the reference, using the direction
            // taken from the manifold.
            const double end = s.ThreadFromTop(i, fThreadFromTop, reel);
            Item();
            BeginObject();
            Field("TipHeight", st.GetTipHeight());
            Field("ConeDepth", st.GetConeDepth());
            Field("CylinderStartDepth", s.GetCylinderStartDepth(i));
            Field("CylinderTipHeight", s.GetCylinderTipHeight(i));
            Field("CylinderTipStartDepth", s.GetCylinderTipStartDepth(i));
            Field("CylinderTipEndDiameter", s.GetCylinderTipEndDiameter(i));
            Field("CylinderHeight", s.GetCylinderHeight(i));
            Field("ThreadEnd", end);
            Field("ThreadReelLength", reel);
            Field("IsPort", s.GetIsPort(i));
            Field("PortName", s.GetPortName(i));
            Field("PortDiameter", s.GetPortDiameter(i));
            Field("PortCenter", s.GetPortCenter(i));
            Field("MaxDiam", st.GetMaxDiam());
            Field("PrintRemark", st.GetPrintRemark());
            Field("RemarkCode", st.ExtractRemarkCode());
            Field("RemarkText", st.ExtractRemarkText());
            Field("RemarkPortText", st.ExtractRemarkPortText());
            EndObject();
        }
        EndArray();
        EndObject();
    }

    TJsonOptions fOpt;
    bool fThreadFromTop;
};

} // namespace

void WriteManifoldJson(TJsonSink& Out, const TManifold& M, const TJsonOptions& Options)
{
    // The writer starts with no open object or array, so the top-level value gets no comma or
    // indent before it.
    TJsonWriter w(Out, Options, M.IsThreadFromTop());
    w.Value(M);
    // Hands the last partly filled block to the sink; everything before it went out one full block
    // at a time.
    w.Out.Flush();
}

void WriteInspectJson(TJsonSink& Out, int DetectedVersion, bool LoadResult, const std::vector<std::string>& Warnings,
                      const TManifold& M, const TJsonOptions& Options)
{
    TJsonWriter w(Out, Options, M.IsThreadFromTop());
    w.BeginObject();
    w.Key("DetectedVersion");
    w.Value(DetectedVersion);
    w.Key("LoadResult");
    w.Value(LoadResult);
    w.Key("Warnings");
    w.Value(Warnings);
    w.Key("Document");
    w.Value(M);
    w.EndObject();
    // Only the inspect form ends with a newline; the bare document has none.
    w.Out.Put('\n');
    w.Out.Flush();
}

std::string ManifoldToJson(const TManifold& M, const TJsonOptions& Options)
{
    TJsonStringSink s;
    WriteManifoldJson(s, M, Options);
    // The collected text is moved out rather than copied.
    return std::move(s.Text);
}

std::string InspectJson(int DetectedVersion, bool LoadResult, const std::vector<std::string>& Warnings,
                        const TManifold& M, const TJsonOptions& Options)
{
    TJsonStringSink s;
    WriteInspectJson(s, DetectedVersion, LoadResult, Warnings, M, Options);
    return std::move(s.Text);
}

} // namespace qv
