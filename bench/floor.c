/* The floor the game is measured against: the least an SDL2 program can do
 * for a key. It opens its window, renderer and sound output the way the game
 * does, keeps a few pictures as textures and, for every character typed,
 * draws the next one centred where the game puts its picture. Nothing else.
 *
 *   floor PICTURE.jpg ...
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

enum { kMaxPictures = 8 };

static void silence(void* userdata, Uint8* stream, int len) {
  (void)userdata;
  memset(stream, 0, (size_t)len);
}

static void draw(SDL_Renderer* r, SDL_Texture* t, int screenW, int screenH) {
  SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
  SDL_RenderClear(r);
  int w = 0, h = 0;
  SDL_QueryTexture(t, NULL, NULL, &w, &h);
  /* The game centres its picture 100 pixels above the screen's centre. */
  SDL_Rect at = {screenW / 2 - w / 2, screenH / 2 - h / 2 - 100, w, h};
  SDL_RenderCopy(r, t, NULL, &at);
  SDL_RenderPresent(r);
}

int main(int argc, char** argv) {
  if (argc < 2 || argc - 1 > kMaxPictures) {
    fprintf(stderr, "usage: floor PICTURE.jpg ... (at most %d)\n", kMaxPictures);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Rect bounds;
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window =
      SDL_CreateWindow("floor", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  /* The game's renderer: software, copied straight to the window. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !r) return 1;

  /* A silent output like the game's: 44100 Hz, 16-bit stereo, 1024 frames. */
  SDL_AudioSpec want = {0};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = silence;
  SDL_AudioDeviceID audio = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
  if (audio) SDL_PauseAudioDevice(audio, 0);

  SDL_Texture* pictures[kMaxPictures];
  int count = argc - 1;
  for (int i = 0; i < count; ++i) {
    pictures[i] = IMG_LoadTexture(r, argv[i + 1]);
    if (!pictures[i]) return 1;
  }
  SDL_ShowWindow(window);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  /* Each texture drawn once, so no key pays for a first draw. */
  for (int i = count - 1; i >= 0; --i) draw(r, pictures[i], bounds.w, bounds.h);
  SDL_StartTextInput();

  int shown = 0;
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_TEXTINPUT) shown = (shown + 1) % count;
    if (e.type == SDL_TEXTINPUT || e.type == SDL_WINDOWEVENT) draw(r, pictures[shown], bounds.w, bounds.h);
  }
  SDL_Quit();
  return 0;
}
