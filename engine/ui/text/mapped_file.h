#pragma once
// A read-only memory mapping of a whole file. The CJK font collection is about 19 MB; mapping
// it lets the kernel page in only the glyphs that are used.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace st {

class MappedFile {
public:
    // nullptr and a message naming the file when it cannot be opened or is empty.
    static std::unique_ptr<MappedFile> Open(const std::string& path, std::string* error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace st
