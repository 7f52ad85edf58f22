#include "shell/main_form.h"

#include "platform/codec.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(toQ("Plexoria"));
  resize(1024, 720);
}
