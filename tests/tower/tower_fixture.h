// tests/tower/tower_fixture.h
// The run's hand-built scene plus the tower content of the main scene: the real templates, tower
// root, column, marker, gem and decoration templates, snow, sounds and texts. The controller's
// start-up and the templates' registration run on the first step.
#pragma once

#include "content/scene_parts.h"
#include "game/run_fixture.h"
#include "tower/crumble_steps.h"
#include "ui/timed_notice.h"

class TowerFixture : public RunFixture {
protected:
    TowerFixture() {
        world->suspendActivation();
        SceneObject& canvas = world->createObject("Canvas");
        场景上下文 s{*world, *g, canvas};
        buildTowerContent(s);
        g->m_当前分辨率文本 = world->createObject("分辨率", &canvas).addComponent<Text>();
        g->m_关卡文本选关 = world->createObject("关卡文本选关", &canvas).addComponent<Text>();
        notice = &world->createObject("通用提示框", &canvas).addComponent<UIE自动隐藏>();
        SceneObject& panel = world->createObject("提示面板", &canvas);
        noticePanel = &panel.addComponent<UIElement>();
        panel.setActive(false);
        notice->m_关联UIE = *noticePanel;
        g->m_通用提示框 = *notice;
        world->resumeActivation();
        step();
    }

    // Makes level 0 play this record.
    void useRecord(int a, int b, int c, int d) {
        auto r = std::make_shared<难度配置>();
        *r = 难度配置{a, b, c, d};
        g->m_难度配置列表.insert(g->m_难度配置列表.begin(), r);
    }
    // Builds the level and steps the frame on which the clones register.
    void build() {
        g->开始关卡();
        step();
    }
    [[nodiscard]] float layerY(float k) const { return g->m_层偏移 - k * g->m_层高; }
    [[nodiscard]] SceneObject& plate(size_t i) const { return g->m_生成层板列表.at(i)->object(); }

    UIE自动隐藏* notice = nullptr;
    UIElement* noticePanel = nullptr;
};
