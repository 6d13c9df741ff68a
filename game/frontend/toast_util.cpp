#include "game/frontend/toast_util.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"

namespace st::game {
namespace {

constexpr float kMargin = 40;  // canvas units kept clear beside a wrapped toast

float CanvasWidthInUnits(const Canvas& canvas) {
    const Vec2 screen = ScreenSize();
    const float scale = CanvasScaleFactor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight, canvas.scaleMode);
    return scale > 0 ? screen.x / scale : 0.0f;
}

}  // namespace

void ToastUtil::ShowText(Behaviour& mb, std::string text) {
    const ToastSettings& s = settings;
    Scene& scene = mb.gameObject().scene();

    GameObject& canvas_object = scene.CreateObject("ToastCanbas");
    Canvas& canvas = canvas_object.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    canvas.referenceResolution = s.referenceResolution;
    canvas.scaleMode = CanvasScaleMode::Expand;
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
    // A text wider than the canvas wraps at the canvas width (less the padding and a margin).
    const float widest = CanvasWidthInUnits(canvas) - float(s.pad) - kMargin;
    if (widest > 0 && size.x > widest) {
        text_rect.sizeDelta = Vec2(widest, size.y);
        size = Vec2(widest, label.preferredHeight());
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
