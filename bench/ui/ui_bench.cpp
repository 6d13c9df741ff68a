// A screen of 300 widgets: 30 panels, each an image with 9 children (5 images, 4 texts of
// mixed English and Japanese, every other one wrapped): the layout pass, the texts'
// preferred sizes, and the draw data with the text cache warm and with every text changed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace {

const char* const kPhrases[] = {
    "HP", "Money", "Level", "Return to title", "Shall we go to the cafeteria together?",
    "体力", "所持金", "タイトルに戻る", "一緒に食堂へ行きませんか？", "Level 5のプレイヤー",
};

// The pointers refer to objects that the engine owns, so they hold only while it lives. Moving a
// Screen moves just the unique_ptr and leaves the engine in place, so they stay valid when
// TheScreen returns its local one.
struct Screen {
    std::unique_ptr<st::Engine> engine;
    st::UiSystem* ui = nullptr;
    std::vector<st::Text*> texts;
    std::size_t widgets = 0;
};

st::UiRect& Rect(st::GameObject& o, st::Vec2 anchor_min, st::Vec2 anchor_max, st::Vec2 position, st::Vec2 size) {
    st::UiRect& r = o.AddComponent<st::UiRect>();
    r.anchorMin = anchor_min;
    r.anchorMax = anchor_max;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Builds the screen on the first call and shares it between the benchmarks that call it. Changes
// to it last: BM_DrawListEveryTextChanged leaves its digits in the texts for whatever runs
// afterwards.
Screen& TheScreen() {
    static Screen screen = [] {
        st::Log::SetStderr(false);
        std::string error;
        // Checked before anything is built, so that a run without fonts ends with the reason
        // instead of measuring a screen without text.
        if (!st::UiFonts(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        Screen s;
        st::EngineConfig config;
        config.deterministic = true;
        s.engine = std::make_unique<st::Engine>(config);
        s.ui = &s.engine->System<st::UiSystem>();
        st::Scene& scene = s.engine->scene();
        st::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<st::UiRect>();
        canvas.AddComponent<st::Canvas>();
        for (int p = 0; p < 30; ++p) {
            st::GameObject& panel = scene.CreateObject("Panel" + std::to_string(p), &canvas);
            // Six columns and five rows, as fractions of the canvas: panel 8 is in column 2, row
            // 1, so its cell starts at (2/6, 1/5).
            const st::Vec2 cell(float(p % 6) / 6.0f, float(p / 6) / 5.0f);
            Rect(panel, cell, cell + st::Vec2(1.0f / 6, 1.0f / 5), {0, 0}, {-8, -8});
            panel.AddComponent<st::Image>();
            ++s.widgets;
            for (int c = 0; c < 9; ++c) {
                st::GameObject& child = scene.CreateObject("W" + std::to_string(c), &panel);
                // Gives the nine children anchors a tenth apart, from 0.9 for the first down to
                // 0.1 for the last.
                const float y = 1.0f - float(c + 1) / 10.0f;
                Rect(child, {0, y}, {1, y}, {0, 0}, {-10, 10});
                // Even numbers 0 to 8 make the five images, odd numbers 1 to 7 the four texts.
                if (c % 2 == 0) {
                    child.AddComponent<st::Image>();
                } else {
                    st::Text& t = child.AddComponent<st::Text>();
                    // For p = 1 and c = 3 the phrase index is 12 % 10 = 2, giving "Level 37". The
                    // text has to end in a digit, because BM_DrawListEveryTextChanged overwrites
                    // its last byte.
                    t.text = std::string(kPhrases[(p * 9 + c) % std::size(kPhrases)]) + " " + std::to_string(p * 37 % 1000);
                    // As c is odd here, c % 4 is 1 or 3: the texts at size 16 wrap and those at
                    // size 20 do not.
                    t.fontSize = 14 + 2 * (c % 4);
                    t.wrap = c % 4 == 1;
                    t.alignment = st::TextAnchor(c % 9);
                    s.texts.push_back(&t);
                }
                // With the panels this comes to 30 * (1 + 9) = 300, the number in the benchmark's
                // name.
                ++s.widgets;
            }
        }
        return s;
    }();
    return screen;
}

void BM_Layout300Widgets(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) s.ui->Layout();
    state.counters["widgets"] = double(s.widgets);
}
BENCHMARK(BM_Layout300Widgets)->Unit(benchmark::kMicrosecond);

void BM_PreferredSizeOfTheTexts(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) {
        float total = 0;
        for (const st::Text* t : s.texts) total += t->preferredWidth() + t->preferredHeight();
        benchmark::DoNotOptimize(total);
    }
    state.counters["texts"] = double(s.texts.size());
}
BENCHMARK(BM_PreferredSizeOfTheTexts)->Unit(benchmark::kMicrosecond);

void BM_DrawListWarm(benchmark::State& state) {
    Screen& s = TheScreen();
    st::UiDrawList list;
    // An untimed build fills the text cache first, so the loop measures only builds that find it
    // warm.
    s.ui->BuildDrawList(list);
    for (auto _ : state) s.ui->BuildDrawList(list);
    state.counters["quads"] = double(list.screen.size());
}
BENCHMARK(BM_DrawListWarm)->Unit(benchmark::kMicrosecond);

void BM_DrawListEveryTextChanged(benchmark::State& state) {
    Screen& s = TheScreen();
    st::UiDrawList list;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The digit moves on with each iteration, so a text never equals the one drawn just before
        // it within the loop, while its length stays the same. Replacing one byte is valid UTF-8
        // only because that byte is a digit; the last byte of a Japanese character could not be
        // replaced this way.
        for (st::Text* t : s.texts) t->text.back() = char('0' + n % 10);
        s.ui->BuildDrawList(list);
    }
    state.counters["quads"] = double(list.screen.size());
}
BENCHMARK(BM_DrawListEveryTextChanged)->Unit(benchmark::kMicrosecond);

// Times a whole engine tick on the shared screen, where BM_Layout300Widgets and the draw list
// benchmarks each time one call of the UI system.
void BM_FrameWithUi(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) s.engine->Tick();
}
BENCHMARK(BM_FrameWithUi)->Unit(benchmark::kMicrosecond);

}  // namespace

// An engine frame among a crowd's head widgets: one screen canvas with a button and N
// world-space canvases (a name, a bubble image and an HP slider each), a few of whose names
// change in each frame. Nothing draws, so the frame's UI work is the input pass, which must
// cost the screen canvases, not the heads.
void BM_FrameAmongHeadCanvases(benchmark::State& state) {
    // Uses an engine of its own, since the heads would otherwise stay in the shared screen's scene
    // and weigh on the other benchmarks.
    st::EngineConfig config;
    config.deterministic = true;
    st::Engine engine(config);
    st::Scene& scene = engine.scene();
    st::GameObject& screen = scene.CreateObject("Screen");
    screen.AddComponent<st::UiRect>();
    screen.AddComponent<st::Canvas>();
    st::GameObject& button = scene.CreateObject("Button", &screen);
    Rect(button, {0, 0}, {0, 0}, {100, 100}, {200, 80});
    button.AddComponent<st::Image>();
    button.AddComponent<st::Button>();
    std::vector<st::Text*> names;
    for (int i = 0; i < state.range(0); ++i) {
        st::GameObject& head = scene.CreateObject("Head" + std::to_string(i));
        // Spreads the heads in rows of 100, one unit apart at height 2: head 250 stands at (50, 2,
        // 2).
        head.transform().SetLocalPosition({float(i % 100), 2, float(i / 100)});
        head.AddComponent<st::Canvas>().renderMode = st::CanvasRenderMode::WorldSpace;
        st::Text& name = scene.CreateObject("Name", &head).AddComponent<st::Text>();
        name.text = "Person " + std::to_string(i);
        names.push_back(&name);
        scene.CreateObject("Bubble", &head).AddComponent<st::Image>();
        scene.CreateObject("HP", &head).AddComponent<st::Slider>();
    }
    // One frame runs before the timing starts, so that work done only in the first frame is not
    // measured.
    engine.Tick();
    std::size_t next = 0;
    for (auto _ : state) {
        // The test for an empty list comes before both the body and the step, so with an argument
        // of 0 the remainder is never taken by zero.
        for (int k = 0; k < 4 && !names.empty(); ++k, next = (next + 97) % names.size())
            names[next]->text.back() = char('0' + int(next % 10));
        engine.Tick();
    }
}
BENCHMARK(BM_FrameAmongHeadCanvases)->Arg(10000)->Unit(benchmark::kMicrosecond);
