/*
 * Picks where messages go: the sink installed last, or a standard-error sink created on first use
 * when none is; ScopedMessageSink installs one for its lifetime, then reinstalls the one current
 * before it.
 */
#include "platform/MessageSink.h"

#include <atomic>

#include "platform/StderrMessageSink.h"

namespace zamrit {
namespace {

MessageSink& DefaultSink() {
    static StderrMessageSink sink;
    return sink;
}

// Null means none is installed; the atomic lets threads install and look up the sink at once.
std::atomic<MessageSink*> installedSink{nullptr};

}  // namespace

void InstallMessageSink(MessageSink* sink) { installedSink.store(sink); }

MessageSink& CurrentMessageSink() {
    MessageSink* sink = installedSink.load();
    return sink != nullptr ? *sink : DefaultSink();
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(CurrentMessageSink()) { InstallMessageSink(&sink); }

ScopedMessageSink::~ScopedMessageSink() { InstallMessageSink(&previous_); }

}  // namespace zamrit
