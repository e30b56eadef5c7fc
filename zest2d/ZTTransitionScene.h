// Scene transitions: a temporary scene that draws the outgoing and the incoming scene together,
// animates them with ordinary actions, then hands the incoming scene to the director. Touches
// reach no handler from the transition's creation until the hand-over.
#pragma once

#include "ZTScene.h"
#include "ZTTypes.h"

class ZTFiniteTimeAction;
class ZTRenderTexture;

// Gives each transition class its static constructor, of the class it is sent to.
template <class Derived, class Base>
class ZTTransitionCreator : public Base {
public:
    template <class... A>
    [[nodiscard]] static Derived* transitionWithDuration(A... args)
    {
        Derived* made = new Derived();
        if (!made->initWithDuration(args...)) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        return made;
    }
};

class ZTTransitionScene : public ZTTransitionCreator<ZTTransitionScene, ZTScene> {
public:
    // The outgoing scene is the director's running scene, or, while another transition runs,
    // the scene that transition hands over to (the director performs requests made during a
    // transition at its hand-over).
    [[nodiscard]] virtual bool initWithDuration(float duration, ZTScene* scene);
    // Sets inSceneOnTop; called once by the initialiser.
    virtual void sceneOrder();
    void draw() override;
    // Ends the animation: resets both scenes and hands over later in the same tick.
    virtual void finish();
    virtual void setNewScene(float dt);
    virtual void hideOutShowIn();
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    bool isTransition() const override { return true; }

    ZTScene* inScene() const { return inScene_; }
    ZTScene* outScene() const { return outScene_; }
    float duration() const { return duration_; }
    bool inSceneOnTop() const { return inSceneOnTop_; }

protected:
    // A call of finish on this transition, the last step of every transition's actions.
    ZTFiniteTimeAction* finishAction();
    // A call of hideOutShowIn on this transition.
    ZTFiniteTimeAction* hideOutShowInAction();
    // The node that the outgoing scene's actions run on: the outgoing scene, or, for a
    // transition made while no scene ran, a blank child of the transition, so that actions
    // ending in finish still end it.
    ZTNode* outActionTarget();
    // A blank render texture the size of the window, it and its picture centred in the window;
    // none when it cannot be made (the render texture logged why).
    static ZTRenderTexture* windowRenderTexture();

    Ref<ZTScene> inScene_;
    Ref<ZTScene> outScene_;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool sendCleanupToScene_ = false;
};

// The tag of the fade transition's colour layer.
inline constexpr int32_t kSceneFade = static_cast<int32_t>(0xFADEFADEu);

// Fades to a plain colour, swaps the scenes at the half point and fades into the new scene.
class ZTFadeTransition : public ZTTransitionCreator<ZTFadeTransition, ZTTransitionScene> {
public:
    // Black.
    [[nodiscard]] bool initWithDuration(float duration, ZTScene* scene) override;
    [[nodiscard]] virtual bool initWithDuration(float duration, ZTScene* scene, ztColor3B color);
    void onEnter() override;
    void onExit() override;

    ztColor4B color() const { return color_; }

private:
    ztColor4B color_;
};
