// The game scene's panels running: start-up shows only the main panel, the buttons open and
// close their panels and send the persons, and every panel fits a landscape phone and a
// desktop window: its controls lie on the screen, are on top where they are, and their
// captions fit in both languages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/ui/touch_widgets.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"
#include "game/frontend/captions.h"
#include "game/persons/person.h"
#include "game/player/action_event_object.h"
#include "game/player/player_move_controller.h"
#include "tests/game/gamescene/game_scene_file.h"
#include "tests/game/language_words.h"

namespace st::game::test {
namespace {

// The panels that start hidden and that ShowOnly switches. CanvasUI, the main panel, and
// CanvasOverlay are left out, so both keep their state whichever of these is shown.
const char* const kPanels[] = {"CanvasMenu", "CanvasCommandMenu", "CanvasPersonInfo", "CanvasGameOver",
                               "CanvasBuyRestrant", "CanvasVendingMachine"};

// The name serves only the failure messages; pixels holds width, then height, as SetScreenSize
// takes them.
struct Screen {
    const char* name;
    Vec2 pixels;
};
// The shapes run from 4:3 (800 x 600) to 20:9 (2400 x 1080), so a layout is tried both where width
// is scarce and where height is.
const Screen kScreens[] = {{"landscape phone", {2340, 1080}}, {"desktop window", {1280, 720}},
                           {"small window", {800, 600}},      {"default window", {1280, 590}},
                           {"full HD", {1920, 1080}},          {"wide phone", {2400, 1080}}};

// The static's initializer runs once per process, on the first call, and the variable stays set
// for every later test. The process id in the name keeps test processes running side by side out
// of each other's data.
std::string DataDirectory() {
    static const std::string dir = [] {
        std::string d = std::string(ST_BINARY_DIR) + "/test-data/gamescene-" + std::to_string(::getpid());
        ::setenv("SCHOOLTOWN_DATA_DIR", d.c_str(), 1);
        // std::atexit takes a plain function pointer, so this lambda cannot capture `d` and builds
        // the same path again. The error_code overload reports a failed removal in `ignored`
        // instead of throwing while the process exits.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::string(ST_BINARY_DIR) + "/test-data/gamescene-" + std::to_string(::getpid()),
                                        ignored);
        });
        return d;
    }();
    return dir;
}

// Each frame counts as 1/60 s, so what a test finds after a Tick does not hang on the speed of the
// machine.
EngineConfig Deterministic() {
    EngineConfig c;
    c.deterministic = true;
    c.fixed_frame_dt = 1.0f / 60.0f;
    return c;
}

// Walks up the parents from `o`. A hit on a button's label therefore counts as a hit on the
// button, and a null `o`, meaning nothing was hit, gives false.
bool IsOrBelow(const GameObject* o, const GameObject& top) {
    for (; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so every test gets its own engine and a freshly
// loaded scene, and may leave panels open, the language switched or persons sent off without
// tidying up.
class GameScenePanels : public ::testing::Test {
protected:
    // The comma expression calls DataDirectory() for its side effect: the environment variable has
    // to be set before the Engine is constructed, and a statement in the constructor's body would
    // come after that.
    GameScenePanels() : engine((DataDirectory(), Deterministic())) {
        // Buttons hold their operations as names, such as "ExecutionEvent" with an argument; this
        // hands the engine the registry's lookup to run them by. It is set before the first Tick
        // and before any click.
        engine.SetOperationInvoker(&Registry::InvokeByName);
        SceneLoadResult loaded = LoadGameScene();
        // A fatal GoogleTest assertion cannot be used in a constructor, so a failed load throws,
        // and the test fails with the loader's own text.
        if (!loaded.ok()) throw std::runtime_error(loaded.ErrorText());
        engine.SetScene(std::move(loaded.scene));
        engine.Tick();  // start-ups
    }

    GameObject& At(const std::string& path) {
        GameObject* o = engine.scene().FindPath(path);
        // Throwing lets callers chain on the returned reference and puts the wrong path in the
        // failure report.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    GameObject& Panel(const std::string& name) { return At("Canvases/" + name); }
    // A fatal assertion leaves only the function it stands in, so after a refused click the
    // calling test still runs on to its own checks.
    void Click(const std::string& path) { ASSERT_TRUE(At(path).GetComponent<Button>()->Click()) << path; }
    GameManager& director() { return *At("Root/GameManager").GetComponent<GameManager>(); }
    PlayerMoveController& player() { return *At("PlayerGroup/Player").GetComponent<PlayerMoveController>(); }
    UiSystem& ui() { return engine.System<UiSystem>(); }

    // Only `shown` of the panels above the main panel is shown.
    void ShowOnly(const std::string& shown) {
        // The comparison is by content, since `shown` is a std::string. An empty name matches no
        // entry and hides all the panels in the list, which leaves the main panel uncovered.
        for (const char* p : kPanels) Panel(p).SetActive(shown == p);
    }

    // Every control of the panel (buttons and touch widgets) on the screen and on top there.
    void ExpectControlsReachable(GameObject& panel, const std::string& where) {
        // Callers have just resized the screen or switched panels, so the rectangles must be laid
        // out again before they are read.
        ui().Layout();
        const Vec2 screen = ui().screen_size();
        std::vector<GameObject*> controls;
        for (Button* b : panel.GetComponentsInChildren<Button>()) controls.push_back(&b->gameObject());
        for (TouchStick* t : panel.GetComponentsInChildren<TouchStick>()) controls.push_back(&t->gameObject());
        for (TouchPad* t : panel.GetComponentsInChildren<TouchPad>()) controls.push_back(&t->gameObject());
        for (TouchDragArea* t : panel.GetComponentsInChildren<TouchDragArea>()) controls.push_back(&t->gameObject());
        // Without this a panel whose controls were not found would pass, as the loop below would
        // have nothing to check.
        ASSERT_FALSE(controls.empty()) << where;
        for (GameObject* c : controls) {
            // x and y are one corner, z the width and w the height. Half a pixel of rounding is
            // allowed: on an 800 pixel wide screen a control at x = 700 and 100.4 wide ends at
            // 800.4 and passes, while one 101 wide ends at 801 and fails.
            const Vec4 r = c->GetComponent<UiRect>()->screenRect;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.z <= screen.x + 0.5f && r.y + r.w <= screen.y + 0.5f)
                << c->Path() << " leaves the screen (" << where << ")";
            // Only the centre is probed, so something that covers just an edge of the control goes
            // unnoticed here. An empty result fails too and is reported as "nothing".
            const GameObject* hit = ui().HitTest(c->GetComponent<UiRect>()->ScreenCenter());
            EXPECT_TRUE(IsOrBelow(hit, *c)) << c->Path() << " is covered by " << (hit ? hit->Path() : "nothing")
                                            << " (" << where << ")";
        }
    }

    // Every non-empty text of the panel fits its rectangle at its font size.
    void ExpectTextsFit(GameObject& panel, const std::string& where) {
        ui().Layout();
        for (Text* t : panel.GetComponentsInChildren<Text>()) {
            // Labels may be empty until something writes them; they have nothing to measure.
            if (t->text.empty()) continue;
            const Vec4 r = t->gameObject().GetComponent<UiRect>()->rect;
            // Its lines' height, one line or wrapped (a script's line is taller than its font size).
            EXPECT_LE(t->preferredHeight(), r.w + 0.5f) << t->gameObject().Path() << " '" << t->text << "' (" << where << ")";
            // A word longer than the line still overflows a wrapped text, so widths are checked too.
            const float widest = t->wrap ? r.z : t->preferredWidth();
            EXPECT_LE(widest, r.z + 0.5f) << t->gameObject().Path() << " '" << t->text << "' (" << where << ")";
        }
    }

    // The labels the player writes, in the given language, at their longest.
    void Relabel(int language) {
        // Writes the labels directly instead of pressing the language button, so that long values
        // can be chosen. Measure before the next Tick, because the player refreshes labels of its
        // own in a frame and could replace these.
        const MessageData& tables = *At("MessageData").GetComponent<MessageData>();
        PlayerMoveController& p = player();
        const bool jp = language == 1;
        // Label i takes entry i of its table. The label list sets the bound, so each table needs
        // at least as many entries as there are labels; the two loops below rely on the same.
        for (int i = 0; i < p.textGoList.Count(); ++i) p.textGoList[i]->text = (jp ? tables.goList_jp : tables.goList_en)[i];
        for (int i = 0; i < p.textEventList.Count(); ++i)
            p.textEventList[i]->text = (jp ? tables.eventList_jp : tables.eventList_en)[i];
        for (int i = 0; i < p.textPersonActionList.Count(); ++i)
            p.textPersonActionList[i]->text = (jp ? tables.personActionList_jp : tables.personActionList_en)[i];
        p.textChangeLanguage->text = tables.languageList[language];
        // The direct writes that follow come after the captions, so where both set the same label
        // the long test value is the one that stays.
        ApplyCaptions(engine.scene(), language);
        p.textRewardAd->text = (jp ? tables.message_jp : tables.message_en)[0];
        p.textSave->text = (jp ? tables.message_jp : tables.message_en)[1];
        p.textName->text = jp ? "名前:" + p.strNameJP : "Name:" + p.strNameEN;
        p.textMoney->text = jp ? "お金:99999999円" : "Money:99999999Yen";
        p.textHp->text = "HP:100";
        p.textFps->text = "FPS:144";

        std::string name, relationship;
        for (const Person* person : engine.scene().FindComponents<Person>(true)) {
            const std::string& n = jp ? person->personNameJP : person->personNameEN;
            // size() counts bytes, and a kana or kanji takes three in UTF-8, so 太郎 counts as 6. On
            // a tie the first name found stays. Name and relationship are picked separately, so
            // the pair shown may belong to no single person.
            if (n.size() > name.size()) name = n;
            if (person->strRelationShip.size() > relationship.size()) relationship = person->strRelationShip;
        }
        p.textTargetPersonInfo->text = jp ? "情報" : "Information";
        p.textTargetPersonName->text = (jp ? "名前:" : "Name:") + name;
        p.textTargetPersonNo->text = "NO:99";
        p.textTargetPersonHp->text = "HP:100";
        p.textTargetPersonMoney->text = (jp ? "お金:" : "Money:") + std::string("99999");
        p.textTargetPersonToilet->text = (jp ? "トイレ:" : "Toilet:") + std::string("10");
        p.textTargetPersonFriendship->text = (jp ? "友好度:" : "Friendship:") + std::string("100");
        p.textTargetPersonRelationship->text = (jp ? "交際:" : "Relationship:") + relationship;
        // The clock is the one label here that hangs on the director and not on the player.
        director().textTime->text = "23:59";
    }

    Engine engine;
};

TEST_F(GameScenePanels, StartUpShowsTheMainPanelOnlyWithTheClock) {
    EXPECT_TRUE(Panel("CanvasUI").activeSelf());
    // activeSelf is the object's own flag, so each panel has to be switched off itself; a hidden
    // parent would not be enough.
    for (const char* p : kPanels) EXPECT_FALSE(Panel(p).activeSelf()) << p;
    EXPECT_FALSE(At("Canvases/CanvasOverlay/ButtonMessage").activeSelf());
    EXPECT_FALSE(At("Canvases/CanvasOverlay/ImageComment").activeSelf());
    // The fixture has run a single Tick, so this is the time the clock starts from.
    EXPECT_EQ(director().textTime->text, "08:30");
    EXPECT_TRUE(director().mainCamera->activeSelf());
    EXPECT_FALSE(director().mainCameraInner->activeSelf());
}

TEST_F(GameScenePanels, MenuButtonsOpenTheirPanelsAndCloseButtonsHideThem) {
    Click("Canvases/CanvasUI/ButtonMenu");
    EXPECT_TRUE(Panel("CanvasMenu").activeSelf());
    Click("Canvases/CanvasMenu/Window/ButtonClose");
    EXPECT_FALSE(Panel("CanvasMenu").activeSelf());

    Click("Canvases/CanvasUI/ButtonCommand");
    EXPECT_TRUE(Panel("CanvasCommandMenu").activeSelf());
    Click("Canvases/CanvasCommandMenu/Window/ButtonClose");
    EXPECT_FALSE(Panel("CanvasCommandMenu").activeSelf());

    // No button of the main panel is pressed for these two; they are switched on directly, and
    // only their close buttons are under test.
    for (const char* shop : {"CanvasBuyRestrant", "CanvasVendingMachine"}) {
        Panel(shop).SetActive(true);
        Click(std::string("Canvases/") + shop + "/Window/ButtonClose");
        EXPECT_FALSE(Panel(shop).activeSelf()) << shop;
    }

    // The message box is itself the button: clicking it is what hides it.
    director().DisplayMessage("hello");
    Click("Canvases/CanvasOverlay/ButtonMessage");
    EXPECT_FALSE(At("Canvases/CanvasOverlay/ButtonMessage").activeSelf());
}

// Event entry i and command i pass their own number; "Go Home" sends everyone home and the
// toilet command sends the first twelve students.
TEST_F(GameScenePanels, EventAndCommandButtonsPassTheirNumbersToTheDirector) {
    // std::tuple deduces const char* for the literals, so both entries have the same type although
    // the strings differ in length, as the braced list requires. The counts cover Event0 to Event4
    // and Command0 to Command6.
    for (const auto& [prefix, op, count] : {std::tuple{"Canvases/CanvasMenu/Window/Event", "ExecutionEvent", 5},
                                            std::tuple{"Canvases/CanvasCommandMenu/Window/Command", "ExecuteCommand", 7}}) {
        for (int i = 0; i < count; ++i) {
            const Button& b = *At(prefix + std::to_string(i)).GetComponent<Button>();
            // Fatal, because onClick[0] is read next. Exactly one binding also means that a click
            // cannot start a second operation.
            ASSERT_EQ(b.onClick.Count(), 1) << prefix << i;
            const ClickBinding& binding = b.onClick[0];
            EXPECT_EQ(binding.target.Get(), &director().gameObject());
            EXPECT_EQ(binding.op, op);
            EXPECT_EQ(binding.arg, i) << prefix << i;
        }
    }

    // Sending everyone home first gives all students a known mode, against which the toilet
    // command below can be told apart. No Tick runs in between, so the modes read are those the
    // click itself set.
    Click("Canvases/CanvasMenu/Window/Event1");
    for (const List<Ref<Person>>* list : {&director().studentPersonList, &director().teacherPersonList})
        for (const Ref<Person>& p : *list) EXPECT_EQ(p->personMode, PersonMode::Gohome) << p->gameObject().Path();

    Click("Canvases/CanvasCommandMenu/Window/Command6");
    // Indexes 0 to 11 are the twelve students sent. From index 12 on the mode must still be Gohome
    // from the event above, which shows that the command left the others alone.
    for (int i = 0; i < director().studentPersonList.Count(); ++i)
        EXPECT_EQ(director().studentPersonList[i]->personMode, i <= 11 ? PersonMode::GoToilet : PersonMode::Gohome) << i;
}

// The language button relabels every menu through the scene's label lists and tells the
// director; a second press goes back.
TEST_F(GameScenePanels, TheLanguageButtonRelabelsTheMenusInJapaneseAndBack) {
    const std::string menu = "Canvases/CanvasMenu/Window/";
    const auto caption = [&](const std::string& path) { return At(menu + path + "/Label").GetComponent<Text>()->text; };
    // The English caption is checked before the press, so the Japanese one below is known to come
    // from the switch.
    EXPECT_EQ(caption("GoList/Go0"), "Room 2-1");
    Click(menu + "Settings/ButtonLanguage");
    EXPECT_EQ(player().iLanguage, 1);
    EXPECT_EQ(director().iLanguage, 1);
    EXPECT_EQ(caption("Settings/ButtonLanguage"), "日本語");
    EXPECT_EQ(caption("GoList/Go0"), "教室2-1");
    EXPECT_EQ(caption("GoList/Go24"), "公園");
    EXPECT_EQ(caption("Event1"), "帰宅");
    EXPECT_EQ(caption("Settings/ButtonSave"), "保存");
    // This panel is hidden at the time, so the switch has to reach labels that are not on show.
    EXPECT_EQ(At("Canvases/CanvasPersonInfo/PersonActionMenu/Action6/Label").GetComponent<Text>()->text, "プレゼント");
    Click(menu + "Settings/ButtonLanguage");
    EXPECT_EQ(caption("GoList/Go0"), "Room 2-1");
    EXPECT_EQ(caption("Settings/ButtonRewardAd"), "Reward Ad");
}

// After each switch no panel shows a word of the other language (the language button shows
// the language's own name), and every captioned label has its caption.
TEST_F(GameScenePanels, TheLanguageSwitchLeavesNoLabelOfTheOtherLanguageOnAnyPanel) {
    const std::string language_button = "Canvases/CanvasMenu/Window/Settings/ButtonLanguage/Label";
    // The loop counts on starting in English (0): the first press then gives 1 and the second 0,
    // which tries the switch in both directions.
    ASSERT_EQ(player().iLanguage, 0);
    for (int language : {1, 0}) {
        Click("Canvases/CanvasMenu/Window/Settings/ButtonLanguage");
        ASSERT_EQ(player().iLanguage, language);
        engine.Tick();  // the player's own labels follow in the next frame
        int captions = 0;
        // The argument takes in the hidden panels as well; without it most of the menus would be
        // left out, since no panel is opened in this test.
        for (Text* t : At("Canvases").GetComponentsInChildren<Text>(true)) {
            const std::string path = t->gameObject().Path();
            if (path == language_button || t->text.empty()) continue;
            if (t->gameObject().GetComponent<CaptionLabel>()) ++captions;
            EXPECT_FALSE(OfTheOtherLanguage(t->text, language)) << path << " '" << t->text << "'";
        }
        // Empty labels are skipped above, so captions that were never filled in would raise no
        // failure there. This lower bound is what catches them.
        EXPECT_GE(captions, 30) << "the captions are set, hidden panels included";
    }
}

// The information panel open on a person: the language button relabels it at once with the
// person's own figures in the new language, not with the bare captions.
TEST_F(GameScenePanels, TheLanguageSwitchRelabelsTheOpenInformationPanelWithItsPerson) {
    Person& person = *director().studentPersonList[0];
    // A chosen figure, so that the expected "Money:4321" cannot be met by a default value or by
    // the bare caption.
    person.iMoney = 4321;
    // ShowPersonInfo takes no argument, so the person has to be set as the target before the call.
    player().targetPerson = &person;
    player().ShowPersonInfo();
    PlayerMoveController& p = player();
    // Built once outside the table because this label reads the same in both languages.
    const std::string no = "NO:" + std::to_string(person.iNo);
    const struct {
        int language;
        std::string info, name, money;
    } cases[] = {{1, "情報", "名前:" + person.personNameJP, "お金:4321"},
                 {0, "Information", "Name:" + person.personNameEN, "Money:4321"}};
    // With an empty name the expected text would be just "名前:", and the comparison could no longer
    // tell a filled label from a bare caption.
    ASSERT_FALSE(person.personNameJP.empty());
    for (const auto& c : cases) {
        // There is no Tick after the click, so the labels must already be right when the click
        // returns, not one frame later.
        Click("Canvases/CanvasMenu/Window/Settings/ButtonLanguage");
        ASSERT_EQ(p.iLanguage, c.language);
        EXPECT_EQ(p.textTargetPersonInfo->text, c.info);
        EXPECT_EQ(p.textTargetPersonName->text, c.name);
        EXPECT_EQ(p.textTargetPersonMoney->text, c.money);
        EXPECT_EQ(p.textTargetPersonNo->text, no);
        // A label reduced to its caption ends in a colon: "HP:" fails, "HP:100" passes. The
        // figures themselves are not compared.
        for (const Ref<Text>* label : {&p.textTargetPersonHp, &p.textTargetPersonToilet, &p.textTargetPersonFriendship})
            EXPECT_NE((*label)->text.back(), ':') << (*label)->text << " has lost its figure";
    }
}

// An action point's comment, shown by the point's own trigger (through the director) or by the
// player's, is its caption in the chosen language, and follows a switch while it is shown; a
// comment that names no caption shows as it is.
TEST_F(GameScenePanels, ActionPointCommentsShowInTheChosenLanguageOnly) {
    const std::vector<ActionEventObject*> points = engine.scene().FindComponents<ActionEventObject>(true);
    // A lower bound, so that the loops below cannot pass by finding hardly any points.
    ASSERT_GE(points.size(), 10u);
    for (int language : {1, 0}) {
        Click("Canvases/CanvasMenu/Window/Settings/ButtonLanguage");
        ASSERT_EQ(player().iLanguage, language);
        for (const ActionEventObject* point : points) {
            const std::string where = point->gameObject().Path() + ", language " + std::to_string(language);
            director().DisplayComment(point->message);
            const std::string shown = director().textComment->text;
            // `message` is the name of a caption, not the words to show. Seeing it unchanged on
            // the label means that the lookup found no caption.
            EXPECT_FALSE(shown.empty() || shown == point->message) << where << " '" << shown << "'";
            EXPECT_FALSE(OfTheOtherLanguage(shown, language)) << where << " '" << shown << "'";
            // The player has its own way to show a comment. `shown` is a copy taken beforehand, so
            // this compares the player's result with the director's even if both write to the same
            // label.
            player().ShowComment(point->message);
            EXPECT_EQ(player().textComment->text, shown) << where;
        }
    }
    // Shown while the language switches: it follows; a plain comment stays as it is.
    director().DisplayComment(points[0]->message);
    // The loop above ended in language 0, so this press leads to 1, the language passed to
    // CaptionOrText below.
    Click("Canvases/CanvasMenu/Window/Settings/ButtonLanguage");
    EXPECT_EQ(director().textComment->text, CaptionOrText(points[0]->message, 1));
    // CaptionOrText can hand back the text it was given, so the line above could agree on an
    // untranslated name; this asks for real Japanese.
    EXPECT_TRUE(HasJapanese(director().textComment->text));
    director().DisplayComment("plain words, no caption");
    Click("Canvases/CanvasMenu/Window/Settings/ButtonLanguage");
    EXPECT_EQ(director().textComment->text, "plain words, no caption");
}

// Escape closes the panel in front, then the one behind; with none open it changes nothing.
TEST_F(GameScenePanels, EscapeClosesTheTopmostOpenPanelOnly) {
    Input& input = engine.System<InputSystem>().input();
    // Press and release each get a Tick of their own, so the key is up again before the next call
    // and that call counts as a new press.
    const auto escape = [&] {
        ASSERT_TRUE(input.InjectKey("Escape", true));
        engine.Tick();
        ASSERT_TRUE(input.InjectKey("Escape", false));
        engine.Tick();
    };
    Click("Canvases/CanvasUI/ButtonMenu");
    Click("Canvases/CanvasUI/ButtonCommand");
    engine.Tick();
    escape();
    EXPECT_FALSE(Panel("CanvasCommandMenu").activeSelf());
    EXPECT_TRUE(Panel("CanvasMenu").activeSelf());
    escape();
    EXPECT_FALSE(Panel("CanvasMenu").activeSelf());
    // The third press finds no panel of the list open. The main panel must stay, as Escape closes
    // only what lies above it.
    escape();
    EXPECT_TRUE(Panel("CanvasUI").activeSelf());
    for (const char* p : kPanels) EXPECT_FALSE(Panel(p).activeSelf()) << p;
}

TEST_F(GameScenePanels, EveryPanelsControlsAreOnScreenAndOnTopOnAPhoneAndADesktop) {
    for (const Screen& s : kScreens) {
        ASSERT_TRUE(ui().SetScreenSize(s.pixels));
        // The main panel is checked with nothing open, because a panel in front would cover its
        // buttons and fail the hit test.
        ShowOnly("");
        ExpectControlsReachable(Panel("CanvasUI"), std::string("main panel, ") + s.name);
        for (const char* p : kPanels) {
            // The main panel stays active behind, so a passing hit test also shows that this panel
            // lies in front of it.
            ShowOnly(p);
            ExpectControlsReachable(Panel(p), std::string(p) + ", " + s.name);
        }
        ShowOnly("");
        director().DisplayMessage("message");
        ExpectControlsReachable(At("Canvases/CanvasOverlay"), std::string("message, ") + s.name);
        // The message has to go before the next screen size, where it could cover the controls of
        // the main panel.
        director().CloseMessage();
    }
}

TEST_F(GameScenePanels, EveryCaptionFitsInBothLanguagesOnAPhoneAndADesktop) {
    for (const Screen& s : kScreens) {
        ASSERT_TRUE(ui().SetScreenSize(s.pixels));
        // Every screen is measured in both languages, and each round covers the main panel, the
        // overlay and the panels of the list. That makes 6 x 2 x 8 = 96 checks, so `where` names
        // both screen and language to place a failure.
        for (int language : {0, 1}) {
            Relabel(language);
            const std::string where = std::string(s.name) + ", language " + std::to_string(language);
            // The message stays open through the round: only text sizes are measured here, so it
            // does not matter what it covers.
            director().DisplayMessage(language == 1 ? "特定の生徒がPCルームに行きます" : "You have been reported to the police");
            // Not the name of a caption, so it is shown as it stands, with both scripts in one
            // text; the overlay check then measures the same comment in either language.
            director().DisplayComment("Changing room: swimwear / 更衣室：水着");
            ShowOnly("");
            ExpectTextsFit(Panel("CanvasUI"), "main panel, " + where);
            ExpectTextsFit(At("Canvases/CanvasOverlay"), "overlay, " + where);
            for (const char* p : kPanels) {
                ShowOnly(p);
                ExpectTextsFit(Panel(p), std::string(p) + ", " + where);
            }
        }
    }
}

}  // namespace
}  // namespace st::game::test
