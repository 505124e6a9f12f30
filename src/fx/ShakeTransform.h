#pragma once
#include "fx/ShakeEffect.h"

// Shakes a world object (the camera) around the place it had at creation.
class ShakeTransform : public ShakeEffect {};
