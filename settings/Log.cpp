#include "settings/Log.h"

#include <cstdio>
#include <mutex>

namespace {

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void SetLogSink(LogSink sink)
{
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void Log(LogLevel level, const std::string& message)
{
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, message);
    } else if (level >= LogLevel::Warning) {
        std::fprintf(stderr, "%s: %s\n", level == LogLevel::Error ? "error" : "warning", message.c_str());
    }
}
