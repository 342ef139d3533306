/* A second Windows program for the Wine test: waits for the game's message
 * box (a dialog titled "Bimbleboo"), writes its text as UTF-8 to the file
 * named on its command line and presses its button, as a parent reading it
 * would. Exits 1 when no such box appears within a minute. */
#include <stdio.h>
#include <windows.h>

static wchar_t text[8192];

/* The box's text is its longest static control; the icon is a static too. */
static BOOL CALLBACK keep_longest_text(HWND child, LPARAM unused) {
  wchar_t cls[32], here[8192];
  (void)unused;
  GetClassNameW(child, cls, 32);
  if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextW(child, here, 8192) > lstrlenW(text)) lstrcpyW(text, here);
  return TRUE;
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  static char utf8[4 * 8192];
  HWND box = NULL;
  (void)inst, (void)prev, (void)show;
  for (int i = 0; i < 600 && box == NULL; ++i) {
    box = FindWindowW(L"#32770", L"Bimbleboo");
    if (box == NULL) Sleep(100);
  }
  if (box == NULL) return 1;
  Sleep(300); /* the box fills its controls as it opens */
  EnumChildWindows(box, keep_longest_text, 0);
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
  FILE* out = fopen(cmd, "wb");
  if (out == NULL) return 2;
  fputs(utf8, out);
  fclose(out);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return 0;
}
