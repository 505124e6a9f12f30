#include "scenes/GameContent.h"

const engine::Sprite* GameContent::Sprite(const std::string& name) { return sprites.Get(name).get(); }
