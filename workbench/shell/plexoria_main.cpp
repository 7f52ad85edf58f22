#include <QApplication>

#include "common/forms/message_dialog.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  installQtCommonServices();
  TMainForm form;
  form.show();
  return app.exec();
}
