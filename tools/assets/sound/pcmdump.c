/* Decodes a recording exactly as the game does (SDL_mixer at 44100 Hz) and
 * writes the samples as raw signed 16-bit mono, so that positions measured
 * on it are the positions the game will play. */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s <recording> <out.raw>\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    fprintf(stderr, "audio: %s\n", SDL_GetError());
    return 1;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (freq != 44100 || format != AUDIO_S16SYS || channels != 1) {
    fprintf(stderr, "mixer gave %d Hz, format %#x, %d channels\n", freq, format, channels);
    return 1;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(argv[1]);
  if (!chunk) {
    fprintf(stderr, "%s: %s\n", argv[1], Mix_GetError());
    return 1;
  }
  FILE* out = fopen(argv[2], "wb");
  if (!out || fwrite(chunk->abuf, 1, chunk->alen, out) != chunk->alen || fclose(out) != 0) {
    fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
