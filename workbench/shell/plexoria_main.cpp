#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <memory>

#include "common/forms/message_dialog.h"
#include "flowchart/flowchart_file.h"
#include "flowchart/forms/flow_canvas.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  installQtCommonServices();
  TMainForm form;
  // A flowchart named on the command line opens on one page; Ctrl+S saves it in place.
  std::unique_ptr<TOBox> box;
  if (argc > 1) {
    const std::string path = argv[1];
    box = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
    CurrentBox = box.get();
    if (box->LoadFromFile(path)) {
      box->AutoLinks = true;
      auto* canvas = new TFlowCanvas(*box, &form);
      form.setCentralWidget(canvas);
      canvas->setFocus();
      auto* save = new QShortcut(QKeySequence::Save, &form);
      QObject::connect(save, &QShortcut::activated, &form, [&box, path] {
        if (SaveFlowchartFile(*box, path)) box->Pbx().Modified = false;
      });
    }
  }
  form.show();
  const int code = app.exec();
  delete form.centralWidget();
  return code;
}
