#pragma once
#include <vector>

#include "battle/ObjectPoolItem.h"

class GameContent;

// Pooled templates of progression: the flying coin (a UI element that flies under the HUD gold
// icon), the morale arrow and the blood spray of a kill.
PooledObjectTemplate GoldCoinTemplate(GameContent& content);
PooledObjectTemplate MoralePopupTemplate(GameContent& content);
PooledObjectTemplate BloodSprayTemplate(GameContent& content);
// The three pool rows with the designer's sizes, to append to the scene's object pool.
std::vector<ObjectPoolItem> ProgressionPoolItems(GameContent& content);

// Creates, in the scene being built, the gold, score, morale, upgrade and gadget managers with
// their designer data, the gadget slots, the Call for Aid banner and the arrow shield. The HUD
// builder wires the labels, images and slot images these managers write.
void BuildProgressionManagers(GameContent& content);
