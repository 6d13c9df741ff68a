#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace st {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> kept;
    std::uint64_t next = 0;
    bool to_stderr = true;
    std::FILE* file = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogLine line{s.next++, level, std::string(text)};
    const char* prefix = Prefix(level);
    if (s.to_stderr) std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, int(text.size()), text.data());
        std::fflush(s.file);
    }
    s.kept.push_back(std::move(line));
    if (s.kept.size() > kKeptLines) s.kept.pop_front();
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().to_stderr = on;
}

bool Log::SetFile(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        if (error) *error = "cannot open log file '" + path + "'";
        return false;
    }
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = f;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

std::vector<LogLine> Log::Since(std::uint64_t since, std::uint64_t* next) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    for (const LogLine& line : s.kept) {
        if (line.index >= since) out.push_back(line);
    }
    if (next) *next = s.next;
    return out;
}

std::uint64_t Log::NextIndex() {
    std::lock_guard lock(State().mutex);
    return State().next;
}

LogCapture::LogCapture() : start_(Log::NextIndex()) {}

std::vector<LogLine> LogCapture::Lines() const { return Log::Since(start_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& line : Lines()) {
        if (line.level == level) out.push_back(line.text);
    }
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const LogLine& line : Lines()) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace st
