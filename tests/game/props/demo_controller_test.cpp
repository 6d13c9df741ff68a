// The demonstration character: "Vertical" runs it forward at forwardSpeed and into Locomotion,
// "Jump" while running pushes its body up and sets the jump flag, "Jump" while standing asks
// for Cute1; its help box shows the six key lines.
#include "engine/physics/physics_body.h"
#include "engine/ui/widgets.h"
#include "game/props/demo_controller.h"
#include "tests/game/props/prop_fixture.h"

namespace st::game::test {
namespace {

class DemoCharacter : public PropScene {
protected:
    DemoCharacter() : PropScene(0.02f) {}  // one physics step a frame
    void SetUp() override {
        const std::string path = std::string(ST_SOURCE_DIR) + "/assets/scenes/Structure 01.json";
        SceneLoadResult r = SceneLoader(std::string(ST_SOURCE_DIR) + "/assets/prefabs").LoadFile(path);
        ASSERT_TRUE(r.ok()) << r.ErrorText();
        engine.SetScene(std::move(r.scene));
        engine.RunPendingStarts();
        character = engine.scene().Find("Character");
        c = character->GetComponent<controller>();
        Ticks(25);  // settle on the ground
    }
    Input& In() { return engine.System<InputSystem>().input(); }
    GameObject* character = nullptr;
    controller* c = nullptr;
};

TEST_F(DemoCharacter, RunsForwardJumpsWhileRunningAndWavesWhileStanding) {
    EXPECT_EQ(c->currentBaseState, "Base Layer.Idle_A");
    ASSERT_TRUE(In().InjectKey("Space", true));  // Jump while standing: Cute1
    Ticks(1);
    ASSERT_TRUE(In().InjectKey("Space", false));
    Ticks(1);
    EXPECT_TRUE(c->anim->GetBool("Cute1") || c->anim->currentState() == "Cute1");
    Ticks(100);

    const Vec3 start = character->transform().position();
    ASSERT_TRUE(In().SetAxisOverride("Vertical", 1.0f));
    Ticks(50);  // one second
    const Vec3 moved = character->transform().position() - start;
    EXPECT_NEAR(moved.z, 7.0f, 0.3f) << "forwardSpeed along its facing (+z)";
    EXPECT_EQ(c->currentBaseState, "Base Layer.Locomotion");

    const float vy = character->GetComponent<PhysicsBody>()->velocity().y;
    ASSERT_TRUE(In().InjectKey("Space", true));
    Ticks(1);
    EXPECT_NEAR(character->GetComponent<PhysicsBody>()->velocity().y - vy, c->jumpPower, 0.5f);
    Ticks(3);
    EXPECT_EQ(c->anim->currentState(), "Jump");
}

TEST_F(DemoCharacter, HelpBoxListsTheKeys) {
    GameObject* box = character->FindChild("InteractionHelp/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FindChild("Title")->GetComponent<Text>()->text, "Interaction");
    EXPECT_EQ(box->FindChild("Line1")->GetComponent<Text>()->text, "Up/Down Arrow : Go Forwald/Go Back");
    EXPECT_EQ(box->FindChild("Line6")->GetComponent<Text>()->text, "Alt : LookAt Camera");
}

}  // namespace
}  // namespace st::game::test
