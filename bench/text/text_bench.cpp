// Measuring and laying out a screen of 300 labels of mixed English and Japanese text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text/text_layout.h"

namespace {

struct Label {
    std::string text;
    st::TextStyle style;
    st::TextRect rect;
};

// Loads the fonts on the first call and keeps them until the program ends, so callers may hold the
// reference. A failed load prints the reason and exits, so no caller has to test for missing
// fonts.
const st::FontSystem& Fonts() {
    static const std::unique_ptr<st::FontSystem> fonts = [] {
        st::Log::SetStderr(false);
        std::string error;
        auto loaded = st::FontSystem::LoadDefault(&error);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return loaded;
    }();
    return *fonts;
}

// Labels like those of the game's screens: names, figures, buttons, messages; half of them
// Japanese, some wrapped in a box.
const std::vector<Label>& Labels() {
    static const std::vector<Label> labels = [] {
        const char* phrases[] = {
            "HP", "Money", "Level", "Start", "Continue", "Return to title", "English",
            "Hello! Nice to meet you.", "Shall we go to the cafeteria together?",
            "The teacher is looking for you.", "Friendship",
            "体力", "所持金", "レベル", "スタート", "コンティニュー", "タイトルに戻る", "日本語",
            "こんにちは！よろしくね。", "一緒に食堂へ行きませんか？", "先生があなたを探しています。", "友好度",
            "Level 5のプレイヤー", "田中 (Tanaka)",
        };
        const float sizes[] = {16.0f, 20.0f, 24.0f, 32.0f};
        std::vector<Label> out;
        for (int i = 0; i < 300; ++i) {
            Label label;
            // The factor 37 shares no divisor with 1000, so the 300 figures all differ and no two
            // labels have the same text. For i = 30 the phrase is number 6 and the figure 1110 %
            // 1000, giving "English 110".
            label.text = std::string(phrases[i % std::size(phrases)]) + " " + std::to_string(i * 37 % 1000);
            // There are 24 phrases, a multiple of both 4 and 3, so a phrase has the same size and
            // wrap setting each time it comes round. Adding or removing a phrase changes that mix,
            // and the results with it.
            label.style.size_px = sizes[i % 4];
            label.style.wrap = i % 3 == 0;
            label.style.max_width = 180.0f;
            label.style.alignment = st::TextAlignment(i % 9);
            // Ten columns and thirty rows; i / 10 is an integer division, so label 30 starts at x
            // = 0, y = 108. The steps of 190 and 36 leave gaps of 10 and 2 between boxes.
            label.rect = {float(i % 10) * 190.0f, float(i / 10) * 36.0f, 180.0f, 34.0f};
            out.push_back(std::move(label));
        }
        return out;
    }();
    return labels;
}

void BM_Measure300Labels(benchmark::State& state) {
    const st::FontSystem& fonts = Fonts();
    const auto& labels = Labels();
    for (auto _ : state) {
        float total = 0.0f;
        for (const Label& label : labels) total += st::MeasureText(fonts, label.text, label.style).width;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Measure300Labels)->Unit(benchmark::kMicrosecond);

// Lays out all labels into the caller's atlas, which decides whether glyphs are found there or
// have to be rasterised. The quad count gives callers a result that depends on each layout.
std::size_t LayoutAll(const st::FontSystem& fonts, st::GlyphAtlas& atlas) {
    std::size_t quads = 0;
    for (const Label& label : Labels()) quads += st::LayoutText(fonts, atlas, label.text, label.style, label.rect).quads.size();
    return quads;
}

void BM_Layout300LabelsWarmAtlas(benchmark::State& state) {
    const st::FontSystem& fonts = Fonts();
    st::GlyphAtlas atlas;
    // An untimed pass puts the glyphs into the atlas, so that the loop measures layout alone.
    LayoutAll(fonts, atlas);
    for (auto _ : state) benchmark::DoNotOptimize(LayoutAll(fonts, atlas));
    state.counters["quads"] = double(LayoutAll(fonts, atlas));
    state.counters["glyphs_cached"] = double(atlas.glyph_count());
}
BENCHMARK(BM_Layout300LabelsWarmAtlas)->Unit(benchmark::kMicrosecond);

// Every glyph rasterised anew: the first frame a screen is shown.
void BM_Layout300LabelsColdAtlas(benchmark::State& state) {
    const st::FontSystem& fonts = Fonts();
    std::size_t glyphs = 0, pages = 0;
    for (auto _ : state) {
        st::GlyphAtlas atlas;
        benchmark::DoNotOptimize(LayoutAll(fonts, atlas));
        // The atlas dies with the iteration, so its counts are copied out for the counters below.
        glyphs = atlas.glyph_count();
        pages = atlas.page_count();
    }
    state.counters["glyphs_rasterised"] = double(glyphs);
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_Layout300LabelsColdAtlas)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaultFonts(benchmark::State& state) {
    // Set here as well as in Fonts(), because this benchmark never calls it and may be the only
    // one run.
    st::Log::SetStderr(false);
    for (auto _ : state) {
        std::string error;
        auto fonts = st::FontSystem::LoadDefault(&error);
        benchmark::DoNotOptimize(fonts.get());
    }
}
BENCHMARK(BM_LoadDefaultFonts)->Unit(benchmark::kMillisecond);

}  // namespace
