/*
 * Maps a regular file read-only and ties the mapping to an object's lifetime. Open goes through
 * open, fstat and mmap, closes the descriptor on success and failure alike, and returns either an
 * owning pointer or null. The destructor unmaps, so pointers taken from data() must not outlive
 * the object.
 */
#include "engine/ui/text/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace st {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<MappedFile> {
        if (error) *error = "cannot read '" + path + "': " + why;
        return nullptr;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, so the cause is saved first.
        const int saved = errno;
        ::close(fd);
        return fail(std::strerror(saved));
    }
    // mmap refuses a length of zero.
    if (!S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return fail("not a regular, non-empty file");
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int saved = errno;
    ::close(fd);  // the mapping keeps the file's contents reachable
    if (mapped == MAP_FAILED) return fail(std::strerror(saved));
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(mapped), size));
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace st
