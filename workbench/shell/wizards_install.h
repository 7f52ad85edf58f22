#pragma once

// Connects the configuration wizard, the toolchain wizard and the schematic viewer to the
// main window: the first-use offer, the "Outils" entries and the schematic button.

class TMainForm;
class TTextForm;

void InstallWizards(TMainForm& main, TTextForm* textEditor);
