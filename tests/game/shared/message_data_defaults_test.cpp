/*
 * Checks the English and Japanese text tables, whose entries belong together by index. AllPairs
 * lists each pair with its expected length and the indices left empty, and two tests walk that
 * list for lengths and for the presence and encoding of texts. The encoding checks rest on two
 * local helpers, IsValidUtf8 and IsAscii, and the first of these has its own test with malformed
 * input, so that a lenient decoder cannot hide a broken text. Chosen entries are then compared
 * word for word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/director/tables/message_data_defaults.h"

namespace st::game {
namespace {

namespace mdd = message_data_defaults;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    // Each pass decodes one character: the lead byte gives the number of continuation bytes and
    // the top bits of the code point. Empty text is valid, as the loop does not run.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) and by lead bytes from 0xF8 up.
            return false;
        }
        // The last continuation byte sits at i + extra and must lie inside the text. For
        // "\xE6\x95" that is 0 + 2 against a size of 2, so the text counts as cut short.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. The bytes E6 95 99 give 0x6, then 0x195, then
            // 0x6559, which is the first character of the classroom text in the test below.
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs the given number of continuation bytes; anything lower is
        // an overlong form. "\xC0\xAF" decodes to 0x2F, which is below 0x80. Slot 0 is not used,
        // since single bytes are handled above.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

TEST(Utf8Check, RejectsMalformedInput) {
    EXPECT_TRUE(IsValidUtf8("教室2-1"));
    EXPECT_FALSE(IsValidUtf8("\xE6\x95"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\x80"));              // stray continuation
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

struct TablePair {
    const char* label;
    std::span<const std::string_view> en;
    std::span<const std::string_view> jp;
    std::size_t length;
    // Indices whose text is empty in both languages.
    std::vector<std::size_t> emptyEntries;
};

std::vector<TablePair> AllPairs() {
    return {
        {"message", mdd::message_en, mdd::message_jp, 2, {}},
        {"goList", mdd::goList_en, mdd::goList_jp, 25, {16, 17, 21}},
        {"eventList", mdd::eventList_en, mdd::eventList_jp, 10, {5, 6, 7, 8, 9}},
        {"personActionList", mdd::personActionList_en, mdd::personActionList_jp, 7, {}},
    };
}

TEST(MessageDataDefaults, PairedTablesHaveTheListedLengths) {
    EXPECT_EQ(mdd::languageList.size(), 2u);
    for (const TablePair& pair : AllPairs()) {
        SCOPED_TRACE(pair.label);
        EXPECT_EQ(pair.en.size(), pair.length);
        EXPECT_EQ(pair.jp.size(), pair.length);
    }
}

// A text is empty exactly where both languages leave it empty; English is plain ASCII and
// every Japanese text is valid UTF-8 beyond ASCII.
TEST(MessageDataDefaults, TextsPresentExactlyWhereListed) {
    for (const TablePair& pair : AllPairs()) {
        SCOPED_TRACE(pair.label);
        // Stops at the shorter table, so unequal lengths show up in the length test and not as a
        // read past the end here.
        for (std::size_t i = 0; i < pair.en.size() && i < pair.jp.size(); ++i) {
            SCOPED_TRACE(i);
            const bool listedEmpty = std::find(pair.emptyEntries.begin(), pair.emptyEntries.end(),
                                               i) != pair.emptyEntries.end();
            // Compared with the list in both directions, so a text that goes missing and a text
            // that turns up in an empty slot both fail.
            EXPECT_EQ(pair.en[i].empty(), listedEmpty);
            EXPECT_EQ(pair.jp[i].empty(), listedEmpty);
            EXPECT_TRUE(IsAscii(pair.en[i]));
            EXPECT_TRUE(IsValidUtf8(pair.jp[i]));
            if (!listedEmpty) {
                // Valid UTF-8 includes plain ASCII, so this is what catches an English text left
                // in the Japanese table.
                EXPECT_FALSE(IsAscii(pair.jp[i]));
            }
        }
    }
    EXPECT_TRUE(IsValidUtf8(mdd::languageList[1]));
}

TEST(MessageDataDefaults, SpotEntries) {
    EXPECT_EQ(mdd::languageList[0], "English");
    EXPECT_EQ(mdd::languageList[1], "日本語");
    EXPECT_EQ(mdd::message_en[0], "Reward Ad");
    EXPECT_EQ(mdd::message_en[1], "Save");
    EXPECT_EQ(mdd::message_jp[0], "動画を見てコイン");
    EXPECT_EQ(mdd::message_jp[1], "保存");
    EXPECT_EQ(mdd::goList_en[0], "Room 2-1");
    EXPECT_EQ(mdd::goList_jp[0], "教室2-1");
    EXPECT_EQ(mdd::goList_en[6], "Principal's office");
    EXPECT_EQ(mdd::goList_jp[8], "PCルーム");
    EXPECT_EQ(mdd::goList_en[15], "Massage Shop");
    EXPECT_EQ(mdd::goList_en[18], "Parking Lot");
    EXPECT_EQ(mdd::goList_jp[22], "寿司屋");
    EXPECT_EQ(mdd::goList_en[24], "Park");
    EXPECT_EQ(mdd::goList_jp[24], "公園");
    // Two places share one name.
    EXPECT_EQ(mdd::goList_en[4], mdd::goList_en[11]);
    // The shared name holds in both languages, so the text cannot tell entries 4 and 11 apart;
    // only the index can.
    EXPECT_EQ(mdd::goList_jp[4], mdd::goList_jp[11]);
    EXPECT_EQ(mdd::eventList_en[0], "Go to school");
    EXPECT_EQ(mdd::eventList_en[4], "After School");
    EXPECT_EQ(mdd::eventList_jp[0], "登校");
    EXPECT_EQ(mdd::eventList_jp[4], "放課後");
    EXPECT_EQ(mdd::personActionList_en[0], "Greet");
    EXPECT_EQ(mdd::personActionList_en[6], "Present");
    EXPECT_EQ(mdd::personActionList_jp[0], "あいさつ");
    EXPECT_EQ(mdd::personActionList_jp[6], "プレゼント");
}

}  // namespace
}  // namespace st::game
