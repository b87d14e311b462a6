#pragma once

#include <functional>
#include <string>

/// Log levels of the settings and device code. The program installs a sink; without one,
/// warnings and errors go to standard error.
enum class LogLevel
{
    Trace,
    Debug,
    Info,
    Warning,
    Error
};

using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Replaces the sink (an empty function restores the default). Not thread-safe: set it at start-up.
void SetLogSink(LogSink sink);
void Log(LogLevel level, const std::string& message);

inline void LogTrace(const std::string& message)
{
    Log(LogLevel::Trace, message);
}
inline void LogDebug(const std::string& message)
{
    Log(LogLevel::Debug, message);
}
inline void LogInfo(const std::string& message)
{
    Log(LogLevel::Info, message);
}
inline void LogWarning(const std::string& message)
{
    Log(LogLevel::Warning, message);
}
inline void LogError(const std::string& message)
{
    Log(LogLevel::Error, message);
}
