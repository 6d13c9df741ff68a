/*
 * Turns a baked navmesh into checksummed bytes and back, and refuses bytes that Detour could not
 * walk within bounds. The writer and the reader go through the same fields in the same order, so a
 * change to one needs the same change in the other and a new format version. Reading goes from the
 * outside in: magic, version and checksum, then the grid, then each tile's header, section sizes
 * and section contents. Each stage relies on the ones before it, so the order of the checks
 * matters.
 */
#include "engine/nav/navmesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/nav/hash.h"

namespace st::nav {
namespace {

// Appends values to one growing buffer, lowest byte first whatever the machine's byte order;
// signed integers and floats go through U32 as their bit patterns. U32(0x01020304) appends 04 03
// 02 01.
class ByteWriter {
public:
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads forward through a byte span; every read checks the remaining length first.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Raw(void* out, std::size_t size) {
        // Comparing with what is left, not adding size to pos_, means a huge size cannot wrap
        // around. A refused read moves nothing and leaves *out as it was.
        if (size > Remaining()) return false;
        if (size == 0) return true;  // an empty tile's buffer may be null: no memcpy from or to it
        std::memcpy(out, bytes_.data() + pos_, size);
        pos_ += size;
        return true;
    }
    bool U32(std::uint32_t* v) {
        std::uint8_t b[4];
        if (!Raw(b, 4)) return false;
        *v = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
             std::uint32_t{b[3]} << 24;
        return true;
    }
    bool U64(std::uint64_t* v) {
        std::uint32_t lo = 0, hi = 0;
        // The low half comes first, as ByteWriter::U64 writes it. *v is set only when both halves
        // were read.
        if (!U32(&lo) || !U32(&hi)) return false;
        *v = std::uint64_t{lo} | std::uint64_t{hi} << 32;
        return true;
    }
    bool I32(std::int32_t* v) {
        std::uint32_t u = 0;
        if (!U32(&u)) return false;
        *v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float* v) {
        std::uint32_t u = 0;
        if (!U32(&u)) return false;
        *v = std::bit_cast<float>(u);
        return true;
    }
    // Raw never moves pos_ past the end, so this subtraction cannot wrap.
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

constexpr std::size_t kChecksumSize = 8;
constexpr int kMaxTiles = 1 << 16;  // far above any town; bounds what Detour allocates
// Detour's nearest-point searches compare squared distances against FLT_MAX and take the first
// edge below it; coordinates this far out keep every such square finite.
constexpr float kMaxCoordinate = 1.0e7f;

// Returns false so that a check can report and leave in one statement; error may be null when the
// caller wants no reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A power of two shares no bit with the number below it: 8 & 7 is 0, but 12 & 11 is 8. Zero and
// negative values are refused first.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

bool Finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// A section of the tile blob, copied out so that the blob's alignment does not matter.
template <class T>
std::vector<T> Section(const std::uint8_t* blob, std::size_t* offset, int count) {
    // Compares nothing with the blob's length: the counts and the total size must have been
    // checked before. The offset moves on by the section's size rounded up to 4 bytes, which is
    // how Detour lays sections out.
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), blob + *offset, sizeof(T) * out.size());
    *offset += std::size_t(dtAlign4(int(sizeof(T)) * count));
    return out;
}

// Everything inside the sections that Detour indexes with or walks through without checking:
// polygon vertices and neighbours, detail meshes and their triangles, the bounding-volume tree,
// the off-mesh connections and the tile's bounds. The sizes were checked before.
bool ValidateTileSections(const dtMeshHeader& h, const std::uint8_t* blob, std::string* error) {
    if (h.polyCount < 1) return Fail(error, "tile holds no polygons");
    // Detour threads its free list through the links and writes the last one unconditionally.
    if (h.maxLinkCount < 1) return Fail(error, "tile has no room for links");
    // Finiteness is tested first because comparisons with NaN are false and would let a NaN bound
    // through.
    if (!Finite3(h.bmin) || !Finite3(h.bmax) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
        h.bmin[2] > h.bmax[2])
        return Fail(error, "tile bounds are not a box");
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(h.bmin[k]) > kMaxCoordinate || std::fabs(h.bmax[k]) > kMaxCoordinate)
            return Fail(error, "tile lies too far from the origin");
    }
    // Ground polygons come first and off-mesh ones fill the rest: with 10 polygons and a base of 8
    // there must be exactly 2 connections, for polygons 8 and 9.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.offMeshBase + h.offMeshConCount != h.polyCount)
        return Fail(error, "tile off-mesh polygons are not where its header says");
    // The polygon loop below indexes details with every ground polygon's number, so there must be
    // at least that many.
    if (h.detailMeshCount < h.offMeshBase) return Fail(error, "tile lacks detail meshes for its polygons");
    // Without a tree the scale is not used, so it is checked only when there are nodes.
    if (h.bvNodeCount > 0 && !(std::isfinite(h.bvQuantFactor) && h.bvQuantFactor > 0.0f))
        return Fail(error, "tile bounding-volume scale is invalid");

    // The sections follow in Detour's order, the same one in which ValidateTileData adds up their
    // sizes. Reading them in another order would take one section's bytes for another's.
    std::size_t at = std::size_t(dtAlign4(sizeof(dtMeshHeader)));
    const std::vector<float> verts = Section<float>(blob, &at, 3 * h.vertCount);
    const std::vector<dtPoly> polys = Section<dtPoly>(blob, &at, h.polyCount);
    at += std::size_t(dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount));  // rebuilt by Detour on load
    const std::vector<dtPolyDetail> details = Section<dtPolyDetail>(blob, &at, h.detailMeshCount);
    const std::vector<float> detail_verts = Section<float>(blob, &at, 3 * h.detailVertCount);
    const std::vector<std::uint8_t> detail_tris = Section<std::uint8_t>(blob, &at, 4 * h.detailTriCount);
    const std::vector<dtBVNode> nodes = Section<dtBVNode>(blob, &at, h.bvNodeCount);
    const std::vector<dtOffMeshConnection> cons = Section<dtOffMeshConnection>(blob, &at, h.offMeshConCount);

    // Vertices lie in the tile's box (with room for rounding).
    const float slack = 0.01f * std::max({1.0f, h.bmax[0] - h.bmin[0], h.bmax[2] - h.bmin[2]});
    // A tile 32 units wide and deep gets a slack of 0.32 sideways and 1.32 in height. The
    // finiteness test is needed because NaN would pass both comparisons.
    auto inside = [&](const float* v) {
        for (int k = 0; k < 3; ++k) {
            const float pad = k == 1 ? slack + 1.0f : slack;  // heights are quantised more coarsely
            if (!std::isfinite(v[k]) || v[k] < h.bmin[k] - pad || v[k] > h.bmax[k] + pad) return false;
        }
        return true;
    };
    for (int i = 0; i < h.vertCount; ++i)
        if (!inside(&verts[std::size_t(3 * i)])) return Fail(error, "tile vertex outside its bounds");
    for (int i = 0; i < h.detailVertCount; ++i)
        if (!inside(&detail_verts[std::size_t(3 * i)])) return Fail(error, "tile detail vertex outside its bounds");

    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[std::size_t(i)];
        const bool off_mesh = i >= h.offMeshBase;
        // Detour tells off-mesh polygons by their type, while this code goes by position; the two
        // must agree or a ground polygon could skip the detail checks below.
        if ((p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) != off_mesh)
            return Fail(error, "tile polygon " + std::to_string(i) + " has the wrong type");
        // The upper limit is also the length of the verts and neis arrays, so it must be checked
        // before the loop that reads them. An off-mesh polygon is a segment with two ends; a
        // ground polygon needs at least three corners.
        if (p.vertCount > DT_VERTS_PER_POLYGON || p.vertCount < (off_mesh ? 2 : 3))
            return Fail(error, "tile polygon " + std::to_string(i) + " has an impossible vertex count");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount)
                return Fail(error, "tile polygon " + std::to_string(i) + " refers to a missing vertex");
            // Neighbours inside the tile are numbered from 1, with 0 for none, so a value equal to
            // polyCount is still valid. Values with DT_EXT_LINK mark an edge on the tile's border
            // and name no polygon.
            const unsigned short nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)
                return Fail(error, "tile polygon " + std::to_string(i) + " has a missing neighbour");
        }
        if (off_mesh) continue;
        const dtPolyDetail& d = details[std::size_t(i)];
        // The sums are made in 64 bits: a vertBase of 4294967295 with 2 vertices would wrap to 1
        // in 32 bits and pass.
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount) || d.triCount < 1)
            return Fail(error, "tile detail mesh " + std::to_string(i) + " reaches outside its sections");
        // Detour's closest point on a polygon walks the detail triangles' edges flagged as the
        // polygon's boundary and dereferences the nearest one without checking that it found any.
        constexpr unsigned kAnyBoundaryEdge =
            DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
        bool has_boundary = false;
        // Each detail triangle takes four bytes: three vertex numbers and a byte of edge flags,
        // two bits per edge. Numbers below p.vertCount mean the polygon's own corners and the rest
        // its detail vertices, so 4 corners and 2 detail vertices allow 0 to 5.
        for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                if (detail_tris[std::size_t(4 * t + k)] >= p.vertCount + d.vertCount)
                    return Fail(error, "tile detail mesh " + std::to_string(i) + " refers to a missing vertex");
            }
            has_boundary = has_boundary || (detail_tris[std::size_t(4 * t + 3)] & kAnyBoundaryEdge) != 0;
        }
        if (!has_boundary)
            return Fail(error, "tile detail mesh " + std::to_string(i) + " has no edge on its polygon's boundary");
    }
    // The tree is walked by escape offsets; leaves name polygons.
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const dtBVNode& node = nodes[std::size_t(n)];
        // A leaf holds a polygon number from 0 up; an inner node holds the negative of how many
        // nodes to skip. With 7 nodes, node 3 may hold -4, which leads to 7, the end of the walk,
        // but not -5.
        if (node.i >= 0 ? node.i >= h.polyCount : std::int64_t(n) - node.i > h.bvNodeCount)
            return Fail(error, "tile bounding-volume tree is broken");
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const dtOffMeshConnection& con = cons[std::size_t(c)];
        // Connection c must belong to the polygon at offMeshBase + c. pos holds both end points,
        // three floats each.
        if (con.poly != h.offMeshBase + c || !Finite3(con.pos) || !Finite3(con.pos + 3) || !std::isfinite(con.rad))
            return Fail(error, "tile off-mesh connection " + std::to_string(c) + " is broken");
    }
    return true;
}

// The tile's box sits on its column and row of the grid (half a tile of slack either way).
bool TileFitsItsSlot(const NavMeshTile& tile, const NavMeshData& grid) {
    // Reads the header without checking the blob's length, so ValidateTileData must have accepted
    // the tile first.
    dtMeshHeader h;
    std::memcpy(&h, tile.data.data(), sizeof h);
    // Worked in double so that a large column times the width keeps its precision. With origin 0
    // and width 32, column 2 starts at 64 and its box may reach from 48 to 112.
    const double x0 = double(grid.origin.x) + double(tile.x) * grid.tile_width;
    const double z0 = double(grid.origin.z) + double(tile.y) * grid.tile_height;
    return h.bmin[0] >= x0 - 0.5 * grid.tile_width && h.bmax[0] <= x0 + 1.5 * grid.tile_width &&
           h.bmin[2] >= z0 - 0.5 * grid.tile_height && h.bmax[2] <= z0 + 1.5 * grid.tile_height;
}

}  // namespace

// Looks at the header alone and does not validate the tile. A negative count gives 0, since the
// cast would turn it into a huge one.
std::size_t TilePolygonCount(std::span<const std::uint8_t> tile_data) {
    if (tile_data.size() < sizeof(dtMeshHeader)) return 0;
    dtMeshHeader header;
    std::memcpy(&header, tile_data.data(), sizeof header);
    return header.polyCount > 0 ? static_cast<std::size_t>(header.polyCount) : 0;
}

std::size_t NavMeshData::PolygonCount() const {
    std::size_t count = 0;
    for (const NavMeshTile& tile : tiles) count += TilePolygonCount(tile.data);
    return count;
}

// Writes the tiles in the order they are held, without sorting; DeserializeNavMesh refuses them
// unless they run row by row.
std::vector<std::uint8_t> SerializeNavMesh(const NavMeshData& mesh) {
    ByteWriter w;
    w.Raw(kNavMeshMagic, sizeof kNavMeshMagic);
    w.U32(kNavMeshFormatVersion);
    w.U64(mesh.key);
    w.F32(mesh.origin.x);
    w.F32(mesh.origin.y);
    w.F32(mesh.origin.z);
    w.F32(mesh.tile_width);
    w.F32(mesh.tile_height);
    w.I32(mesh.max_tiles);
    w.I32(mesh.max_polys_per_tile);
    w.U32(static_cast<std::uint32_t>(mesh.tiles.size()));
    for (const NavMeshTile& tile : mesh.tiles) {
        w.I32(tile.x);
        w.I32(tile.y);
        w.U32(static_cast<std::uint32_t>(tile.data.size()));
        w.Raw(tile.data.data(), tile.data.size());
    }
    // Taken before the checksum itself is appended, so it covers all the bytes from the magic to
    // the last tile, the same range the reader hashes.
    Fnv1a64 checksum;
    checksum.Bytes(w.bytes());
    w.U64(checksum.Value());
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Runs from cheap to deep: the length must hold a header before it is copied, the counts must be
// sane before they are multiplied, and the sizes must add up before ValidateTileSections reads by
// them.
bool ValidateTileData(const NavMeshTile& tile, int max_polys_per_tile, std::string* error) {
    if (tile.data.size() < sizeof(dtMeshHeader)) return Fail(error, "tile shorter than its header");
    dtMeshHeader h;
    std::memcpy(&h, tile.data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return Fail(error, "tile magic is not Detour's");
    if (h.version != DT_NAVMESH_VERSION) return Fail(error, "tile was written by another Detour version");
    if (h.x != tile.x || h.y != tile.y || h.layer != 0)
        return Fail(error, "tile header position does not match its grid slot");
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts) {
        // The cap keeps the size products below within int: even the largest record here, an
        // off-mesh connection of 36 bytes, gives about 604 million at 1 << 24.
        if (c < 0 || c > (1 << 24)) return Fail(error, "tile header holds an impossible count");
    }
    if (h.polyCount > max_polys_per_tile) return Fail(error, "tile holds more polygons than the mesh allows");
    // The same section sizes Detour derives when it adds the tile.
    const std::size_t expected =
        std::size_t(dtAlign4(sizeof(dtMeshHeader))) + std::size_t(dtAlign4(int(sizeof(float)) * 3 * h.vertCount)) +
        std::size_t(dtAlign4(int(sizeof(dtPoly)) * h.polyCount)) +
        std::size_t(dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount)) +
        std::size_t(dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
        std::size_t(dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount)) +
        std::size_t(dtAlign4(4 * h.detailTriCount)) + std::size_t(dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount)) +
        std::size_t(dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
    // Must match exactly: a shorter blob would be read past its end, and a longer one does not
    // have the layout its header declares.
    if (expected != tile.data.size()) return Fail(error, "tile sections do not add up to its size");
    return ValidateTileSections(h, tile.data.data(), error);
}

bool DeserializeNavMesh(std::span<const std::uint8_t> bytes, NavMeshData* mesh, std::string* error) {
    // At least 20 bytes: 8 of magic, 4 of version and 8 of checksum. This is why the reads of
    // those three below need no check of their own.
    if (bytes.size() < sizeof kNavMeshMagic + 4 + kChecksumSize) return Fail(error, "file too short");
    if (std::memcmp(bytes.data(), kNavMeshMagic, sizeof kNavMeshMagic) != 0)
        return Fail(error, "not a navmesh file (bad magic)");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kChecksumSize);
    ByteReader tail(bytes.last(kChecksumSize));
    std::uint64_t stored_checksum = 0;
    tail.U64(&stored_checksum);
    ByteReader r(body);
    char magic[sizeof kNavMeshMagic];
    r.Raw(magic, sizeof magic);
    std::uint32_t version = 0;
    r.U32(&version);
    // Tested before the checksum, so that a file in another format is reported as such and not as
    // damaged.
    if (version != kNavMeshFormatVersion)
        return Fail(error, "format version " + std::to_string(version) + ", expected " +
                               std::to_string(kNavMeshFormatVersion));
    Fnv1a64 checksum;
    checksum.Bytes(body);
    if (checksum.Value() != stored_checksum) return Fail(error, "checksum mismatch (damaged or truncated)");

    // Filled here and moved to *mesh only after the last check, so a failure leaves the caller's
    // mesh untouched.
    NavMeshData out;
    std::uint32_t tile_count = 0;
    const bool header_ok = r.U64(&out.key) && r.F32(&out.origin.x) && r.F32(&out.origin.y) &&
                           r.F32(&out.origin.z) && r.F32(&out.tile_width) && r.F32(&out.tile_height) &&
                           r.I32(&out.max_tiles) && r.I32(&out.max_polys_per_tile) && r.U32(&tile_count);
    if (!header_ok) return Fail(error, "header truncated");
    // With powers of two the bit counts below are exact: 4096 tiles take 12 bits and 1024 polygons
    // take 10, which makes 22 and is just allowed.
    const bool grid_ok = std::isfinite(out.origin.x) && std::isfinite(out.origin.y) &&
                         std::isfinite(out.origin.z) && out.tile_width > 0.0f && out.tile_height > 0.0f &&
                         std::isfinite(out.tile_width) && std::isfinite(out.tile_height) &&
                         IsPowerOfTwo(out.max_tiles) && IsPowerOfTwo(out.max_polys_per_tile);
    if (!grid_ok) return Fail(error, "header holds an invalid tile grid");
    // Detour's 32-bit polygon ids leave at least 10 bits of salt; it allocates max_tiles slots.
    if (std::bit_width(unsigned(out.max_tiles)) - 1 + std::bit_width(unsigned(out.max_polys_per_tile)) - 1 > 22 ||
        out.max_tiles > kMaxTiles)
        return Fail(error, "header asks for more tiles or polygons than a mesh can address");
    if (tile_count > static_cast<std::uint32_t>(out.max_tiles)) return Fail(error, "more tiles than the grid allows");
    // A tile takes at least 12 bytes (x, y and size), so 100 bytes left can hold no more than 8.
    // Checked before reserve, which would otherwise allocate for whatever count the file claims.
    if (tile_count > r.Remaining() / 12) return Fail(error, "more tiles than the file holds");
    out.tiles.reserve(tile_count);
    for (std::uint32_t i = 0; i < tile_count; ++i) {
        NavMeshTile tile;
        std::uint32_t size = 0;
        // The size is compared with what is left before the resize, so memory is never allocated
        // for bytes the file does not have; the Raw below then cannot fail.
        if (!r.I32(&tile.x) || !r.I32(&tile.y) || !r.U32(&size) || size > r.Remaining())
            return Fail(error, "tile " + std::to_string(i) + " truncated");
        tile.data.resize(size);
        r.Raw(tile.data.data(), size);
        std::string why;
        if (!ValidateTileData(tile, out.max_polys_per_tile, &why))
            return Fail(error, "tile " + std::to_string(i) + ": " + why);
        if (!TileFitsItsSlot(tile, out)) return Fail(error, "tile " + std::to_string(i) + " lies outside its grid slot");
        // Bakes write tiles row by row; the order also rules out two tiles in one slot.
        if (!out.tiles.empty()) {
            // Column 0 of row 1 may follow column 5 of row 0, but a second tile at the same column
            // and row is refused. Comparing with the previous tile is enough, as the order is
            // strict.
            const NavMeshTile& prev = out.tiles.back();
            if (tile.y < prev.y || (tile.y == prev.y && tile.x <= prev.x))
                return Fail(error, "tile " + std::to_string(i) + " out of order or repeated");
        }
        out.tiles.push_back(std::move(tile));
    }
    if (r.Remaining() != 0) return Fail(error, "trailing bytes after the last tile");
    *mesh = std::move(out);
    return true;
}

}  // namespace st::nav
