/* A second Windows program for the Wine test: a small window that writes the
 * virtual-key code of every key it receives, one per line, to the file named
 * on its command line. Keys the game's desktop-wide filter swallows must never
 * show up here. */
#include <stdio.h>
#include <windows.h>

static FILE* out;

static LRESULT CALLBACK probe_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      fprintf(out, "%u\n", (unsigned)wp);
      fflush(out);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  (void)prev;
  out = fopen(cmd, "w");
  if (!out) return 1;
  WNDCLASSA wc = {0};
  wc.lpfnWndProc = probe_proc;
  wc.hInstance = inst;
  wc.lpszClassName = "KeyProbe";
  wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "KeyProbe", "KeyProbe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                              NULL, NULL, inst, NULL);
  ShowWindow(hwnd, show);
  fprintf(out, "ready\n");
  fflush(out);
  MSG msg;
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  fclose(out);
  return 0;
}
