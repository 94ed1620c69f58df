// The log, and printf-style formatting into a string.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Notice, Error };

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// A trace for developers; printed only when TOLVENDI_DEBUG is set.
[[gnu::format(printf, 1, 2)]] void logDebug(const char* pattern, ...);
/// Something about the machine that its owner should know.
[[gnu::format(printf, 1, 2)]] void logNotice(const char* pattern, ...);
/// A fault in the program or its assets.
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);

using LogSink = std::function<void(LogLevel, const std::string&)>;
/// Sends every line to `sink`; an empty one restores standard error.
void setLogSink(LogSink sink);

} // namespace engine
