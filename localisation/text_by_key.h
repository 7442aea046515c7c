// localisation/text_by_key.h
// Puts a static-table text into a scene text: when the table holds the key, the linked text shows
// its value; otherwise the text keeps what the scene set. It does so on the first frame, and already
// when it wakes if the table is ready by then: a panel shown during a frame is drawn that very
// frame, before any first-frame hook of its texts, and must not show the scene's words meanwhile.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Text;

class 多语言扩展 : public Component {
public:
    Ref<Text> m_关联Text;   // the text to fill (scene-set)
    std::string m_文本Key;  // key in the static table (scene-set)

    void onCreate() override;
    void onStart() override;
    void 刷新();  // the text again from the table, after a language switch

private:
    bool 填入();            // sets the text; false while there is no localisation controller
    bool m_已填入 = false;  // the text has taken the table's value (or its fault was reported)
};
