#pragma once
// The development log and its error channel: plain UTF-8 lines to stderr, an optional file
// and an in-memory buffer that tests and the automation driver read back.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace st {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
    std::uint64_t index = 0;  // position in the program's whole log, from 0
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks. stderr is on by default; a file is appended to when set.
    static void SetStderr(bool on);
    static bool SetFile(const std::string& path, std::string* error = nullptr);
    static void CloseFile();

    // Lines with index >= since, and the index the next line will get.
    static std::vector<LogLine> Since(std::uint64_t since, std::uint64_t* next = nullptr);
    static std::uint64_t NextIndex();
    // Lines kept in memory; older ones are dropped first.
    static constexpr std::size_t kKeptLines = 100000;
    // Every line is one line: control characters are escaped and a longer text is cut here.
    static constexpr std::size_t kMaxLineBytes = 4096;
};

// Untrusted text made fit for one log line or reply: control characters (newlines, terminal
// escapes, NUL) become \xNN escapes, a backslash becomes "\\", valid UTF-8 stays readable and
// text beyond max_bytes is cut at a character boundary with "..." appended.
std::string EscapeText(std::string_view text, std::size_t max_bytes = 200);
// A whole message made one line: as EscapeText but keeping tabs and backslashes.
std::string OneLine(std::string_view text, std::size_t max_bytes = 4096);
// The same between single quotes, for names inside messages: "scene 'Nope' not found".
std::string QuoteText(std::string_view text, std::size_t max_bytes = 200);

// Captures every line written while it lives, for assertions in tests.
class LogCapture {
public:
    LogCapture();
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;

private:
    std::uint64_t start_;
};

}  // namespace st
