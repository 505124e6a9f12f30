#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace engine {

class Texture;

// What a frame draws, call by call, set beside the last frame's and beside a picture of the
// first calls of an earlier one. While time stands still behind a panel, the world, the HUD and
// the screen's overlay draw the same calls frame after frame: the device then copies the
// picture of them instead of drawing them again, and draws only what follows.
//
// Calls are compared whole (the raster drawn, where, how large, how tinted; a text's letters,
// size, colour, box and scales). A frame holds back as many calls as the picture shows; when
// some of them differ (a coin flying to the HUD behind a panel), the device may draw only where
// they are and keep the rest of the picture, or draw the held calls late, in order. A frame
// that ends short of the picture's calls draws them all.
class FrameCache {
public:
    struct Call {
        enum class Kind : uint8_t { Clear, Quad, Text };
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // the raster or plain texture drawn; null for a plain quad
        Vec2 center, size;
        float rotationDegrees = 0;
        Color color;
        bool silhouette = false, flipX = false;
        std::string text;
        float fontSize = 0;
        Rect box;
        TextAlign align = TextAlign::UpperLeft;
        float animatedScale = 1, animatedFontScale = 1;
        bool operator==(const Call& other) const;
        float Area() const;

        static Call ClearTo(Color color);
        static Call QuadOf(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint, bool silhouette,
                           bool flipX);
        // The letters travel apart (Record).
        static Call TextOf(float fontSize, Color color, Rect box, TextAlign align, float animatedScale, float animatedFontScale);
    };

    // The calls of the frame so far; the one being recorded is last.
    size_t Count() const { return current.count; }
    const Call& At(size_t i) const { return current.calls[i]; }
    // Held back: as many as the picture's calls so far, and not drawn.
    bool Holding() const { return holding; }
    // Some of the calls held back differ from the picture's.
    bool Diverged() const { return diverged; }
    size_t HeldCount() const { return held; }
    size_t PicturedCount() const { return pictured.count; }
    const Call& PicturedAt(size_t i) const { return pictured.calls[i]; }
    bool HasPicture() const { return pictured.count > 0; }

    // A frame starts: it holds its calls back while they match a picture.
    void BeginFrame();
    // Appends the call (a text's letters given apart, so no string is made for it); true when
    // it is held back (the picture has a call in its place). When that was the picture's last
    // call, CompletesPicture() is true.
    bool Record(const Call& call, const std::string& text = {});
    bool CompletesPicture() const { return completed; }
    // Whether the frame's calls up to the one just recorded equal the last frame's.
    bool StableSoFar() const { return stable; }
    // The held calls are drawn from here on: a call differed, the frame ended short of the
    // picture's, or what they draw with is going.
    void StopHolding() {
        holding = false;
        held = 0;
        diverged = false;
    }
    // The picture now shows the first `count` calls of this frame.
    void Pictured(size_t count);
    void DropPicture() { pictured.count = 0; }
    // The frame ends: its calls become the last frame's.
    void EndFrame();

private:
    // Calls in places kept between frames, so a text's string keeps its storage.
    struct List {
        std::vector<Call> calls;
        size_t count = 0;
        void Put(size_t i, const Call& call, const std::string& text);
    };
    List current, previous, pictured;
    size_t held = 0;
    bool holding = false, completed = false, stable = true, diverged = false;
};

} // namespace engine
