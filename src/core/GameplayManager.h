#pragma once
#include "platform/runtime/Component.h"

// Marks the gameplay scene; it has no behaviour of its own.
class GameplayManager : public engine::Component {};
