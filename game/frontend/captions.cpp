/*
 * Holds the fixed interface captions in two languages and puts them on text labels. A label is
 * tied to its caption by the key in a CaptionLabel, so ApplyCaptions can rewrite a scene's labels
 * for another language. SetCaptionOrText sets one label at run time and keeps that key in step
 * with what the label shows. The same table is also exported as JSON for the scene generator.
 */
#include "game/frontend/captions.h"

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"
#include "game/shared/language.h"

namespace st::game {
namespace {

// Each entry is key, English, Japanese. Keys must be unique: Find returns the first match, while
// the JSON export would keep the last. Texts may repeat, as "Menu" does under the keys Menu and
// MenuTitle.
constexpr CaptionEntry kCaptions[] = {
    // Main panel
    {"Menu", "Menu", "メニュー"},
    {"Command", "Command", "コマンド"},
    {"Shoot", "Shoot", "撃つ"},
    // Panels
    {"Close", "Close", "閉じる"},
    {"MenuTitle", "Menu", "メニュー"},
    {"GoTo", "Go to", "移動"},
    {"Events", "Events", "イベント"},
    {"CommandsTitle", "Commands", "コマンド"},
    {"ActionsTitle", "Actions", "アクション"},
    // The person's information panel until it shows a person
    {"InfoTitle", "Information", "情報"},
    {"InfoName", "Name:", "名前:"},
    {"InfoNo", "NO:", "NO:"},
    {"InfoHp", "HP:", "HP:"},
    {"InfoMoney", "Money:", "お金:"},
    {"InfoToilet", "Toilet:", "トイレ:"},
    {"InfoFriendship", "Friendship:", "友好度:"},
    {"InfoRelationship", "Relationship:", "交際:"},
    // Command menu, commands 0-6
    {"Command0", "Call the teachers", "先生を呼ぶ"},
    {"Command1", "Call the police", "警察を呼ぶ"},
    {"Command2", "Students to the PC room", "生徒をPCルームへ"},
    {"Command3", "Meeting room 1F", "会議室1Fへ"},
    {"Command4", "Meeting room 2F", "会議室2Fへ"},
    {"Command5", "Everyone to the restaurant", "全員レストランへ"},
    {"Command6", "Students to the toilet", "生徒をトイレへ"},
    // The menu's rewarded ads
    {"AdsTitle", "Ads", "広告"},
    {"ClothesAd", "Clothes (ad)", "広告で衣服"},
    {"HairStyleAd", "Hairstyle (ad)", "広告で髪型"},
    // Game over
    {"GameOver", "GAME OVER", "ゲームオーバー"},
    {"ToTitle", "Title", "タイトルへ"},
    {"ContinueAd", "Continue (ad)", "広告を見て再開"},
    {"ContinueVideo", "Continue (video)", "動画を見て再開"},
    {"CoinVideo", "1000 yen (video)", "動画で1000円"},
    // Shops
    {"Restaurant", "Restaurant", "レストラン"},
    {"Restaurant0", "Curry rice 500 yen", "カレー 500円"},
    {"Restaurant1", "Ramen 600 yen", "ラーメン 600円"},
    {"Restaurant2", "Set meal 800 yen", "定食 800円"},
    {"Restaurant3", "Ice cream 300 yen", "アイス 300円"},
    {"VendingMachine", "Vending machine", "自動販売機"},
    {"Vending0", "Green tea 150 yen", "緑茶 150円"},
    {"Vending1", "Cola 160 yen", "コーラ 160円"},
    {"Vending2", "Water 110 yen", "水 110円"},
    {"Vending3", "Coffee 130 yen", "コーヒー 130円"},
    // The comments of the action points, shown when the player arrives
    {"CommentToilet", "Use the toilet with X", "Xでトイレ"},
    {"CommentUrinal", "Use the urinal with X", "Xで小便器"},
    {"CommentSit", "Sit down with X", "Xで座る"},
    {"CommentSwimwear", "Changing room: swimwear", "更衣室：水着"},
    {"CommentPoolClothes", "Changing room: clothes", "更衣室：服"},
    {"CommentBathTowel", "Bath: towel", "浴場：バスタオル"},
    {"CommentBathing", "Bath: bathing", "浴場：入浴"},
    {"CommentBathClothes", "Bath: clothes", "浴場：服"},
    // Title and character select screens
    {"TitleName", "School Town", "スクールタウン"},
    {"Start", "START", "スタート"},
    {"Language", "Language", "言語"},
    {"MoreGames", "More games", "ほかのゲーム"},
    {"ChooseCharacter", "Choose your character", "キャラクターをえらんでね"},
    {"NowLoading", "Now Loading...", "よみこみ中…"},
    // The selectable characters' name plates, by character number
    {"CharacterName0", "Vuz", "ヴズ"},
    {"CharacterName1", "Riraro", "リラロ"},
    {"CharacterName2", "Zevovo", "ゼヴォヴォ"},
    {"CharacterName3", "Rizize", "リジゼ"},
    {"CharacterName4", "Radud", "ラドゥド"},
};

// The match is exact and case-sensitive. The pointer refers to the constant table, so it stays
// valid for the whole run.
const CaptionEntry* Find(std::string_view key) {
    for (const CaptionEntry& e : kCaptions)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace

std::span<const CaptionEntry> CaptionTable() { return kCaptions; }

// The strict lookup: an unknown key and an unknown language both give nullopt, and the caller
// cannot tell which it was. CaptionOrText below has a fallback for both cases.
std::optional<std::string_view> CaptionText(std::string_view key, std::int32_t language) {
    const CaptionEntry* e = Find(key);
    if (e == nullptr || !IsKnownLanguage(language)) return std::nullopt;
    return language == kLanguageJapanese ? e->jp : e->en;
}

// The text is first tried as a key: "GoTo" in Japanese gives "移動", while a text that is no key
// comes back unchanged. A plain text that happens to equal a key is therefore translated. Any
// language other than Japanese gives the English caption.
std::string CaptionOrText(std::string_view text, std::int32_t language) {
    const CaptionEntry* e = Find(text);
    if (e == nullptr) return std::string(text);
    return std::string(language == kLanguageJapanese ? e->jp : e->en);
}

void SetCaptionOrText(Text& label, std::string_view text, std::int32_t language) {
    CaptionLabel* caption = label.gameObject().GetComponent<CaptionLabel>();
    if (Find(text) != nullptr) {
        // The mark is added only when a caption is first needed; a label that only ever shows
        // plain text gets none.
        if (caption == nullptr) caption = &label.gameObject().AddComponent<CaptionLabel>();
        caption->key = std::string(text);
    } else if (caption != nullptr) {
        // The key is emptied but the component stays. With the old key left in, the next
        // ApplyCaptions would overwrite the plain text with the former caption.
        caption->key.clear();
    }
    label.text = CaptionOrText(text, language);
}

// Returns how many labels were written, including those whose text was already the same.
int ApplyCaptions(Scene& scene, std::int32_t language) {
    // Shared by all calls and scenes, so a missing key is logged once per run, naming the first
    // object found with it.
    static std::set<std::string, std::less<>> reported;
    int set = 0;
    for (const auto& object : scene.objects()) {
        if (object->IsDestroyed()) continue;
        const CaptionLabel* caption = object->GetComponent<CaptionLabel>();
        Text* text = caption && !caption->key.empty() ? object->GetComponent<Text>() : nullptr;
        if (text == nullptr) continue;  // no caption, or a cleared mark (SetCaptionOrText)
        // In an unknown language a label that already has text keeps it, and an empty one gets the
        // English caption.
        const bool keep = !IsKnownLanguage(language) && !text->text.empty();
        // The language passed here is already a known one, so an empty result means the key is
        // missing. The lookup runs before the keep test, so a missing key is reported even for a
        // label that keeps its text.
        const std::optional<std::string_view> value =
            CaptionText(caption->key, IsKnownLanguage(language) ? language : kLanguageEnglish);
        if (!value) {
            if (reported.insert(caption->key).second)
                Log::Error("captions: no caption '" + caption->key + "' (on " + object->name() + ")");
            continue;
        }
        if (keep) continue;
        text->text = std::string(*value);
        ++set;
    }
    return set;
}

ST_REGISTER(CaptionLabel) { c.Field("key", &CaptionLabel::key); }

// For the scene generator, which writes each captioned label's English text into the scene.
ST_REGISTER_TABLE(Captions, "captions") {
    // Becomes one object per key, such as "Close" with "en" and "jp" members.
    Json table = Json::object();
    for (const CaptionEntry& e : kCaptions) table[std::string(e.key)] = {{"en", e.en}, {"jp", e.jp}};
    return table;
}

}  // namespace st::game
