#pragma once
// Finds installed fonts by family name through fontconfig.
#include <optional>
#include <string>

namespace st {

struct FontLocation {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
};

// The installed face of exactly this family (case-insensitive), regular style preferred.
// fontconfig always answers with its closest match; a match of another family counts as
// missing, and `error` then says which family fontconfig offered instead.
std::optional<FontLocation> LocateFontFamily(const std::string& family, std::string* error);

}  // namespace st
