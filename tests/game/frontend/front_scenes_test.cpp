// The title and character select screens as their scene files hold them: every caption in the
// chosen language only (the language button shows the language's own name), the title's
// language button switching all of them at once, and every text inside its rectangle and every
// rectangle on the screen at every window size, in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_file.h"
#include "engine/store/store_system.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/captions.h"
#include "tests/game/frontend/frontend_fixture.h"
#include "tests/game/language_words.h"

namespace st::game {
namespace {

constexpr const char* kLanguageButton = "Canvas/Language/LanguageButton";

class FrontScenes : public ::testing::Test {
protected:
    // The scene file as shipped, started with the fake ad services; `language` stored first
    // unless it is -1.
    void Start(const std::string& name, int language = -1) {
        engine.reset();
        engine = test::MakeEngine();
        if (language >= 0) GameSaveStore().SaveInt("iLanguage", language);
        SceneLoadResult loaded = SceneLoader(ST_SOURCE_DIR "/assets/prefabs")
                                     .LoadFile(ST_SOURCE_DIR "/assets/scenes/" + name + ".json");
        ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
        engine->SetScene(std::move(loaded.scene));
        for (TitleManager* m : engine->scene().FindComponents<TitleManager>(true)) m->UseAdServices(env.ads.a, env.ads.b);
        for (CharacterSelectManager* m : engine->scene().FindComponents<CharacterSelectManager>(true))
            m->UseAdServices(env.ads.a, env.ads.b);
        engine->Tick();  // start-ups
    }

    GameObject& At(const std::string& path) {
        GameObject* o = engine->scene().FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    // No text of the scene, shown or hidden, in the other language but the language button's
    // name of the language; returns the captioned labels seen.
    int ExpectOnlyLanguage(int language, const std::string& where) {
        int captions = 0;
        for (Text* t : engine->scene().FindComponents<Text>(true)) {
            const std::string path = t->gameObject().Path();
            if (path == std::string(kLanguageButton) + "/Label" || t->text.empty()) continue;
            if (t->gameObject().GetComponent<CaptionLabel>()) ++captions;
            EXPECT_FALSE(test::OfTheOtherLanguage(t->text, language)) << path << " '" << t->text << "' (" << where << ")";
        }
        return captions;
    }

    test::FrontendEnvironment env;
    std::unique_ptr<Engine> engine;
};

TEST_F(FrontScenes, TheTitlesLanguageButtonSwitchesEveryCaptionAndThePanelAtOnce) {
    Start("TitleScene");
    ASSERT_EQ(At(kLanguageButton + std::string("/Label")).GetComponent<Text>()->text, "English");
    EXPECT_GE(ExpectOnlyLanguage(0, "at start"), 4);
    for (int language : {1, 0}) {
        ASSERT_TRUE(At(kLanguageButton).GetComponent<Button>()->Click());
        EXPECT_EQ(At(kLanguageButton + std::string("/Label")).GetComponent<Text>()->text,
                  language == 1 ? "日本語" : "English");
        // At once, without a frame in between.
        EXPECT_GE(ExpectOnlyLanguage(language, "after the switch to " + std::to_string(language)), 4);
        EXPECT_EQ(At("Canvas/StartButton/Label").GetComponent<Text>()->text, language == 1 ? "スタート" : "START");
        EXPECT_EQ(At("Canvas/SelectOther/App0/Title").GetComponent<Text>()->text,
                  language == 1 ? "タウンカフェ" : "Town Cafe");
        EXPECT_EQ(GameSaveStore().LoadInt("iLanguage", -1), language);
    }
}

// Both screens start in the stored language, hidden parts (the other characters' name plates,
// the loading canvases) included; the select screen has no switch of its own.
TEST_F(FrontScenes, BothScreensStartInTheStoredLanguageOnly) {
    for (const char* scene : {"TitleScene", "CharacterSelectScene"}) {
        for (int language : {1, 0}) {
            const std::string where = std::string(scene) + ", language " + std::to_string(language);
            Start(scene, language);
            EXPECT_GE(ExpectOnlyLanguage(language, where), 4) << where;
        }
    }
    EXPECT_EQ(At("Characters/Character0/NamePlate/Plate/Text").GetComponent<Text>()->text, "Vuz");
    EXPECT_EQ(At("CanvasUI/ButtonStart/Label").GetComponent<Text>()->text, "START");
}

TEST_F(FrontScenes, EveryTextFitsAndEveryRectangleIsOnTheScreenAtEverySizeInBothLanguages) {
    const Vec2 sizes[] = {{800, 600}, {1280, 590}, {1920, 1080}, {2400, 1080}, {2340, 1080}, {1280, 720}};
    for (const char* scene : {"TitleScene", "CharacterSelectScene"}) {
        for (int language : {0, 1}) {
            Start(scene, language);
            if (std::string(scene) == "CharacterSelectScene") {
                // The loading parts too, which a start shows.
                At("CanvasNowLoading").SetActive(true);
                At("CanvasUI/LoadingUi").SetActive(true);
            }
            UiSystem& ui = engine->System<UiSystem>();
            for (const Vec2 size : sizes) {
                ASSERT_TRUE(ui.SetScreenSize(size));
                ui.Layout();
                const std::string where = std::string(scene) + " at " + std::to_string(int(size.x)) + "x" +
                                          std::to_string(int(size.y)) + ", language " + std::to_string(language);
                int texts = 0;
                for (UiRect* r : engine->scene().FindComponents<UiRect>()) {
                    if (!r->gameObject().activeInHierarchy()) continue;
                    const Vec4 s = r->screenRect;
                    EXPECT_TRUE(s.x >= -0.5f && s.y >= -0.5f && s.x + s.z <= size.x + 0.5f && s.y + s.w <= size.y + 0.5f)
                        << r->gameObject().Path() << " leaves the screen (" << where << ")";
                    const Text* t = r->gameObject().GetComponent<Text>();
                    if (!t || t->text.empty()) continue;
                    ++texts;
                    const std::string what = r->gameObject().Path() + " '" + t->text + "' (" + where + ")";
                    EXPECT_LE(t->preferredHeight(), r->rect.w + 0.5f) << what;
                    if (!t->wrap) {
                        EXPECT_LE(t->preferredWidth(), r->rect.z + 0.5f) << what;
                    }
                    // Readable: the glyphs at least 12 pixels on the screen.
                    ASSERT_GT(r->rect.z, 0.0f) << what;
                    EXPECT_GE(float(t->fontSize) * s.z / r->rect.z, 12.0f) << what;
                }
                EXPECT_GE(texts, 4) << where;
            }
        }
    }
}

}  // namespace
}  // namespace st::game
