#pragma once

// Connects the configuration wizard, the toolchain wizard and the schematic viewer to the
// main window's hooks: the first-use offer, the "Outils" entries and the schematic button
// reach them through the main window's ConfigurationWizard, ToolchainWizard and ShowSchematic.

class TMainForm;
class TOptionsForm;
class TTextForm;

void InstallWizards(TMainForm& main, TTextForm* textEditor, TOptionsForm* options);
