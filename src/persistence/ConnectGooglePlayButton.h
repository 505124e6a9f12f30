#pragma once
#include "platform/runtime/Component.h"

// Marks the games-service sign-in button; it has no behaviour of its own.
class ConnectGooglePlayButton : public engine::Component {};
