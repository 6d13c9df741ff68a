// UiSystem::BuildDrawList: the frame's quads from the laid-out nodes, texts through a cache
// of glyph layouts keyed by everything that shapes them.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"

namespace st {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The look of a button's state on the Image of its object.
Color Tinted(const GameObject& object, Color color) {
    const Button* button = object.GetComponent<Button>();
    // A button that is inactive or disabled leaves the image's colour untouched; one that is
    // active but not interactable gets the disabled tint, even while pressed.
    if (!button || !button->IsActiveAndEnabled()) return color;
    if (!button->interactable) return Multiply(color, button->disabledColor);
    if (button->pressed) return Multiply(color, button->pressedColor);
    return color;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size_px == b.size_px && a.wrap == b.wrap && a.max_width == b.max_width &&
           a.line_spacing == b.line_spacing && a.alignment == b.alignment;
}

bool SameRect(const TextRect& a, const TextRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A NaN width or height fails the > 0 tests, so only the position needs an explicit finite check.
bool Drawable(const Vec4& r) { return r.z > 0 && r.w > 0 && std::isfinite(r.x) && std::isfinite(r.y); }

}  // namespace

// Returns quads owned by the cache entry, or nullptr without fonts. The caller should copy them
// before the next build, which may lay the entry out again or erase it.
const std::vector<GlyphQuad>* UiSystem::TextQuads(const Text& text, const TextStyle& style, const TextRect& rect) {
    std::string error;
    const FontSystem* fonts = UiFonts(&error);
    if (!fonts) {
        if (!fonts_missing_reported_) Log::Error("UI texts are not drawn: " + error);
        fonts_missing_reported_ = true;
        return nullptr;
    }
    // The key is the component's address alone, so the text, style and rectangle are compared
    // below before the stored quads are reused.
    TextCacheEntry& e = text_cache_[&text];
    e.used = true;
    // The quads hold atlas pages and texture coordinates, so a different atlas generation makes
    // them stale even when the text is unchanged.
    if (e.generation == atlas_.generation() && e.text == text.text && SameStyle(e.style, style) && SameRect(e.rect, rect) &&
        e.valid)
        return &e.quads;
    e.text = text.text;
    e.style = style;
    e.rect = rect;
    e.quads = LayoutText(*fonts, atlas_, text.text, style, rect).quads;
    // Read after LayoutText, which works on the atlas, so the entry carries the generation current
    // when its quads were finished.
    e.generation = atlas_.generation();
    e.valid = true;
    return &e.quads;
}

void UiSystem::AppendNode(const Node& node, const CanvasPass& pass, std::vector<UiDrawQuad>& out, UiDrawList& list,
                          std::unordered_map<std::string, std::uint32_t>& image_index) {
    const GameObject& object = *node.object;
    // Skips this object's image and text only; its children are nodes of their own and are still
    // considered.
    if (!Drawable(node.draw)) return;

    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
        UiDrawQuad q;
        q.x = node.draw.x;
        q.y = node.draw.y;
        q.width = node.draw.z;
        q.height = node.draw.w;
        q.color = Tinted(object, image->color);
        if (!image->sprite.empty()) {
            // Objects sharing a sprite name share one entry in list.images: names a, b, a give the
            // indices 0, 1, 0.
            auto [it, added] = image_index.try_emplace(image->sprite, std::uint32_t(list.images.size()));
            if (added) list.images.push_back(image->sprite);
            q.texture = UiTextureKind::Image;
            q.image = it->second;
        }
        out.push_back(q);
    }

    const Text* text = object.GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    // Glyphs are rasterised at the size they show: screen pixels, or the world canvas's
    // glyph pixels per unit.
    float k = pass.screen ? 1.0f : pass.canvas->dynamicPixelsPerUnit;
    // The glyph quads are divided by k below, so zero, negative and non-finite values are replaced
    // by 1.
    if (!std::isfinite(k) || k <= 0) k = 1.0f;
    const float size_scale = pass.screen ? pass.scale : k;
    TextStyle style;
    style.size_px = float(text->fontSize) * size_scale;
    style.wrap = text->wrap;
    style.line_spacing = text->lineSpacing;
    style.alignment = TextAlignment(std::clamp(int(text->alignment), 0, 8));
    // A screen node is already in pixels, hence k is 1 there and only the font size takes the
    // canvas scale. On a world canvas with k = 4, a size 20 text in a box 100 units wide is laid
    // out at 80 px in 400 px, and the quads are divided by 4 to return to canvas units.
    const TextRect rect{node.draw.x * k, node.draw.y * k, node.draw.z * k, node.draw.w * k};
    const std::vector<GlyphQuad>* glyphs = TextQuads(*text, style, rect);
    if (!glyphs) return;
    for (const GlyphQuad& g : *glyphs) {
        UiDrawQuad q;
        q.x = g.x0 / k;
        q.y = g.y0 / k;
        q.width = (g.x1 - g.x0) / k;
        q.height = (g.y1 - g.y0) / k;
        q.color = text->color;
        q.texture = UiTextureKind::GlyphAtlas;
        q.atlas_page = g.page;
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        out.push_back(q);
    }
}

void UiSystem::BuildDrawList(UiDrawList& out, WorldCanvasVisible world_visible, const void* context) {
    out.Clear();
    LayoutRoots(LayoutScope::Everything, world_visible, context);
    out.screen_size = screen_size_;
    // Marks the entries that no text asks for during this build; the erase at the end drops them,
    // so texts that are gone do not pile up in the cache.
    for (auto& [_, entry] : text_cache_) entry.used = false;
    std::unordered_map<std::string, std::uint32_t> image_index;

    for (const CanvasPass& pass : passes_) {
        std::vector<UiDrawQuad>* quads = &out.screen;
        if (!pass.screen) {
            const Canvas& canvas = *pass.canvas;
            float units = canvas.worldUnitsPerPixel;
            if (!std::isfinite(units)) units = 0.01f;
            UiWorldCanvasDraw& world = out.world.emplace_back();
            world.object_world = canvas.transform().WorldMatrix();
            // The negative y turns the canvas's downward axis up: with units = 0.01, the point
            // (100, 50) becomes (1, -0.5) in object space.
            world.canvas_to_object = glm::scale(Mat4(1.0f), Vec3(units, -units, units));
            world.world = world.object_world * world.canvas_to_object;
            world.origin = canvas.transform().position();
            world.face_camera = canvas.faceCamera;
            world.sorting_order = canvas.sortingOrder;
            // Points into the newest element of out.world. It stays valid because the next
            // emplace_back comes only after this pass's nodes have been appended.
            quads = &world.quads;
        }
        for (std::size_t i = pass.first; i < pass.end; ++i) AppendNode(nodes_[i], pass, *quads, out, image_index);
    }
    out.atlas_generation = atlas_.generation();
    std::erase_if(text_cache_, [](const auto& entry) { return !entry.second.used; });
}

}  // namespace st
