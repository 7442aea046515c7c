// tests/game/run_fixture.h
// A hand-built scene with just what a run touches: the controller with its HUD, overlay, failure
// panel and sounds, the ball with its effects, the plate marker, a hazard and a camera. Analytics go
// to a recording client. The controller's start-up runs on the first step, leaving it paused;
// run() then switches to running on a level record without building a tower.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/event_recorder.h"
#include "ball/ball.h"
#include "ball/spin.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "localisation/localisation_control.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/services/attribution_client.h"
#include "platform/services/social_client.h"
#include "platform/services/text_resource.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"
#include "tower/difficulty.h"
#include "tower/plate.h"
#include "ui/tab_manager.h"

// Keeps every tracked event, in order.
class RecordingAttribution final : public AttributionClient {
public:
    // Holds copies of the name and values, so an entry stays readable after the tracking call has
    // returned.
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };
    void setDevKey(const std::string&) override {}
    void setAppId(const std::string&) override {}
    void init(const std::string&, const std::string&) override {}
    void trackEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, values});
    }
    std::vector<Event> events;
};

// Drops both callbacks given to init without calling them, so code that waits for the completion
// callback gets no further in these tests.
class SilentSocial final : public SocialClient {
public:
    void init(InitComplete, VisibilityChanged) override {}
    void logAppEvent(const std::string&, std::optional<float>,
                     const std::map<std::string, std::string>&) override {}
};

class RunFixture : public WorldFixture {
protected:
    // The raw analytics pointer is taken before the client is moved into the world, which owns it
    // from then on. Activation is held back until the fields are wired. The build order matters:
    // buildBall comes before buildScreens, which hands the ball to the controller, and both
    // buildBall and buildScreens come after buildController has set g.
    RunFixture() {
        auto recording = std::make_unique<RecordingAttribution>();
        analytics = recording.get();
        world->setService<AttributionClient>(std::move(recording));
        world->setService<SocialClient>(std::make_unique<SilentSocial>());
        world->suspendActivation();
        buildController();
        buildBall();
        buildScreens();
        world->resumeActivation();
    }

    // Starts running on the first level's record, ball at height y, without a tower.
    void run(float y) {
        // The step must come first: on the first call it runs the controller's start-up, which
        // leaves the game paused and would undo the assignments below. On a later call it is one
        // more frame.
        step();
        g->m_当前难度配置 = g->关卡配置(0);
        g->暂停 = false;
        ball->object().setActive(true);
        g->m_当前小球模型->setActive(true);
        placeBall(y);
    }
    void placeBall(float y) {
        // x and z put the ball about 1.55 from the vertical axis through the origin. The velocity
        // is cleared as well, so a fall from an earlier part of the test does not carry over.
        ball->transform().setPosition(Vec3(-0.585f, y, -1.435f));
        body->setVelocity(Vec3(0, 0, 0));
    }
    // The ball's contact hook, as the physics world calls it.
    void touch(SceneObject& other) {
        // No overlap or physics step is needed. Only these three fields are filled and the rest
        // keep their defaults, so a hook that reads another field needs it set here. Tag and
        // parent are read now, so set them on the object before calling.
        Contact c;
        c.other = other;
        c.otherTag = other.tag();
        c.otherParent = other.parent();
        ball->onContact(c);
    }
    SceneObject& tagged(const std::string& name, const std::string& tag, SceneObject* parent = nullptr) {
        SceneObject& o = world->createObject(name, parent);
        o.setTag(tag);
        return o;
    }
    // Matches the exact name and ignores the values; each comparison adds 0 or 1, so the events a,
    // b, a give 2 for a.
    [[nodiscard]] int eventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == name;
        return n;
    }

    // These pointers own nothing: the objects belong to the world and are set by the build
    // functions below.
    主逻辑* g = nullptr;
    小球控制* ball = nullptr;
    Rigidbody* body = nullptr;
    SceneObject* marker = nullptr;
    SceneObject* hazard = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* overlay = nullptr;
    UIElement* failurePanel = nullptr;
    AudioSource* jumpSound = nullptr;
    RecordingAttribution* analytics = nullptr;

private:
    template <class T>
    T& child(const std::string& name, SceneObject* parent) {
        return world->createObject(name, parent).addComponent<T>();
    }

    void buildController() {
        SceneObject& root = world->createObject("主逻辑");
        g = &root.addComponent<主逻辑>();
        auto& language = child<语言本地化控制>("语言", &root);
        language.m_文本资源 = std::make_shared<TextResource>(TextResource{"测试", ""});
        g->m_当前语言本地化控制 = language;
        g->m_当前事件记录管理器 = child<事件记录管理器>("事件", &root);
        g->m_控制面板切换管理 = child<分组切换管理器>("控制面板切换", &root);
        // Each field gets a Text object of its own. They share one object name, so reach them
        // through the controller's fields, not by a name lookup. The braced list compiles only
        // while all the fields have the same type; a field of another type is wired separately.
        for (auto* t :
             {&g->m_最高得分框, &g->m_金币文本, &g->m_红心文本, &g->m_关卡文本当前, &g->m_关卡文本下个,
              &g->m_当前得分文本, &g->m_当前得分文本2, &g->m_游戏失败界面标题, &g->m_失败提示文本})
            *t = child<Text>("文本", &root);
        g->m_进度条 = child<Image>("进度条", &root);
        g->m_进度条->object().addComponent<RectTransform>();
        g->m_能量环 = child<Image>("能量环", &root);
        g->m_游戏失败界面图标 = child<Image>("图标", &root);
        g->m_游戏失败界面图标失败 = std::make_shared<Sprite>("失败", Sprite::Shape::Cross);
        // Kept as a pointer too, so that a test's playCount() counts the plays of the very source
        // the controller uses.
        jumpSound = &child<AudioSource>("跳跃音效", &root);
        g->m_跳跃音效 = *jumpSound;
        g->m_音效播放源 = child<AudioSource>("音效", &root);
        g->m_层板破碎声音 = child<AudioSource>("层板破碎", &root);
        g->m_穿过层板声音 = child<AudioSource>("穿过层板", &root);
        camera = &world->createObject("Main Camera", &root);
        g->m_主摄像机 = camera;
        hazard = &world->createObject("深渊");
        auto& h = hazard->addComponent<层控制>();
        h.m_临时层板 = true;
        g->m_当前深渊 = h;
    }

    void buildBall() {
        SceneObject& o = world->createObject("小球");
        body = &o.addComponent<Rigidbody>();
        // The body's own gravity is off, and the constraints leave height as the one free motion,
        // so the x and z from placeBall hold.
        body->useGravity = false;
        body->constraints =
            Rigidbody::kFreezePositionX | Rigidbody::kFreezePositionZ | Rigidbody::kFreezeRotation;
        o.addComponent<SphereCollider>().radius = 0.2f;
        ball = &o.addComponent<小球控制>();
        // The nesting is ball, then scaling, then model. buildScreens takes the first child of the
        // scaling object as the ball's model, so a child created here before the model would be
        // picked up in its place.
        SceneObject& scaling = world->createObject("球体缩放", &o);
        SceneObject& model = world->createObject("小球模型", &scaling);
        ball->m_球体缩放 = scaling;
        ball->m_当前自旋转 = model.addComponent<自旋转>();
        ball->m_小球弹跳声音 = child<AudioSource>("弹跳", &o);
        ball->m_掉渣子特效 = child<ParticleSystem>("掉渣子", &o);
        ball->m_接到道具特效 = child<ParticleSystem>("接到道具", &o);
        SceneObject& glow = world->createObject("高能特效", &o);
        // Starts inactive, so a test that finds the glow active knows the code under test switched
        // it on.
        glow.setActive(false);
        ball->m_高能特效 = glow;
    }

    void buildScreens() {
        g->m_当前小球控制 = *ball;
        g->m_当前小球模型 = ball->m_球体缩放->children().front();
        g->m_能量文本框 = world->createObject("能量文本", &ball->object()).addComponent<Text3D>();
        // Not handed to the controller: it is only present in the world under its scene name,
        // which therefore has to stay the shared constant.
        marker = &world->createObject(场景物体::层板指示位);
        overlay = &world->createObject("广告界面");
        g->m_广告界面 = overlay;
        SceneObject& panel = world->createObject("失败界面");
        failurePanel = &panel.addComponent<UIElement>();
        failurePanel->elementName = failurePanel->groupName = "失败界面";
        // The panel starts inactive, so finding it active in a test means something opened it.
        panel.setActive(false);
        g->m_失败界面 = *failurePanel;
        g->m_免费游戏按钮 = world->createObject("免费游戏按钮", &panel);
        g->m_继续游戏按钮 = world->createObject("继续游戏按钮", &panel);
        // Switched off by its own flag as well as by its inactive parent, so opening the panel
        // alone does not reveal this button, while the free-game button beside it appears with the
        // panel.
        g->m_继续游戏按钮->setActive(false);
    }
};
