// Developer tool: shows a program in an editor beside the simulation window, as the main
// window does, for trying the simulation by hand or under Xvfb:
//   sim-window PROGRAM.c [TOOLCHAIN.ini]
// The data root is $PLEXODESK_DATA_ROOT (Bin/Plexoria.Sim, Sim/plexosim.h).
#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "simulation/sim_form.h"


int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: sim-window PROGRAM.c [TOOLCHAIN.ini]\n");
    return 2;
  }
  std::string bytes;
  if (!readFileBytes(argv[1], bytes)) {
    std::fprintf(stderr, "sim-window: cannot read %s\n", argv[1]);
    return 1;
  }
  // A program printed by plexo-tool is UTF-8; the editor holds Windows-1252.
  if (QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8().toStdString() == bytes)
    bytes = utf8ToCp1252(bytes);
  SimRegisters registers;
  std::string typesVar;
  if (argc > 2) {
    const IniFile ini(argv[2]);
    registers.portName = ini.readString("Ports", "Nom", "port");
    registers.dirName = ini.readString("Ports", "Direction", "ddr");
    typesVar = ini.readString("EnTete", "TypesVar", "");
  }
  QsciScintilla editor;
  editor.setEolMode(QsciScintilla::EolWindows);
  editor.setMarginLineNumbers(1, true);
  editor.setMarginWidth(1, 40);
  editor.setText(toQ(bytes));
  editor.setWindowTitle(toQ("Programme"));
  editor.resize(520, 600);
  editor.move(0, 0);
  editor.show();
  ScintillaSimEditor simEditor(&editor);
  TSimForm form(&simEditor);
  form.typesVar = typesVar;
  SimKeyForwarder forwarder([&form]() { return &form; });
  editor.installEventFilter(&forwarder);
  form.move(530, 0);
  form.resize(740, 600);
  form.Go(registers);
  return app.exec();
}
