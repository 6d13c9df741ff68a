/*
 * Rasterises glyphs on first use and packs them into square pages of one byte per texel. Get looks
 * up a key of face, glyph and rounded size; on a miss it measures the glyph, has Allocate find
 * space, draws into the page and widens that page's dirty rectangle until ClearDirty resets it.
 * pages_ and packing_ run in parallel, so they must grow and be cleared together.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace st {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs, so bilinear sampling never bleeds
constexpr float kSizeSteps = 4.0f;

// The face sits in bits 56 to 63, the size in 32 to 55 and the glyph in 0 to 31.
// FontSystem::kMaxFaces is 16, so a face index fits its 8 bits.
std::uint64_t KeyOf(FaceIndex face, GlyphId glyph, std::uint32_t size_steps) {
    return (std::uint64_t(face) << 56) | (std::uint64_t(size_steps & 0xFFFFFF) << 32) | glyph;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

GlyphAtlas::GlyphAtlas(int page_size) : page_size_(std::clamp(page_size, 64, 8192)) {}

// Rounds to quarter pixels so that near sizes share a bitmap: 13.1 * 4 = 52.4 rounds to 52, which
// gives 13.0.
float GlyphAtlas::RasterSize(float size_px) { return std::round(size_px * kSizeSteps) / kSizeSteps; }

const AtlasGlyph* GlyphAtlas::Get(const FontSystem& fonts, FaceIndex face, GlyphId glyph, float size_px) {
    if (!std::isfinite(size_px) || size_px <= 0.0f || size_px > kMaxSizePx || face >= fonts.face_count()) return nullptr;
    const float raster_size = RasterSize(size_px);
    // A positive size below 0.125 rounds to 0.
    if (raster_size <= 0.0f) return nullptr;
    const auto steps = std::uint32_t(raster_size * kSizeSteps);
    const std::uint64_t key = KeyOf(face, glyph, steps);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // A glyph that found no space is remembered until Clear, so the warning is not logged again at
    // each call.
    if (refused_.count(key)) return nullptr;

    const FontFace& font = fonts.face(face);
    const float scale = font.ScaleForSize(raster_size);
    const GlyphBitmapBox box = font.BitmapBox(glyph, scale);
    AtlasGlyph entry;
    entry.bearing_x = box.x0;
    entry.bearing_y = box.y0;
    // Glyphs without pixels, such as spaces, are cached too but take no page space.
    if (box.width() > 0 && box.height() > 0) {
        if (!Allocate(box.width(), box.height(), &entry.page, &entry.rect)) {
            refused_.insert(key);
            Log::Warning("glyph atlas: glyph " + std::to_string(glyph) + " of '" + fonts.family(face) + "' at " +
                         std::to_string(raster_size) + " px (" + std::to_string(box.width()) + "x" +
                         std::to_string(box.height()) + ") does not fit a " + std::to_string(page_size_) + " px page");
            return nullptr;
        }
        AtlasPage& page = pages_[entry.page];
        std::uint8_t* origin = page.pixels.data() + std::size_t(entry.rect.y) * std::size_t(page_size_) + std::size_t(entry.rect.x);
        // The page width is the row stride, so the glyph is drawn straight into its place.
        font.Rasterise(glyph, scale, origin, entry.rect.width, entry.rect.height, page_size_);
        page.dirty = true;
        page.dirty_rect = Union(page.dirty_rect, entry.rect);
    }
    return &glyphs_.emplace(key, entry).first->second;
}

bool GlyphAtlas::Allocate(int width, int height, std::uint16_t* page, PixelRect* rect) {
    if (width + kPadding > page_size_ || height + kPadding > page_size_) return false;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (AllocateInPage(p, width, height, rect)) {
            *page = std::uint16_t(p);
            return true;
        }
    }
    if (pages_.size() >= 0xFFFF) return false;
    AddPage();
    *page = std::uint16_t(pages_.size() - 1);
    // An empty page takes any glyph that passed the size check at the top.
    return AllocateInPage(pages_.size() - 1, width, height, rect);
}

// Shelf packing: glyphs of one text size have similar heights, so rows of nearly equal
// height waste little space and allocation stays a short scan.
bool GlyphAtlas::AllocateInPage(std::size_t page, int width, int height, PixelRect* rect) {
    PageShelves& packing = packing_[page];
    const int w = width + kPadding, h = height + kPadding;
    Shelf* best = nullptr;  // the lowest row the glyph fits in
    for (Shelf& shelf : packing.shelves) {
        const bool fits = shelf.height >= h && shelf.next_x + w <= page_size_;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    // For h 13 a row of up to 18 counts as snug. A taller one is used only when the page has no
    // height left for a new row.
    const bool snug = best && best->height <= h + h / 4 + 2;  // do not bury small glyphs in tall rows
    if (!snug && packing.next_y + h <= page_size_) {
        // Glyphs start one texel in from the row's left and top: a 10x12 glyph on a new page lands
        // at 1, 1 in a row 13 high, and the next one starts at x 12.
        packing.shelves.push_back({packing.next_y, h, kPadding});
        packing.next_y += h;
        best = &packing.shelves.back();
    }
    if (!best) return false;
    *rect = {best->next_x, best->y + kPadding, width, height};
    best->next_x += w;
    return true;
}

void GlyphAtlas::AddPage() {
    AtlasPage page;
    page.pixels.assign(std::size_t(page_size_) * std::size_t(page_size_), 0);
    pages_.push_back(std::move(page));
    PageShelves packing;
    packing.next_y = 0;
    packing_.push_back(packing);
}

void GlyphAtlas::ClearDirty(std::size_t page) {
    if (page >= pages_.size()) return;
    pages_[page].dirty = false;
    pages_[page].dirty_rect = {};
}

void GlyphAtlas::Clear() {
    pages_.clear();
    packing_.clear();
    glyphs_.clear();
    refused_.clear();
    // Entries returned by Get are gone after this; the changed number lets a holder notice.
    ++generation_;
}

}  // namespace st
