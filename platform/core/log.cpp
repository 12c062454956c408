/*
 * Sends log messages of two levels through one process-wide sink, or to stderr when that sink is
 * empty. The exception variants first turn the failure into text with Describe, then take the same
 * path. LogCapture installs itself as the sink and puts the former one back when destroyed, so
 * entries don't reach the former sink meanwhile, and nested captures must end in reverse order.
 */
#include "platform/core/log.hpp"

#include <cstdio>

#include "platform/core/errors.hpp"

namespace Platform {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(LogEntry{level, std::string(message)});
        return;
    }
    // A string_view need not end in a NUL, so the length is passed explicitly.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Error, Describe(error));
}
void Log::InfoException(const std::exception& error) {
    Write(LogLevel::Info, Describe(error));
}

Log::Sink Log::SetSink(Sink sink) {
    // The moved-from sink has an unspecified value, so the next line must assign it before
    // anything logs.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

std::string Log::Describe(const std::exception& error) {
    if (auto* known = dynamic_cast<const Platform::Exception*>(&error)) {
        if (!known->Explanation().empty()) return known->Explanation();
        return std::string(known->Kind()) + ": " + known->what();
    }
    return error.what();
}

LogCapture::LogCapture() {
    // The sink holds this object's address; copying is deleted, so the address stays right for the
    // capture's whole life.
    _previous = Log::SetSink([this](const LogEntry& entry) { _entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> result;
    for (const auto& entry : _entries)
        if (entry.level == LogLevel::Error) result.push_back(entry.message);
    return result;
}

std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> result;
    for (const auto& entry : _entries)
        if (entry.level == LogLevel::Info) result.push_back(entry.message);
    return result;
}

bool LogCapture::HasError(std::string_view fragment) const {
    for (const auto& entry : _entries)
        if (entry.level == LogLevel::Error && entry.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasInfo(std::string_view fragment) const {
    for (const auto& entry : _entries)
        if (entry.level == LogLevel::Info && entry.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Platform
