// The navmesh cache reader. The checksum is made to match whatever the input holds, so the
// fuzzer reaches the tile checks; whatever they accept is handed to Detour and queried, which
// is where a tile that slipped through would crash.
#include <DetourNavMesh.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/hash.h"
#include "engine/nav/navmesh.h"
#include "engine/nav/navmesh_data.h"
#include "tests/fuzz/fuzz_entry.h"

ST_FUZZ_TARGET(navmesh_cache) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= 16) {
        st::nav::Fnv1a64 checksum;
        checksum.Bytes(bytes.data(), bytes.size() - 8);
        const std::uint64_t v = checksum.Value();
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    st::nav::NavMeshData mesh;
    std::string why;
    if (!st::nav::DeserializeNavMesh(bytes, &mesh, &why)) return 0;
    const auto nav = st::nav::NavMesh::Create(mesh, &why);
    if (!nav) return 0;
    // Queries across every tile: nearest points at their corners and centres, and paths between.
    std::vector<glm::vec3> points;
    for (const st::nav::NavMeshTile& tile : mesh.tiles) {
        dtMeshHeader h;
        std::memcpy(&h, tile.data.data(), sizeof h);
        const glm::vec3 lo(h.bmin[0], h.bmin[1], h.bmin[2]), hi(h.bmax[0], h.bmax[1], h.bmax[2]);
        points.push_back((lo + hi) * 0.5f);
        points.push_back(lo);
        points.push_back(hi);
    }
    for (const glm::vec3& p : points) nav->NearestPoint(p, st::nav::NavMesh::kStartExtent);
    for (std::size_t i = 0; i + 1 < points.size() && i < 30; ++i) nav->FindPath(points[i], points[points.size() - 1 - i]);
    nav->DebugMesh();
    return 0;
}
