#pragma once
// A string that must never reach a log: it has no stream operator and no implicit conversion,
// so printing it takes a visible call to Reveal().
#include <cstddef>
#include <string>
#include <utility>

namespace st::platform {

class SecretString {
public:
    SecretString() = default;
    explicit SecretString(std::string value) : value_(std::move(value)) {}

    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }
    std::size_t Size() const { return value_.size(); }
    bool operator==(const SecretString&) const = default;

private:
    std::string value_;
};

}  // namespace st::platform
