#include "lockdown/keyboard_hook.h"
#include "play/form1.h"
#include "ui/application.h"

namespace play {

void Form1::lblabout_Click() {
  MainPicture.SetPicture(LoadPictureResource(201));
  MainPicture.SetStretch(false);
  // Dead centre and never shrunk, unlike the catalogue pictures.
  MainPicture.SetLeft(Width() / 2 - MainPicture.Width() / 2);
  MainPicture.SetTop(Height() / 2 - MainPicture.Height() / 2);
}

void Form1::lblquit_Click() {
  lockdown::KeyBoardHook::UnhookKeyboard();  // the system keys work again
  App().SetKeyboardGrab(false);
  App().End(0);
}

void Form1::Form_Click() { imgplay_Click(); }
void Form1::letterbox_Click() { imgplay_Click(); }
void Form1::MainPicture_Click() { imgplay_Click(); }

}  // namespace play
