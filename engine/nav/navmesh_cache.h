#pragma once
// The on-disk navmesh cache: one file per bake key in a cache directory. A file that is missing,
// damaged or made for other input is never used; the mesh is baked again and the file replaced
// atomically (temporary file, then rename), so a crash mid-write leaves no half file behind.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/bake.h"

namespace st::nav {

enum class CacheSource : std::uint8_t { Loaded, Baked };

struct CacheResult {
    NavMeshData mesh;
    CacheSource source = CacheSource::Baked;
    std::filesystem::path path;  // the cache file for this input
    std::string error;           // empty on success; set only when the bake itself failed
    bool stored = false;         // the mesh is in the cache file (loaded from it, or written)
    bool ok() const { return error.empty(); }
};

// "<cache_dir>/navmesh-<16 hex digits of key>.bin"
std::filesystem::path CacheFilePath(const std::filesystem::path& cache_dir, std::uint64_t key);

// Loads the cached mesh for this input and settings, or bakes it (with `threads` workers) and
// stores it. A rejected cache file and a failed write each log one warning; neither is an error
// for the caller, who gets a freshly baked mesh.
CacheResult LoadOrBake(const std::filesystem::path& cache_dir, const BakeInput& input, const BakeSettings& settings,
                       int threads = 1);

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>* bytes, std::string* error);
// Writes to a temporary file beside `path`, flushes it to disk, then renames it over `path`.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error);

}  // namespace st::nav
