/* Decodes a recording exactly as the game's mixer does (44100 Hz, 16-bit
 * stereo) and writes the raw samples, so bench/run.sh can find the game's
 * letter sounds in what the game played.
 *
 *   decode IN.mp3 OUT.raw      (run with SDL_AUDIODRIVER=dummy)
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: decode IN OUT\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return 1;
  Mix_Chunk* chunk = Mix_LoadWAV(argv[1]);
  FILE* out = fopen(argv[2], "wb");
  if (!chunk || !out || fwrite(chunk->abuf, 1, chunk->alen, out) != chunk->alen) return 1;
  fclose(out);
  return 0;
}
