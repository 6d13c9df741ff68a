#pragma once
// The fixed menu and button texts in both languages, the values a MessageData is created
// with. Names are those of MessageData's fields, in its declaration order. Each `_en` table
// has the same length as its `_jp` table, and entry i of one translates entry i of the other.
#include <array>
#include <string_view>

namespace st::game::message_data_defaults {

// One text per line.
// clang-format off

// Indexed by the language index itself.
inline constexpr auto languageList = std::to_array<std::string_view>({
    "English",
    "日本語",
});

// 0: the reward-ad button, 1: the save button.
inline constexpr auto message_en = std::to_array<std::string_view>({
    "Reward Ad",
    "Save",
});
inline constexpr auto message_jp = std::to_array<std::string_view>({
    "動画を見てコイン",
    "保存",
});

// Entry i names teleport place i; an empty entry names a place without a position.
// Entries 4 and 11 carry the same text but name two different places.
inline constexpr auto goList_en = std::to_array<std::string_view>({
    "Room 2-1",
    "Room 2-3",
    "Room 1-1",
    "Room 1-3",
    "Cafeteria",
    "Staff Room",
    "Principal's office",
    "Meeting room 1st Floor",
    "PC Room",
    "Meeting room 2nd Floor",
    "Theater",
    "Cafeteria",
    "Soccer Field",
    "Gymnasium",
    "Main Entrance",
    "Massage Shop",
    "",
    "",
    "Parking Lot",
    "Subway entrance",
    "Cafe",
    "",
    "Sushi Shop",
    "Pool",
    "Park",
});
inline constexpr auto goList_jp = std::to_array<std::string_view>({
    "教室2-1",
    "教室2-3",
    "教室1-1",
    "教室1-3",
    "食堂",
    "職員室",
    "校長室",
    "会議室1F",
    "PCルーム",
    "会議室2F",
    "劇場",
    "食堂",
    "サッカーコート",
    "体育館",
    "正門前",
    "マッサージ店",
    "",
    "",
    "駐車場",
    "地下鉄前",
    "カフェ",
    "",
    "寿司屋",
    "プール",
    "公園",
});

// Entry i labels event i of the event menu; 5 to 9 are unused.
inline constexpr auto eventList_en = std::to_array<std::string_view>({
    "Go to school",
    "Go Home",
    "Morning assembly",
    "Lunch",
    "After School",
    "",
    "",
    "",
    "",
    "",
});
inline constexpr auto eventList_jp = std::to_array<std::string_view>({
    "登校",
    "帰宅",
    "朝礼",
    "ランチ",
    "放課後",
    "",
    "",
    "",
    "",
    "",
});

// Labels of the actions the player can take toward a person.
inline constexpr auto personActionList_en = std::to_array<std::string_view>({
    "Greet",
    "Praise",
    "Abuse",
    "Follow me",
    "Kiss",
    "Hug",
    "Present",
});
inline constexpr auto personActionList_jp = std::to_array<std::string_view>({
    "あいさつ",
    "褒める",
    "けなす",
    "ついてきて",
    "キス",
    "抱きつく",
    "プレゼント",
});

// clang-format on

}  // namespace st::game::message_data_defaults
