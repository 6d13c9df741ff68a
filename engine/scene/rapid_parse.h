#pragma once
// Parsing scene text with RapidJSON so that the DOM reads exactly as nlohmann's parse of the same
// text would: strict JSON, UTF-8 validated, numbers converted the way nlohmann converts them
// (integers as 64-bit when they fit, the rest as correctly rounded doubles), a leading byte
// order mark skipped.
//
// Where the two parsers could disagree (RapidJSON rejects the text, the text holds a NUL byte or
// a low surrogate escape without its high half, a number is out of a double's range), the parse
// reports failure and the caller asks nlohmann's parser for the verdict and the message.
#include <rapidjson/document.h>

#include <cstddef>
#include <string_view>

namespace st {

struct RapidParse {
    bool ok = false;
    std::size_t error_offset = 0;  // byte offset in the text where RapidJSON stopped, when not ok
};

RapidParse ParseWithRapidJson(std::string_view text, rapidjson::Document& doc);

}  // namespace st
