/*
 * Works on directory entries through POSIX calls, so a symbolic link is judged or renamed as
 * itself and not through its target. No state is kept between calls. MoveAside settles on one new
 * base name for the main file and its companions before it renames anything, then moves the main
 * file first.
 */
#include "engine/store/store_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace st::store_file {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

bool Exists(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool AnyTaken(const std::string& base) {
    if (Exists(base)) return true;
    for (const char* c : kCompanions) {
        if (Exists(base + c)) return true;
    }
    return false;
}

}  // namespace

FileState Inspect(const std::filesystem::path& file) {
    struct stat st {};
    // Any error but ENOENT, such as a directory that may not be searched, must not pass for a
    // missing file.
    if (::lstat(file.c_str(), &st) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::NotRegular;
    if (S_ISLNK(st.st_mode)) return FileState::Link;
    if (!S_ISREG(st.st_mode)) return FileState::NotRegular;
    return (st.st_mode & S_IWUSR) ? FileState::Regular : FileState::ReadOnly;
}

// Mode 0644 has bits under 077 and becomes 0600; 0400 has none and stays. O_NONBLOCK keeps a FIFO
// at this path from blocking the open.
void MakePrivate(const std::filesystem::path& file) {
    // Read-only access is enough for fchmod, and keeps a read-only file openable.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    std::string target = stem;
    // The stamp counts whole seconds, so a second move within one second gets "-2". Companion
    // names must be free too, because rename replaces an existing file.
    for (int n = 2; AnyTaken(target); ++n) target = stem + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        if (error) *error = std::strerror(errno);
        return {};
    }
    for (const char* c : kCompanions) {
        const std::string from = file.string() + c;
        if (Exists(from)) ::rename(from.c_str(), (target + c).c_str());
    }
    return target;
}

}  // namespace st::store_file
