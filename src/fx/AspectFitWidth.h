#pragma once
#include "platform/runtime/Component.h"

// Keeps an image's height at its width over its sprite's aspect, for a picture that spans the
// width of the screen, as the battlefield does under its camera; what lies above and below it is
// left to the elements behind. Follows the screen.
class AspectFitWidth : public engine::Component {
public:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};
