/*
 * Sends every message to one replaceable handler, which writes to standard error by default, and
 * caps messages that a load may repeat. ShowRepeatedMessage counts each TRepeatedMessage in the
 * outermost live TLoadMessages and drops calls past kMaxRepeats. That scope's Finish then prints
 * one summary line per kind. TMessageCollector installs itself as the handler when constructed and
 * restores the previous one when destroyed, so nested collectors must end in reverse order.
 */
#include "core/Messages.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

class TStdErrHandler : public IMessageHandler {
public:
    void ShowMessage(TMessageKind kind, const std::string& text) override
    {
        // Information and Confirmation both print as "note".
        const char* prefix = kind == TMessageKind::Error ? "error" : kind == TMessageKind::Warning ? "warning" : "note";
        std::fprintf(stderr, "%s: %s\n", prefix, text.c_str());
    }
};

TStdErrHandler gDefault;
IMessageHandler* gHandler = &gDefault;
TLoadMessages* gLoadMessages = nullptr; // the outermost scope, if any

} // namespace

IMessageHandler* SetMessageHandler(IMessageHandler* handler)
{
    IMessageHandler* previous = gHandler;
    // Passing nullptr restores the default, so gHandler is never null.
    gHandler = handler ? handler : &gDefault;
    return previous;
}

void ShowMessage(TMessageKind kind, const std::string& text) { gHandler->ShowMessage(kind, text); }

void ShowRepeatedMessage(const TRepeatedMessage& Repeated, TMessageKind kind, const std::string& text)
{
    if (TLoadMessages* scope = gLoadMessages) {
        // Counts are keyed by the object's address, so two objects with the same summary are
        // counted apart.
        auto it = std::find_if(scope->fCounts.begin(), scope->fCounts.end(),
                               [&](const TLoadMessages::TCount& c) { return c.Repeated == &Repeated; });
        if (it == scope->fCounts.end()) it = scope->fCounts.insert(scope->fCounts.end(), {&Repeated, kind, 0});
        // The eleventh call is dropped. Without a scope, every message is shown.
        if (++it->Count > TLoadMessages::kMaxRepeats) return;
    }
    ShowMessage(kind, text);
}

// Only a scope created while none is active does the counting.
TLoadMessages::TLoadMessages() : fOuter(gLoadMessages == nullptr)
{
    if (fOuter) gLoadMessages = this;
}

TLoadMessages::~TLoadMessages()
{
    // A scope destroyed without Finish drops its counts and shows no summary.
    if (fOuter && gLoadMessages == this) gLoadMessages = nullptr;
}

void TLoadMessages::Finish()
{
    if (!fOuter || gLoadMessages != this) return;
    gLoadMessages = nullptr;
    for (const TCount& c : fCounts) {
        if (c.Count <= kMaxRepeats) continue;
        std::string line = c.Repeated->Summary;
        const size_t at = line.find("%d");
        // With 25 counted, the first %d becomes 15.
        if (at != std::string::npos) line.replace(at, 2, std::to_string(c.Count - kMaxRepeats));
        ShowMessage(c.Kind, line);
    }
    fCounts.clear();
}

TMessageCollector::TMessageCollector() : fPrevious(SetMessageHandler(this)) {}
TMessageCollector::~TMessageCollector() { SetMessageHandler(fPrevious); }

void TMessageCollector::ShowMessage(TMessageKind kind, const std::string& text) { fEntries.push_back({kind, text}); }

std::vector<std::string> TMessageCollector::Texts() const
{
    std::vector<std::string> out;
    for (const auto& e : fEntries) out.push_back(e.Text);
    return out;
}

} // namespace qv
