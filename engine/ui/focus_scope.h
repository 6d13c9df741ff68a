#pragma once
// A panel a game controller can work without a pointer, on the panel's canvas object. While
// it is the topmost shown scope that has buttons a pointer could press there, the key-map
// buttons "Focus Up", "Focus Down", "Focus Left" and "Focus Right" (the d-pad) move a
// highlight to the nearest such button in that direction, and "Focus Press" (A) clicks the
// highlighted one. Nothing is highlighted until the first move, which picks the button nearest
// the panel's top left. The highlight tints the button's Image by focusColor; hiding the
// panel, or the button leaving the candidates, takes it off again.
//
// The keys that moved the highlight or pressed the highlighted button are claimed for the
// frame (UiSystem::ClaimButtonDown): a ButtonShortcut on the same key, such as the main
// panel's A beside a panel without a backdrop, does not click as well. Before the first move
// (no highlight) such a shortcut works as usual.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace st {

class FocusScope : public Behaviour, public UiFrameListener {
    ST_COMPONENT(FocusScope)
public:
    static constexpr const char* kUp = "Focus Up";
    static constexpr const char* kDown = "Focus Down";
    static constexpr const char* kLeft = "Focus Left";
    static constexpr const char* kRight = "Focus Right";
    static constexpr const char* kPress = "Focus Press";

    Color focusColor{1.0f, 0.78f, 0.3f, 1};

    Button* focused() const { return focused_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void AfterPointerEvents(const Input& input) override;

private:
    // Shown, interactable buttons below the scope that a pointer at their centre would hit.
    std::vector<Button*> Candidates(const UiSystem& ui) const;
    int SortingOrder() const;
    void Focus(Button* button);

    Ref<Button> focused_;
    Color restore_{1, 1, 1, 1};  // the focused button's own Image colour
};

}  // namespace st
