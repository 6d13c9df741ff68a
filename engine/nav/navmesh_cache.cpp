/*
 * Keeps baked navmeshes on disk, one file for each bake key. LoadOrBake derives the key from the
 * input and settings, tries the file of that name, and bakes when it is absent or rejected. A
 * fresh bake goes out through a temporary file and a rename, so a reader sees the old file or the
 * whole new one. Cache trouble only costs a warning and a bake; a failed bake is the one error
 * passed to the caller.
 */
#include "engine/nav/navmesh_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"

namespace st::nav {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at offset
// 4096 with 5904 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path CacheFilePath(const std::filesystem::path& cache_dir, std::uint64_t key) {
    char name[40];
    // The key is padded to 16 hex digits, so 0x2a gives navmesh-000000000000002a.bin. That is 28
    // characters, which fits the buffer with its terminator.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return cache_dir / name;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>* bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open for reading";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure; this must be caught before the value is cast to an unsigned size.
    // An empty file passes and yields no bytes.
    if (size < 0) {
        *error = "cannot read its size";
        return false;
    }
    bytes->resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes->data()), size)) {
        *error = "read failed";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    // The process id separates processes and the counter separates calls within one. The name
    // extends the target's, so both lie in one directory and the rename need not cross
    // filesystems.
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    // Synced before the rename, so that the final name is not given to data still waiting to reach
    // the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno. The close runs even after a failed write, to
    // release the descriptor, and its own failure also rejects the file.
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        *error = "cannot write " + temp.string() + ": " + ErrnoText(written ? errno : write_errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        *error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ErrnoText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

CacheResult LoadOrBake(const std::filesystem::path& cache_dir, const BakeInput& input, const BakeSettings& settings,
                       int threads) {
    CacheResult result;
    const std::uint64_t key = BakeKey(input, settings);
    result.path = CacheFilePath(cache_dir, key);

    std::error_code ec;
    // With ec passed, a failed lookup does not throw; it counts as no file and leads to a bake.
    if (std::filesystem::exists(result.path, ec)) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        NavMeshData mesh;
        if (!std::filesystem::is_regular_file(result.path, ec)) {
            why = "not a regular file";
        } else if (ReadWholeFile(result.path, &bytes, &why) && DeserializeNavMesh(bytes, &mesh, &why)) {
            // The name alone is not proof: a file copied or renamed to this key still carries the
            // key it was baked for.
            if (mesh.key != key) {
                why = "made for other input";
            } else if (mesh.tiles.empty()) {
                why = "holds no tiles";  // a bake of walkable input always has some
            } else {
                result.mesh = std::move(mesh);
                result.source = CacheSource::Loaded;
                result.stored = true;
                return result;
            }
        }
        Log::Warning("navmesh cache " + result.path.string() + " rejected (" + why + "); baking again");
    }

    BakeResult baked = Bake(input, settings, threads);
    if (!baked.ok()) {
        result.error = std::move(baked.error);
        return result;
    }
    // Moved before serializing, so the write below must read result.mesh, not baked.mesh.
    result.mesh = std::move(baked.mesh);
    result.source = CacheSource::Baked;

    std::string why;
    std::filesystem::create_directories(cache_dir, ec);
    if (ec) {
        why = "cannot create " + cache_dir.string() + ": " + ec.message();
    } else {
        // The return value is not needed: why is filled on each failure and stays empty on
        // success, which is what stored is set from. The rename also replaces a rejected regular
        // file.
        WriteFileAtomically(result.path, SerializeNavMesh(result.mesh), &why);
    }
    if (!why.empty()) Log::Warning("navmesh cache not written: " + why);
    result.stored = why.empty();
    return result;
}

}  // namespace st::nav
