/*
 * Compares the screen's shape with the one last applied and rewrites the listed rectangles and
 * pictures only when it has changed. Enabling the component applies the arrangement without
 * comparing.
 */
#include "fx/ScreenShapeLayout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
void Place(engine::ui::RectTransform& rect, const ScreenShapeLayout::Placement& p) {
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.pivot = p.pivot;
    rect.sizeDelta = p.size;
    rect.anchoredPosition = p.position;
}
} // namespace

bool ScreenShapeLayout::IsPortrait(engine::Vec2 screen, float portraitBelowAspect) {
    // At the default limit of 1.2, 1080 by 1920 (0.56) is portrait and 1920 by 1080 (1.78) is
    // landscape. A screen of zero height counts as landscape and is never divided by.
    return screen.y > 0 && screen.x / screen.y < portraitBelowAspect;
}

void ScreenShapeLayout::Update() {
    if ((IsPortrait(engine::ui::Canvas::ScreenSize(), portraitBelowAspect) ? 1 : 0) != applied) Apply();
}

void ScreenShapeLayout::Apply() {
    const bool portrait = IsPortrait(engine::ui::Canvas::ScreenSize(), portraitBelowAspect);
    for (const Entry& e : entries)
        if (e.rect) Place(*e.rect, portrait ? e.portrait : e.landscape);
    for (const Look& l : looks)
        if (l.image) l.image->sprite = portrait ? l.portrait : l.landscape;
    applied = portrait ? 1 : 0;
}
