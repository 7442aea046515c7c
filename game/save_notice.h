// game/save_notice.h
// The notice that this launch's progress will not be saved: a file that is read-only, locked, on a
// full disk or owned by another launch of the game. The store says so in its log line; a player
// sees it in the common timed notice, in their language, when play starts and whenever saving stops
// later on. The notice's own text comes back once it has gone.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Text;
class UIE自动隐藏;

class 存档提示 : public Component {
public:
    Ref<UIE自动隐藏> m_提示框;  // the common notice's countdown (scene-set)
    Ref<Text> m_提示文本;       // the common notice's text (scene-set)
    bool m_已提示 = false;      // shown since saving last stopped
    bool m_显示中 = false;      // the notice shows this text now
    std::string m_原文;         // the notice's own text, given back when it hides

    void onUpdate() override;  // shows the notice once each time the store stops saving

    // The notice in the language of the scene's texts ("中文" or "英文").
    [[nodiscard]] static const char* 文本(const std::string& 语言);
};
