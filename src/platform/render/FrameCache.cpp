/*
 * Compares a frame's draw calls with the last frame's and with those a stored picture shows, so a
 * caller can withhold drawing while they match. BeginFrame resets the flags, Record appends each
 * call and says whether it is held, and EndFrame turns the finished frame into the previous one.
 * Three lists share one layout, where only the slots below `count` are live. Pictured copies from
 * the current frame, so it must run before EndFrame.
 */
#include "platform/render/FrameCache.h"

#include <cmath>

namespace engine {

namespace {
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool Same(Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
} // namespace

// Compares just the fields the kind uses, since Put also copies the unused ones. Floats must match
// exactly, so the smallest movement counts as a change.
bool FrameCache::Call::operator==(const Call& o) const {
    if (kind != o.kind || !Same(color, o.color)) return false;
    switch (kind) {
    case Kind::Clear: return true;
    case Kind::Quad:
        return texture == o.texture && Same(center, o.center) && Same(size, o.size) && rotationDegrees == o.rotationDegrees &&
               silhouette == o.silhouette && flipX == o.flipX;
    case Kind::Text:
        return fontSize == o.fontSize && Same(box, o.box) && align == o.align && animatedScale == o.animatedScale &&
               animatedFontScale == o.animatedFontScale && text == o.text;
    }
    return false;
}

FrameCache::Call FrameCache::Call::ClearTo(Color color) {
    Call c;
    c.kind = Kind::Clear;
    c.color = color;
    return c;
}

FrameCache::Call FrameCache::Call::QuadOf(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                                          bool silhouette, bool flipX) {
    Call c;
    c.kind = Kind::Quad;
    c.texture = texture;
    c.center = center;
    c.size = size;
    c.rotationDegrees = rotationDegrees;
    c.color = tint;
    c.silhouette = silhouette;
    c.flipX = flipX;
    return c;
}

FrameCache::Call FrameCache::Call::TextOf(float fontSize, Color color, Rect box, TextAlign align, float animatedScale,
                                          float animatedFontScale) {
    Call c;
    c.kind = Kind::Text;
    c.fontSize = fontSize;
    c.color = color;
    c.box = box;
    c.align = align;
    c.animatedScale = animatedScale;
    c.animatedFontScale = animatedFontScale;
    return c;
}

float FrameCache::Call::Area() const {
    if (kind == Kind::Quad) return std::fabs(size.x * size.y);
    if (kind == Kind::Text) return std::fabs(box.width * box.height);
    return 0;
}

void FrameCache::List::Put(size_t i, const Call& call, const std::string& text) {
    // The vector only grows; lowering `count` leaves old slots for reuse. Growing can move the
    // calls, so a reference from At may not outlast the next Record.
    if (i >= calls.size()) calls.resize(i + 1);
    Call& slot = calls[i];
    slot.kind = call.kind;
    slot.texture = call.texture;
    slot.center = call.center;
    slot.size = call.size;
    slot.rotationDegrees = call.rotationDegrees;
    slot.color = call.color;
    slot.silhouette = call.silhouette;
    slot.flipX = call.flipX;
    slot.text.assign(text);  // in the place's own storage
    slot.fontSize = call.fontSize;
    slot.box = call.box;
    slot.align = call.align;
    slot.animatedScale = call.animatedScale;
    slot.animatedFontScale = call.animatedFontScale;
    count = i + 1;
}

void FrameCache::BeginFrame() {
    current.count = 0;
    held = 0;
    holding = HasPicture();
    completed = false;
    stable = true;
    diverged = false;
}

bool FrameCache::Record(const Call& call, const std::string& text) {
    const size_t i = current.count;
    current.Put(i, call, text);
    const Call& c = current.calls[i];
    // Once false, this stays false until BeginFrame. The count is tested first because slots past
    // it hold stale calls.
    stable = stable && i < previous.count && previous.calls[i] == c;
    completed = false;
    if (!holding) return false;
    if (i < pictured.count) {
        diverged = diverged || !(pictured.calls[i] == c);
        ++held;
        // With three pictured calls, the first two return true, the third returns true with
        // `completed` set, and the fourth returns false. `held` stays 3, so the caller can still
        // replay them.
        if (held == pictured.count) {
            completed = true;
            holding = false;
        }
        return true;
    }
    return false;
}

void FrameCache::Pictured(size_t count) {
    for (size_t i = 0; i < count; ++i) pictured.Put(i, current.calls[i], current.calls[i].text);
    pictured.count = count;
}

void FrameCache::EndFrame() {
    // Swapping copies no calls, and the older list's storage serves the next frame.
    std::swap(current, previous);
    current.count = 0;
    holding = false;
    held = 0;
    diverged = false;
}

} // namespace engine
