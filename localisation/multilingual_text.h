// localisation/multilingual_text.h
// A UI text that carries the id of its entry in a language resource. Nothing reads the id yet; the
// component draws and behaves as an ordinary text.
#pragma once

#include <string>

#include "platform/ui/text.h"

class 多语言Text : public Text {
public:
    std::string m_多语言资源ID;  // resource id of this text (scene-set)
};
