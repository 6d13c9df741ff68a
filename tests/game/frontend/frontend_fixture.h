#pragma once
// The front-end screens built in code: the title (language label, start, the panel) and the
// character select screen (models with their numbers, the carousel's buttons, both loading
// panels, the panel). The environment around them: a save store in a directory of the test's
// own, settings with three cross-promotion apps and ad identifiers, tiny scene files for the
// scenes the screens open, fake ad services and a recording address opener.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/current_settings.h"
#include "engine/platform/program_opener.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/registry.h"
#include "engine/store/store_system.h"
#include "engine/ui/widgets.h"
#include "game/frontend/character_select_manager.h"
#include "game/frontend/information.h"
#include "game/frontend/select_other.h"
#include "game/frontend/title_manager.h"
#include "game/player/character.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/game/frontend/fake_screen_ads.h"

namespace st::game::test {

inline const std::string kBannerId = "00000000000000b1";
inline const std::string kGameId = "7654321";

inline platform::Settings FrontendSettings() {
    platform::Settings s;
    s.ads.banner_ad_unit_id = kBannerId;
    s.ads.game_id = kGameId;
    s.cross_promotion.apps = {
        {"Town Cafe", "タウンカフェ", "https://example.com/apps/town-cafe"},
        {"Park Runner", "パークランナー", "https://example.com/apps/park-runner"},
        {"Sushi Counter", "すし屋カウンター", ""},
    };
    return s;
}

// The process-wide state the screens use, set for one test and put back afterwards.
class FrontendEnvironment {
public:
    FrontendEnvironment() : previousRoot_(AssetRoot()), previousSettings_(platform::CurrentSettings()) {
        ::setenv("SCHOOLTOWN_DATA_DIR", data_.path().string().c_str(), 1);
        std::filesystem::create_directories(assets_ / "scenes");
        std::filesystem::create_directories(assets_ / "prefabs");
        for (const char* name : {"CharacterSelectScene", "GameScene", "NowLoading"}) WriteScene(name);
        SetAssetRoot(assets_.path().string());
        platform::SetCurrentSettings(FrontendSettings());
        platform::SetProgramOpener(&opener);
        Information::iSelectedCharacterNo = 1;
    }
    ~FrontendEnvironment() {
        platform::SetProgramOpener(nullptr);
        platform::SetCurrentSettings(previousSettings_);
        SetAssetRoot(previousRoot_);
        Information::iSelectedCharacterNo = 1;
    }
    FrontendEnvironment(const FrontendEnvironment&) = delete;
    FrontendEnvironment& operator=(const FrontendEnvironment&) = delete;

    // A scene holding one object named after the scene, so a test sees which one is active.
    void WriteScene(const std::string& name, const std::string& text = {}) {
        std::ofstream(assets_ / ("scenes/" + name + ".json"))
            << (text.empty() ? R"({"format": 1, "name": ")" + name + R"(", "objects": [{"name": ")" + name +
                                   R"(Marker"}]})"
                             : text);
    }

    platform::RecordingOpener opener;
    FakeScreenAds ads;

private:
    st::test::TempDir data_;
    st::test::TempDir assets_;
    std::string previousRoot_;
    platform::Settings previousSettings_;
};

inline std::unique_ptr<Engine> MakeEngine() {
    EngineConfig config;
    config.deterministic = true;
    auto engine = std::make_unique<Engine>(config);
    engine->SetOperationInvoker(&Registry::InvokeByName);
    return engine;
}

// The panel: its object starts inactive, its two title texts say what the scene set.
struct PanelParts {
    SelectOther* panel = nullptr;
    std::vector<Text*> titles;
};

inline PanelParts BuildPanel(Scene& scene, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject("SelectOther", parent);
    object.SetActive(false);
    PanelParts parts;
    for (int i = 0; i < 2; ++i) {
        Text& title = scene.CreateObject("App" + std::to_string(i), &object).AddComponent<Text>();
        title.text = "scene text " + std::to_string(i);
        parts.titles.push_back(&title);
    }
    parts.panel = &object.AddComponent<SelectOther>();
    for (Text* t : parts.titles) parts.panel->textAppTitle.Add(t);
    return parts;
}

struct TitleParts {
    TitleManager* manager = nullptr;
    Text* language = nullptr;
    PanelParts panel;
};

inline TitleParts BuildTitle(Engine& engine, FakeScreenAds& ads) {
    Scene& scene = engine.scene();
    TitleParts parts;
    parts.language = &scene.CreateObject("LanguageLabel").AddComponent<Text>();
    parts.panel = BuildPanel(scene);
    parts.manager = &scene.CreateObject("TitleManager").AddComponent<TitleManager>();
    parts.manager->textLanguage = parts.language;
    parts.manager->selectOther = parts.panel.panel;
    parts.manager->UseAdServices(ads.a, ads.b);
    return parts;
}

struct SelectParts {
    CharacterSelectManager* manager = nullptr;
    std::vector<GameObject*> models;
    GameObject* prev = nullptr;
    GameObject* next = nullptr;
    GameObject* start = nullptr;
    GameObject* canvasUI = nullptr;
    GameObject* canvasNowLoading = nullptr;
    GameObject* loadingUi = nullptr;
    PanelParts panel;

    // Index of the one visible model, or -1 when none or several are.
    int VisibleIndex() const {
        int found = -1;
        for (std::size_t i = 0; i < models.size(); ++i) {
            if (!models[i]->activeSelf()) continue;
            if (found != -1) return -1;
            found = int(i);
        }
        return found;
    }
    bool ButtonsShown() const { return prev->activeSelf() || next->activeSelf() || start->activeSelf(); }
};

// numbers: the iCharacterNo of each model, in list order.
inline SelectParts BuildSelect(Engine& engine, FakeScreenAds& ads, std::vector<int> numbers = {0, 1, 2, 3, 4}) {
    Scene& scene = engine.scene();
    SelectParts p;
    GameObject& characters = scene.CreateObject("Characters");
    for (int n : numbers) {
        GameObject& model = scene.CreateObject("Character" + std::to_string(n), &characters);
        model.AddComponent<Character>().iCharacterNo = n;
        p.models.push_back(&model);
    }
    p.canvasUI = &scene.CreateObject("CanvasUI");
    p.canvasUI->SetActive(false);
    auto button = [&](const char* name) {
        GameObject& b = scene.CreateObject(name, p.canvasUI);
        b.AddComponent<Button>();
        return &b;
    };
    p.prev = button("ButtonPrev");
    p.next = button("ButtonNext");
    p.start = button("ButtonStart");
    p.loadingUi = &scene.CreateObject("LoadingUi", p.canvasUI);
    Slider& bar = scene.CreateObject("Slider", p.loadingUi).AddComponent<Slider>();
    Text& percent = scene.CreateObject("TextProgress", p.loadingUi).AddComponent<Text>();
    p.canvasNowLoading = &scene.CreateObject("CanvasNowLoading");
    Slider& loadingBar = scene.CreateObject("SliderNowLoading", p.canvasNowLoading).AddComponent<Slider>();
    p.panel = BuildPanel(scene);

    CharacterSelectManager& m = scene.CreateObject("CharacterSelectManager").AddComponent<CharacterSelectManager>();
    for (GameObject* model : p.models) m.characterList.Add(model->GetComponent<Character>());
    m.buttonPrev = p.prev->GetComponent<Button>();
    m.buttonNext = p.next->GetComponent<Button>();
    m.buttonStart = p.start->GetComponent<Button>();
    m.canvasUI = p.canvasUI;
    m.canvasNowLoading = p.canvasNowLoading;
    m.sliderNowLoading = &loadingBar;
    m.LoadingUi = p.loadingUi;
    m.Slider = &bar;
    m.textProgress = &percent;
    m.selectOther = p.panel.panel;
    m.UseAdServices(ads.a, ads.b);
    p.manager = &m;
    return p;
}

}  // namespace st::game::test
