// Contact sheet of sprites as the game's SVG loader rasterises them: each file is drawn at its own
// width x height (from the svg element), scaled down into a grid cell, on a checkerboard.
//   cc sheet.c -o sheet $(pkg-config --cflags --libs SDL2_image)
//   ./sheet OUT.png CELL FILE.svg...
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int attr(const char* text, const char* name) {
  const char* p = strstr(text, name);
  return p ? atoi(p + strlen(name)) : 0;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: sheet OUT.png CELL FILE.svg...\n");
    return 2;
  }
  int cell = atoi(argv[2]), n = argc - 3, cols = n < 8 ? n : 8, rows = (n + cols - 1) / cols, bad = 0;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < sheet->h; y += 16)
    for (int x = 0; x < sheet->w; x += 16) {
      SDL_Rect r = {x, y, 16, 16};
      int c = ((x / 16 + y / 16) % 2) ? 0xd8 : 0xf0;
      SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, (Uint8)c, (Uint8)c, (Uint8)c));
    }
  for (int i = 0; i < n; i++) {
    FILE* f = fopen(argv[3 + i], "rb");
    char head[512] = {0};
    if (f) {
      fread(head, 1, sizeof head - 1, f);
      fclose(f);
    }
    int w = attr(head, "width=\""), h = attr(head, "height=\"");
    SDL_RWops* rw = SDL_RWFromFile(argv[3 + i], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!s) {
      fprintf(stderr, "%s: %s\n", argv[3 + i], IMG_GetError());
      bad = 1;
      continue;
    }
    double k = (double)(cell - 8) / (w > h ? w : h);
    SDL_Rect dst = {(i % cols) * cell + 4, (i / cols) * cell + 4, (int)(w * k), (int)(h * k)};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(s, NULL, sheet, &dst);
    SDL_FreeSurface(s);
  }
  IMG_SavePNG(sheet, argv[1]);
  return bad;
}
