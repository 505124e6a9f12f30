#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace engine::ui {

// A text label (UTF-8).
class Text : public Component {
public:
    std::string text;
};

} // namespace engine::ui
