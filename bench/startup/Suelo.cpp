// The floor of the start-up benchmark: the least a process can do to show what the app shows
// first, on the same stack. Headless software renderer on a 768x1024 surface, one font, one
// text, one picture, written as PNG (the write's own time printed as "png-ms MS").
// suelo FONT.ttf PICTURE.png OUT.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: suelo FONT.ttf PICTURE.png OUT.png\n");
        return 2;
    }
    SDL_Surface* pantalla = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = pantalla ? SDL_CreateSoftwareRenderer(pantalla) : nullptr;
    if (!r || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Font* fuente = TTF_OpenFont(argv[1], 24);
    SDL_Surface* imagen = IMG_Load(argv[2]);
    if (!fuente || !imagen) return 1;
    SDL_Surface* texto = TTF_RenderUTF8_Blended(fuente, "- HOY -", SDL_Color{255, 255, 255, 255});
    SDL_Texture* t_imagen = SDL_CreateTextureFromSurface(r, imagen);
    SDL_Texture* t_texto = SDL_CreateTextureFromSurface(r, texto);
    SDL_SetRenderDrawColor(r, 0, 40, 90, 255);
    SDL_RenderClear(r);
    SDL_Rect caja_imagen{(768 - imagen->w) / 2, (1024 - imagen->h) / 2, imagen->w, imagen->h};
    SDL_Rect caja_texto{(768 - texto->w) / 2, 195, texto->w, texto->h};
    SDL_RenderCopy(r, t_imagen, nullptr, &caja_imagen);
    SDL_RenderCopy(r, t_texto, nullptr, &caja_texto);
    SDL_RenderPresent(r);
    timespec antes{}, despues{};
    clock_gettime(CLOCK_MONOTONIC, &antes);
    const int escrito = IMG_SavePNG(pantalla, argv[3]);
    clock_gettime(CLOCK_MONOTONIC, &despues);
    // The write on its own line: the benchmark reports it apart from the start-up.
    std::printf("png-ms %f\n", (despues.tv_sec - antes.tv_sec) * 1e3 + (despues.tv_nsec - antes.tv_nsec) / 1e6);
    SDL_DestroyTexture(t_texto);
    SDL_DestroyTexture(t_imagen);
    SDL_FreeSurface(texto);
    SDL_FreeSurface(imagen);
    TTF_CloseFont(fuente);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(pantalla);
    IMG_Quit();
    TTF_Quit();
    return escrito == 0 ? 0 : 1;
}
