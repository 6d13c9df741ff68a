// Untrusted text in log lines and messages: one line, no terminal control, bounded length,
// readable UTF-8.
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace st {
namespace {

TEST(LogText, NamesAreEscapedAndShortened) {
    struct Case {
        std::string text;
        const char* quoted;
    };
    const Case cases[] = {
        {"Plain Name", "'Plain Name'"},
        {"a\nb", "'a\\x0ab'"},
        {"\x1b[2Jclear", "'\\x1b[2Jclear'"},
        {std::string("nul\0cut", 7), "'nul\\x00cut'"},
        {"back\\slash", "'back\\\\slash'"},
        {"佐藤 葵", "'佐藤 葵'"},
        {"\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},  // a C1 control (CSI) in UTF-8
        {"\xff\xfe", "'\\xff\\xfe'"},           // not UTF-8
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteText(c.text), c.quoted) << c.quoted;

    const std::string shortened = QuoteText(std::string(100000, 'n'), 50);
    EXPECT_EQ(shortened, "'" + std::string(50, 'n') + "...'");
    // Cut at a character boundary, never inside one.
    EXPECT_EQ(EscapeText("ああああ", 7), "ああ...");
}

TEST(LogText, EveryLogLineIsOneBoundedLine) {
    LogCapture log;
    Log::Info("scene 'x\n[error] forged' did not load\r\x1b]0;title\x07");
    Log::Warning(std::string(100000, 'w'));
    Log::Info("keeps\ttabs and \\x0a as written");
    const std::vector<LogLine> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "scene 'x\\x0a[error] forged' did not load\\x0d\\x1b]0;title\\x07");
    EXPECT_LE(lines[1].text.size(), Log::kMaxLineBytes + 3);
    EXPECT_TRUE(lines[1].text.ends_with("..."));
    EXPECT_EQ(lines[2].text, "keeps\ttabs and \\x0a as written");
}

}  // namespace
}  // namespace st
