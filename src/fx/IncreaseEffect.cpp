/*
 * Ties the shared pulse to an element's transform: the x scale is the value read, and x and y are
 * written alike.
 */
#include "fx/IncreaseEffect.h"

#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

float IncreaseEffect::Value() const { return targetRectTransform->transform().localScale.x; }

void IncreaseEffect::SetValue(float value) { targetRectTransform->transform().localScale = {value, value, 0}; }

void IncreaseEffect::SetPictureSize(float size) { targetRectTransform->transform().pictureScale = size; }
