/*
 * Feeds the shared pulse from the score label's font size instead of a scale.
 */
#include "fx/ScoreEffect.h"

#include "platform/ui/Text.h"

float ScoreEffect::Value() const { return scoreText->fontSize; }

void ScoreEffect::SetValue(float value) { scoreText->fontSize = value; }

void ScoreEffect::SetPictureSize(float size) { scoreText->pictureFontSize = size; }
