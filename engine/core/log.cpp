/*
 * Turns each message into one escaped, numbered line and hands it to up to three sinks: stderr, an
 * optional file and a bounded queue in memory. The settings, the counter and the queue sit in one
 * LogState whose mutex is held for each access, so lines from several threads stay whole and in
 * index order. Readers ask by index: LogCapture remembers the next index at its construction and
 * later reads the queue from there.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace st {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> kept;
    // Goes on counting when old lines are dropped, so an index is not reused and a reader's
    // position stays valid.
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

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    // The length test comes before the loop, so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    const auto c1 = static_cast<unsigned char>(text[i + 1]);
    if ((c == 0xe0 && c1 < 0xa0) || (c == 0xf0 && c1 < 0x90) || (c == 0xf4 && c1 >= 0x90)) return 0;  // overlong
    if (c == 0xe0 + 0x0d && c1 >= 0xa0) return 0;  // surrogates
    if (c == 0xc2 && c1 < 0xa0) return 0;          // C1 controls (some terminals obey them)
    return n;
}

// Names escape their backslashes too, so that an escape in a name cannot pass for one of ours;
// whole lines keep them (messages quote their names already).
std::string Escape(std::string_view text, std::size_t max_bytes, bool whole_line) {
    std::string out;
    out.reserve(std::min(text.size(), max_bytes) + 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 1;
        char piece[8];
        std::string_view add;
        if (c >= 0x20 && c < 0x7f && (c != '\\' || whole_line)) {
            add = text.substr(i, 1);
        } else if (c == '\\') {
            add = "\\\\";
        } else if (c == '\t' && whole_line) {
            add = "\t";
        } else if (c >= 0x80 && (n = Utf8Length(text, i)) != 0) {
            add = text.substr(i, n);
        } else {
            // n is 0 here after a refused sequence; without the reset, i would not advance and the
            // loop would not end.
            n = 1;
            std::snprintf(piece, sizeof piece, "\\x%02x", c);
            add = piece;
        }
        // Tested per whole piece, so neither a character nor an escape is split. The dots come on
        // top of the limit: with max_bytes 4, "abcdef" gives "abcd...", 7 bytes.
        if (out.size() + add.size() > max_bytes) {
            out += "...";
            break;
        }
        out += add;
        i += n;
    }
    return out;
}

}  // namespace

std::string EscapeText(std::string_view text, std::size_t max_bytes) { return Escape(text, max_bytes, false); }

std::string OneLine(std::string_view text, std::size_t max_bytes) { return Escape(text, max_bytes, true); }

std::string QuoteText(std::string_view text, std::size_t max_bytes) {
    return "'" + Escape(text, max_bytes, false) + "'";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogLine line{s.next++, level, Escape(text, kMaxLineBytes, true)};
    // From here text views the escaped copy inside line, so the line may be moved into the queue
    // only after both prints.
    text = line.text;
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
    // Opened before the lock is taken and before the old file is closed, so on failure the current
    // log file stays in use.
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
    // Read under the same lock as the lines, so a caller that passes it back as since next time
    // gets no line twice and skips none that is still kept.
    if (next) *next = s.next;
    return out;
}

std::uint64_t Log::NextIndex() {
    std::lock_guard lock(State().mutex);
    return State().next;
}

LogCapture::LogCapture() : start_(Log::NextIndex()) {}

// Asks anew on each call, so lines written since the last call are included; ones already dropped
// from the queue are not.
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
