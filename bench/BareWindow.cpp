// The floor for the window's memory and start-up: a plain SDL program that does what any window
// of the game does before its own work (a window with its renderer, SDL_ttf with the font,
// SDL_image with one SVG, SDL_mixer with the audio device) and presents frames until it is
// stopped. bench/window_play measures it as it measures the game:
//
//   bench/window_play build/release/bare_window 3
//
// `--content DIR` names the content folder (its sprites/background.svg is the one SVG), `--size
// WxH` the window's size (1280x720).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string content = "content";
    int width = 1280, height = 720;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0) content = argv[i + 1];
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
    }
    const char* font = std::getenv("BARE_DRAW_FONT");
    if (!font) font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const bool audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    TTF_Font* ttf = TTF_OpenFont(font, 32);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RWops* rw = SDL_RWFromFile((content + "/sprites/background.svg").c_str(), "rb");
    SDL_Surface* svg = rw ? IMG_LoadSizedSVG_RW(rw, w, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* picture = svg ? SDL_CreateTextureFromSurface(renderer, svg) : nullptr;
    if (svg) SDL_FreeSurface(svg);
    SDL_Surface* line = ttf ? TTF_RenderUTF8_Blended(ttf, "gatehold", SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    const SDL_Rect textBox{16, 16, line ? line->w : 0, line ? line->h : 0};
    if (line) SDL_FreeSurface(line);
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        if (text) SDL_RenderCopy(renderer, text, nullptr, &textBox);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    if (audio) Mix_CloseAudio();
    if (ttf) TTF_CloseFont(ttf);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
