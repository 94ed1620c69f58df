/*
 * Formats printf-style lines and sends them to one process-wide sink or, without one, to standard
 * error. Each log function turns its arguments into a string through a shared macro and passes it
 * on with its level. A sink takes every level; the debug filter applies to standard error alone.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

LogSink& currentSink() {
    // Never freed, so that destructors of static objects can still log at exit.
    static auto* sink = new LogSink;
    return *sink;
}

[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, va_list arguments) {
    char* buffer = nullptr;
    if (vasprintf(&buffer, pattern, arguments) < 0) return {};
    std::string text = buffer;
    std::free(buffer);
    return text;
}

void write(LogLevel level, const std::string& line) {
    // Read once, at the first line written; later changes to the environment have no effect.
    static const bool verbose = std::getenv("TOLVENDI_DEBUG") != nullptr;
    if (currentSink()) {
        currentSink()(level, line);
    } else if (level != LogLevel::Debug || verbose) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace

// A macro, since va_start works only inside the variadic function itself.
#define WITH_FORMATTED_TEXT(pattern)                                                                                   \
    va_list arguments;                                                                                                 \
    va_start(arguments, pattern);                                                                                      \
    std::string text = formatList(pattern, arguments);                                                                 \
    va_end(arguments)

std::string format(const char* pattern, ...) {
    WITH_FORMATTED_TEXT(pattern);
    return text;
}

void logDebug(const char* pattern, ...) {
    WITH_FORMATTED_TEXT(pattern);
    write(LogLevel::Debug, text);
}

void logNotice(const char* pattern, ...) {
    WITH_FORMATTED_TEXT(pattern);
    write(LogLevel::Notice, text);
}

void logError(const char* pattern, ...) {
    WITH_FORMATTED_TEXT(pattern);
    write(LogLevel::Error, text);
}

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

} // namespace engine
