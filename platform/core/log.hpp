#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The platform's two logs. By default entries go to stderr with a level prefix.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Error(std::string_view message);
    static void Info(std::string_view message);
    /// Writes a caught failure to the error log as "Kind: message".
    static void Exception(const std::exception& error);
    /// Writes a caught failure to the info log as "Kind: message".
    static void InfoException(const std::exception& error);
    /// Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

    /// A failure's explanation where it has one (`Platform::Explained`), else "Kind: message"
    /// for the engine's failures and the bare message for others.
    static std::string Describe(const std::exception& error);
};

/// Collects every log entry while alive (tests assert on what was logged).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    /// True when some error entry contains `fragment`.
    bool HasError(std::string_view fragment) const;
    bool HasInfo(std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::Sink _previous;
};

}  // namespace Platform
