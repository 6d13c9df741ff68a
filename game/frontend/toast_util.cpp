#include "game/frontend/toast_util.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace st::game {

void ToastUtil::ShowText(Behaviour& mb, std::string text) {
    const ToastSettings& s = settings;
    Scene& scene = mb.gameObject().scene();

    GameObject& canvas_object = scene.CreateObject("ToastCanbas");
    Canvas& canvas = canvas_object.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    canvas_object.AddComponent<UiRect>();

    GameObject& image_object = scene.CreateObject("Image", &canvas_object);
    UiRect& image_rect = image_object.AddComponent<UiRect>();
    Image& image = image_object.AddComponent<Image>();
    image.sprite = s.imgSprite;
    image.color = s.imgColor;
    image_rect.anchoredPosition = s.startPos;

    GameObject& text_object = scene.CreateObject("Text", &image_object);
    UiRect& text_rect = text_object.AddComponent<UiRect>();
    text_rect.anchoredPosition = Vec2(0, 0);
    text_rect.sizeDelta = Vec2(0, 0);  // unconstrained, so the first reading is the unwrapped width
    Text& label = text_object.AddComponent<Text>();
    label.alignment = TextAnchor::MiddleCenter;
    label.fontSize = s.fontSize;
    label.text = std::move(text);
    label.SetEnabled(true);
    label.color = s.textColor;

    // Twice: the preferred height depends on the width just set, so the second reading gives a
    // one-line text its true height.
    Vec2 size(0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        size = Vec2(label.preferredWidth(), label.preferredHeight());
        text_rect.sizeDelta = size;
    }
    image_rect.sizeDelta = size + Vec2(float(s.pad), float(s.pad));

    const int frames = s.moveFrame > 0 ? s.moveFrame : 1;
    const Vec2 dif = (s.endPos - s.startPos) * (1.0f / float(frames));
    mb.StartSequence(DoToast(&image_rect, dif, &canvas_object));
}

Sequence ToastUtil::DoToast(Ref<UiRect> rec, Vec2 dif, Ref<GameObject> g) {
    // Positions are start + i steps rather than sums of steps, so the toast comes to rest
    // exactly where it should.
    const Vec2 start = rec->anchoredPosition;
    const int move_frames = settings.moveFrame > 0 ? settings.moveFrame : 1;
    const int wait_frames = settings.waitFrame;
    for (int i = 1; i <= move_frames; ++i) {
        rec->anchoredPosition = start + dif * float(i);
        co_await NextFrame();
    }
    for (int i = 1; i <= wait_frames; ++i) co_await NextFrame();
    Destroy(g.Get());
}

}  // namespace st::game
