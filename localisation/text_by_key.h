// localisation/text_by_key.h
// Puts a static-table text into a scene text on the first frame: when the table holds the key, the
// linked text shows its value; otherwise the text keeps what the scene set.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Text;

class 多语言扩展 : public Component {
public:
    Ref<Text> m_关联Text;   // the text to fill (scene-set)
    std::string m_文本Key;  // key in the static table (scene-set)

    void onStart() override;
};
