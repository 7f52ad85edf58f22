#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
struct TBuilderPlacement;
class QDialog;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolBar;
class QToolButton;
class QsciScintilla;
class TC2APanel;
class TDediesForm;
class TDeditForm;
class TDebugForm;
class TMacroForm;
class TErrorPanel;
class TOBox;
class TFigure;
class TAffectBitsForm;
class TEvalue;
class TGeneTable;
class TTempoForm;
class TTestbitsForm;
class TFlowCanvas;
struct TRouteResult;
struct TRouteContext;

// One document page, which owns all of its work: its kind, its file, its document, its
// text and what the program pane shows for it. A flowchart page draws its document; a text
// page (a C text or a French algorithm) holds its own text, from which a flowchart may be
// built into its document and routed. The program pane shows the active page only: while
// a page is active the pane is where its shown text lives, the page keeps it otherwise.
class TTab : public QWidget {
  Q_OBJECT
 public:
  explicit TTab(QWidget* parent = nullptr);
  ~TTab() override;

  TOBox& box() { return *box_; }
  std::string Hint;      // stored path of the page's own file (empty: untitled)
  std::string KeptText;  // what the program pane shows for the page while another is active
  int Tag = 0;           // above 0: changed since the last save, for "save changed pages"
  char TextKind = 0;     // 'c' or 'g' on a page made for a C text or an algorithm
  bool Routable = false; // a text page whose flowchart was built and can be routed
  // A text page's own text while the pane shows something else (its routed program).
  std::string Text;
  bool PaneShowsText = true;  // a text page's pane shows its own text, not a program
  std::string SavedText;      // a text page's text as last opened or saved
  TFlowCanvas* view = nullptr;

 private:
  std::unique_ptr<TOBox> box_;
};

// The workbench's main window: owns the flowchart pages, the program editors and the
// status line. Other parts reach the pages and editors through it.
class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The one long start-up: installation check, options, command line, start page. args:
  // the command-line arguments after the program name (UTF-8). False when the program is
  // to end without showing the main window; the window is shown otherwise.
  bool Init(const QStringList& args);
  // The program is to end after Init (a tool switch ran, or was forwarded).
  bool endsAfterInit() const { return endAfterInit_; }

  // --- pages ---------------------------------------------------------------------------
  void NewClick();
  // Opens a flowchart file (stored path) on a new page; untitled for models.
  bool ChargeSource(const std::string& file, bool untitled = false);
  bool DejaCharge(const std::string& name);
  // A text page of kind 'c' (C text) or 'g' (French algorithm) from a file or a text.
  void NouvelAlgorithme(const std::string& textOrFile, char letter, bool isFile);
  // Opens a file by its extension, as the open dialog does. False when nothing opened.
  bool OpenFile(const std::string& storedPath);
  void OpenButtonClick();
  void RouvrirClick(int index);
  // Closes the active page; false when the user kept it (a save that did not happen).
  bool Fermer1Click(bool fromProgramClose = false);
  bool Toutfermer1Click(bool fromProgramClose = false);
  void Fermertouslesautres1Click();
  bool ExternFile() const;
  TTab* activeTab() const;
  int pageCount() const;
  TTab* page(int index) const;
  std::string pageCaption(int index) const;

  // --- saving --------------------------------------------------------------------------
  // Saves the active flowchart page; false when nothing was written.
  bool Save1Click();
  bool SaveAs(bool asMacro);
  // The file that "Enregistrer sous" proposes for the current page.
  std::string SaveAsProposal(bool asMacro) const;
  void Toutenregistrer1Click(bool withSender);
  void ExportAsText1Click();
  // "Voir comme texte": the page's flowchart in its text form, in the text window.
  void Voircommetexte1Click();
  bool Sauver1Click();  // true when the text was written
  // A text page's own text, wherever it is kept (the pane, or the page while the pane
  // shows its routed program).
  std::string pageText(const TTab& tab) const;
  // A text page changed since it was opened or saved.
  bool textChanged(const TTab& tab) const;

  // --- routing -------------------------------------------------------------------------
  // The routing commands: tag 0 the route button, 1 the build button; from a menu item
  // (menu set) the tag is the routing variant.
  void bRouteClick(int tag, bool menu);
  void Routagedalgorigramme1Click(bool withSender);
  // The build button on a text page: converts the program editor's C text or French
  // algorithm into a flowchart on the page; a text that cannot be read leaves the page's
  // flowchart as it was and marks the line in the editor.
  void ConstruitDepuisTexte();
  // Opens the current toolchain: 0 none usable, 1 opened, 2 opened after a new choice.
  int GetFiliere();

  // --- application builders (main_form_builders.cpp) -----------------------------------
  // "Constructeur d'application": the builder of the toolchain's controller on the page.
  void Builder1Click();
  // The toolchain suits the AVR builder (forPic false) or the PIC builder, else the user
  // may choose another one.
  bool FiliereConvient(bool forPic);
  // The switches /A and /P: a builder alone, its code copied or saved.
  void StandAloneBuilder(bool forPic);
  // A builder's entry placed into the flowchart: a routine, or an initialisation module.
  // True when the module placed follows the pointer until a click drops it.
  bool PlaceBuilderItem(const TBuilderPlacement& placement, int kind);
  // Installs the builders' entries: the AVR builder's window behind Builder1Click and its
  // reopening after a drop, and the sequence dialog's "Construire application".
  void InstallBuilders();

  // --- converters (main_form_converters.cpp) -------------------------------------------
  // "Construire algorigramme" from the menu: tag 1 French algorithm, 2 C text.
  void DepuisAlgorithmeOuTexteC1Click(int tag);
  // The French pages: the program editor's C text translated and summed up.
  void AlgoBuild();
  // Extended display on or off: the French pages shown and filled, or hidden.
  void bAffExtClick(bool down);
  // "Structure depuis algorithme": the structure described in the algorithm dialog is
  // inserted under the module chosen on the page, or, without one, where the user clicks
  // next on the page (or in a new sub-program called from there); its members are titled
  // from the algorithm.
  void bAlgoMacroClick();
  // --- sub-flowcharts (main_form_substructure.cpp) ----------------------------------------
  // "Créer": the module's code becomes a flowchart of its own, whose page opens beside the
  // page. True when it was kept.
  bool saCreer1Click(TFigure* module);
  // "Ouvrir": the module's sub-flowchart on its page (a file named without folder lies
  // beside the page's own file).
  void saOuvrir1Click(TFigure* module);
  // "Créer sous-algorigrammes": every complex sequence of the page likewise; how many.
  int Crersousalgorigrammes1Click();
  // An external structure associated to a new module (inserted in the link, placed at the
  // insertion point, or dropped by the user) and saved beside the page.
  void MacExterne(bool insertMode, bool dropMode, uint8_t kind);
  // The flowchart that a generated line's marker names: the page's main flowchart + "." +
  // name + ".alm"; opened (and routed when it shows no program yet).
  std::string ExternFileName(const std::string& name) const;
  void OuvreSourceExterne(const std::string& name);
  // Opens the sub-flowcharts written, then shows parent again.
  void OpenSubFlowcharts(const std::vector<std::string>& realFiles, TTab* parent);
  // Run on the algorithm dialog before it is shown (tests fill and close it).
  std::function<void(QDialog&)> algoMacroDialogHook;
  TC2APanel* c2aPanel() const { return c2aPanel_; }
  TErrorPanel* errorPanel() const { return errorPanel_; }
  QsciScintilla* edFra() const { return edFra_; }
  QsciScintilla* SyntFra() const { return syntFra_; }

  // --- options -------------------------------------------------------------------------
  // The record changed in the program: every reader takes the new values and the record
  // is written back.
  void OptionsChanged();
  // "Non routé..": the first line of the program pane once the flowchart or the toolchain
  // changed after routing.
  static constexpr const char* kNotRoutedLine = "Non routé..";
  void MarkNotRouted();
  bool ProgramRouted() const;
  // The program pane holds a routing that is no longer the current one: marked "Non
  // routé..", or routed with another toolchain than the current one.
  bool ProgramStale();
  // The program pane holds the routing of the flowchart for the current toolchain and mode.
  bool RoutedProgramCurrent();
  bool RouteForSimulation();
  // The pane shows a text page's own text (C or French), not a program routed from a
  // flowchart.
  bool showsPageText() const;
  std::string routedToolchain_;  // the toolchain file of the program shown

  // --- status line and caption ----------------------------------------------------------
  void Rem(const std::string& text, uint32_t colour = 0x000000);
  std::string statusText() const;
  void DefCaption(const std::string& fileName);
  // The hint of the menu item or button under the pointer, in the status line; shown once
  // a menu has opened, until the caret moves in the program editor.
  void MyOnHint(const QString& hint);
  bool hintHandlerInstalled() const { return hintHandler_; }
  // One turn of the window's timer (every 500 ms).
  void Timer1Timer();
  // The letter of the program editor's lexer ("b", "c", "p", "f", "g", "i").
  char editorLexer() const;

  // Prepares editor for the target language (from the toolchain when not yet known);
  // false, with a message, when the language is not one the router writes.
  bool SetPainter(QsciScintilla* editor);

  QsciScintilla* edAlgo() const { return edAlgo_; }
  QsciScintilla* edProto() const { return edProto_; }
  char TextModeChar = 0;

  // Hooks for windows built elsewhere; each does nothing until set.
  std::function<void(TFigure*)> moduleDialogHook;  // module double click / "Propriétés"
  std::function<void()> optionsDialogHook;          // "&Options"
  // The options' toolchain chooser, modal: true when a toolchain was chosen and opened.
  std::function<bool()> toolchainChooserHook;
  std::function<void()> simulationHook;             // "Simulation"
  // The simulation mode was switched: the simulation window stops and closes.
  std::function<void()> simulationModeHook;
  // The text window in ini mode on text (on the file at realPath when text is empty); it
  // saves to realPath.
  std::function<void(const std::string& realPath, const std::string& text)> textEditorHook;
  std::function<void(char)> toolHook;               // tool letters a, b, c, d, e, t
  std::function<void()> configWizardHook;           // the configuration wizard
  std::function<void()> toolchainWizardHook;        // the toolchain wizard
  std::function<bool(const std::string& realName)> schematicHook;  // the schematic viewer
  // F4, F7 and F8 in simulation mode: the simulation is made to run and takes the key;
  // true when it did.
  std::function<bool(int)> simulationKeyHook;
  // Before a main flowchart whose modules take code from other files is routed while the
  // file list is stale: routes and saves its sub-flowcharts; false stops the routing.
  std::function<bool()> subFlowchartsHook;
  std::function<void()> componentBarHook;  // refills the component bar from the toolchain

  // --- modules that windows leave for the timer to complete (main_form_placement.cpp) ----
  // The application builders: the builder to show again (1 AVR, 2 PIC, 0 none) and the
  // title and code of the module they dropped (the document's PendingDrop '0').
  int BuilderToReopen = 0;
  bool builderResume_ = false;  // the next builder opening is its reopening after a drop
  std::string PendingModuleTitle;
  std::string PendingModuleText;
  std::function<void(int)> builderHook;  // shows the AVR (1) or PIC (2) builder
  // The dedicated-modules window: its chosen module (PendingDrop '1'), and the drop of
  // its selection once the module is complete.
  struct TDedicatedChoice {
    std::string title;
    std::string code;
    int kind = 0;
  };
  std::function<std::optional<TDedicatedChoice>()> dedicatedChoiceHook;
  std::function<void()> dedicatedUnselectHook;
  // Run on the special-module dialog before it is shown (tests fill and close it).
  std::function<void(QDialog&)> specialDialogHook;
  // The timer's completion of the module the current document's PendingDrop names.
  void PendingDropDuty();
  // The delay generator: the code, name and counter type of the delay it implants; none
  // when cancelled.
  struct TDelayChoice {
    std::string code;
    std::string name;
    std::string type;
  };
  std::function<std::optional<TDelayChoice>()> delayGeneratorHook;
  // The macrostructure buttons: with the left button at the insertion point when there is
  // one, else at the next click on the page.
  void bMacMouseDown(uint8_t code, bool leftButton);
  // Inserts the structure of code with its head at (x, y), linked after before; false
  // (and undone) when the document check in safe mode finds it off the page.
  // onLink: the structure goes into the link leaving before's output, even without
  // automatic links.
  bool DeposeMacro(uint8_t code, int32_t x, int32_t y, TFigure* before, int output = 0, bool onLink = false);
  // Insertion kinds 3 (a call and a new sub-program) and 5 (a structure in a new
  // sub-program, called from the link).
  void InsereSousProgramme(int kind);
  // Kind 5 through the macrostructure window in its sub-program mode.
  void InsereMacroSousProgramme();
  // --- macrostructure window, dedicated modules (main_form_macro.cpp) --------------------
  // The macrostructure window in mode (0 insert, 1-3 in a sub-program) at (x, y), with a
  // new macro id: the head member inserted, nullptr when cancelled or refused.
  TFigure* MacroDialog(uint8_t mode, int32_t x, int32_t y);
  // Run on the macrostructure window before it is shown (tests choose and insert there).
  std::function<void(TMacroForm&)> macroDialogHook;
  // The dedicated-modules button: the right button forgets the bank, so that it is asked.
  void bDediesClick(bool rightButton);
  void Editeurmodulesddis1Click();
  void ImporterfichierDED1Click();
  void exportercommemacro1Click();
  // The structure (".stp" base name) to associate as macro id, chosen in the macrostructure
  // window (from the scripted answers when a script runs); empty when cancelled.
  std::string chooseAssociatedStructure(TOBox& box, char id, const std::vector<std::string>& names);
  TDediesForm* dediesForm();
  TDeditForm* deditForm();
  // The wheel over the page (delta in eighths of a degree); true when it was used.
  bool FormMouseWheel(int delta);
  // The application's events that placement watches (macrostructure buttons, the click
  // that places a structure, the link keys, the wheel); true when used.
  bool placementEvent(QObject* watched, QEvent* event);

  // --- program text pane ---------------------------------------------------------------
  // The module that produced line (0-based) of the program editor, marked in colour
  // (0x00BBGGRR); none when the line carries no module marker.
  TFigure* TrouveModule(int line, uint32_t colour);
  // Marks the program editor's line of module (found by its marker) with hint.
  void MarqueTexte(const TFigure& module, const std::string& hint);
  // The simulation's marked line (kind 0 error, 1 warning, 2 current position): its module
  // is highlighted and, when the screen rectangle covered (the simulation window) hides
  // it, the page scrolls it into the largest part of the page left in view.
  void ShowSimulatedModule(int line, int kind, const QRect& covered);
  // The simulation's marks are gone (a new step, the end, a stop): so is the highlight.
  void ClearSimulatedModule();
  // The screen rectangle of the flowchart drawn on the active page, within the page's
  // view; the page area when nothing is drawn.
  QRect FlowchartOnScreen() const;
  // The timer's duties on the current module and on a French algorithm being typed.
  void ActFig();
  void NormaliseKeywords();
  // The keyword menu of the program editor; on a C text page its C word, if any.
  void MotsClesClick(const std::string& keyword);
  void Enleverligneslesvides1Click();
  void Indenter1Click();
  // The pane's width, and the width it returns to after being folded to 10 pixels.
  int paneWidth() const;
  void setPaneWidth(int width);
  int paneRememberedWidth() const { return paneTag_; }
  // The pane width the program editor needs to show its widest line whole, and the pane
  // opened that wide after routing, within what leaves the page most of the window.
  int programPaneWidthNeeded() const;
  void fitPaneToProgram();

  // --- editing commands and module placement ---------------------------------------------
  // The modules toolbar: code 0 start, 1 sequence, 2 decision, 3 end, 4 comment, 16 port
  // configuration, 17 port read, 18 port write, 19 iteration start, 20 iteration end. The
  // left button places at the insertion point when there is one, the right one always
  // leaves the module to be dropped by hand.
  void bFigMouseDown(int code, bool leftButton);
  // Opens a page for the first module when none is open; true when it made one.
  bool SecuVide(bool placeStart);
  // The skeleton buttons: 1 sub-program, 2 interrupt routine, 3 iteration, 4 selector.
  void bTempoClick(int code);
  // The toolchain's interrupt chosen for a routine: a key of [Inter1], empty for none.
  std::string QuelleInter();
  // The new-flowchart question: a model, an empty page, or an empty page with automatic links.
  void NewButtonClick();
  std::vector<std::string> ListeModeles();
  void TrouveMot1Click();
  void Simplifierlestitres1Click();
  void Capturerunmodule1Click(bool remove);
  void Suptouscommentaires1Click();
  void Supprimermodule1Click();
  void Effacercelien1Click();
  // "Supprimer le lien" and "Editer le lien" of the module menu: output 0 direct, 1 inverse.
  void Lien1Click(int output);
  void EditLienClick(int output);
  void PrintOrganClick();
  // The program editor's text on the printer chosen.
  void Lalgorithme1Click();
  void InsereFig(int kind);
  // Copies the flowchart's picture (monochrome for an odd tag); tag 2 also writes it beside
  // the flowchart's file.
  void CrerImage1Click(int tag);
  // Makes sure the flowchart has a name, saving it under one when the user agrees.
  bool SecuSaveExt();
  // The lock asked by a module dialog, confirmed by the user.
  bool SecuVerrou(bool ticked);
  // The toolchain's registers, one per line (CR separated).
  std::string GetRegs(bool& documented, bool firstWordOnly);
  // The timer's watch of the outside tools' message file: listed again when it changed.
  void VoirRenvoiErreur();

  // --- tools, assistants and conversions (main_form_tools.cpp) ---------------------------
  // The tool letters' tools: a bit assignment, t bit test, b application builder, c table,
  // d delay (copied), e evaluator, W configuration wizard.
  void RunTool(char key);
  // "Outils" entries: tag 0 bit assignment, 3 delay to the clipboard, 5 bit test.
  void AutresOutil1Click(int tag);
  void Crationdunetable1Click();
  void Evaluer1Click(bool modal);
  void Algorithmeinclus1Click();
  void AutotestT1Click();
  void Editer1Click();
  void NouveautexteC1Click();
  // The safe/expert mode button pressed (down: expert, after the user agrees) or raised.
  void bModeClick(bool down);
  bool safeMode() const;
  // "---Registres---", the toolchain's registers, and with a document "---Variables---"
  // and its declarations, CR separated.
  std::string GetVars(bool& documented, bool namesOnly);
  // CR LF, the toolchain's interrupt enabling and its comment: the end of an initialisation
  // that enables interrupts.
  std::string ValideInter() const;
  // The wizards through their hooks; without a hook each says it is not available.
  void ConfigurationWizard();
  void ToolchainWizard();
  // The schematic of name (stored path; its extension chooses the picture, none tries them).
  void ShowSchematic(const std::string& name);
  // The "Schéma" button: the picture beside the page's file.
  void bSchemClick();
  bool standAlone() const { return standAloneMode_; }
  TTempoForm* tempoForm() const { return tempoForm_; }
  TTestbitsForm* testBitsForm() const { return testBitsForm_; }
  TAffectBitsForm* affectBitsForm() const { return affectBitsForm_; }
  TGeneTable* geneTable() const { return geneTable_; }
  TEvalue* evalue() const { return evalue_; }

  // --- outside development environment and debugger follower (main_form_launch.cpp) ------
  // Hands the program over to the toolchain's development environment (or the simulator in
  // simulation mode); false when it stopped at a question.
  bool LancerComp();
  // The launch button's picture and hint from the compiler path: 3 none, -1 the program's
  // icon, 61 a file without icon, 62 simulation mode.
  void bLanceCompIcon();
  int lanceCompPicture() const { return lanceCompPicture_; }
  // "Outils > Simulation": the simulation mode on or off as the menu item's check says.
  void Simulation1Click();
  void Cofiguirerlesimulateur1Click();
  void bDebugClick(bool down);
  // The compiler of the current toolchain: the first of its [EDI] Acces1 to Acces3 found on
  // this machine (TrouveAcces), which becomes the compiler option; "?" when none is found,
  // and without a toolchain (which is then asked for).
  std::string ChercheComp();
  // The full-screen entries: opens the follower full screen, or closes it when shown.
  void PleinEcran1Click();
  TDebugForm* debugForm();
  void setFullScreenText(const std::string& text);
  std::string activeCaption() const;

  // Runs a tool switch's tool ("?" shows the usage); a letter without a tool says so, an
  // unknown one names the switch as typed.
  void RunToolLetter(char letter, const std::string& argument = {});
  // A switch another start forwarded: the window comes to the front and acts as for the
  // switch's key.
  void RunForwardedSwitch(char letter);
  // A file handed over by a later start: the window comes to the front and opens it as the
  // command line would.
  void OpenForwardedFile(const std::string& absolutePath);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  static bool pageKey(const QKeyEvent& key, bool pageControl);

 private:
  void buildActions();
  void buildMenus();
  void buildToolbars();
  void buildStatusBar();
  void buildCentre();
  QAction* act(const char* name, const std::string& text, std::function<void()> slot,
               const QKeySequence& key = {});
  QAction* action(const char* name) const;
  TTab* addPage();
  void setupNewDocument(TTab& tab);
  void followUndoSteps();
  void showStartPage(bool show);
  void pageChanged();
  // The pane's text goes back to the page it belongs to.
  void keepShownText();
  // A text page's own text is kept by the page before the pane shows something else.
  void keepPageText(TTab& tab);
  // Writes a text to path (stored), a flowchart there kept as its ".bak"; the status line
  // says the file is done (and the copy kept), a message why it could not be written.
  bool writeText(const std::string& path, const std::string& text, const std::string& done);
  // Writes a text page's text to its own file, or to the file the user chooses when it has
  // none; false when nothing was written.
  bool saveTextPage(TTab& tab);
  // Writes a text page's own text (never the program the pane may show instead) to a file
  // the user chooses; the page becomes that file. False when nothing was written.
  bool saveTextPageAs(TTab& tab);
  // The text file "Sauver ce texte" writes, beside the active page's file (the extension
  // given, the overwrite of an existing file agreed); empty when cancelled.
  std::string chooseTextPath(const TTab& tab, bool algorithm);
  // The flowchart built on a text page goes to a flowchart file the user chooses beside the
  // text; the page stays the text's.
  bool saveBuiltFlowchart(TTab& tab);
  bool writeFlowchart(TTab& tab, const std::string& file);
  // The flowchart or macrostructure file to write (its extension given, the overwrite of an
  // existing file agreed); empty when cancelled.
  std::string chooseSavePath(const std::string& proposed, bool asMacro);
  // The program pane's kind and the routing buttons follow the active page: a text page
  // is converted, a flowchart page routed.
  void followPageKind(const TTab* tab);
  void UpdateBM();
  void ActReouvrir();
  void MenuReouvrir();
  void fillModels();
  void ModelClick(const std::string& name);
  void MontreBarres();
  // The window's keys, seen before the focused control: true when one was used.
  bool formKey(QKeyEvent* key);
  bool toolLetter(QKeyEvent* key);
  // The module under the pointer on the active page, if it still exists.
  TFigure* pointedModule() const;
  bool textInputFocused() const;
  void refreshView();
  TRouteContext routeContext(int8_t variant) const;
  void applyRouteResult(const TRouteResult& r);
  // The open text page whose own file is this one, if any.
  const TTab* textPageOwning(const std::string& storedPath) const;
  bool WriteRoutedText(const std::string& storedPath);
  bool routeForSave(std::string& header);
  std::string askOpenPath(const std::string& title, const std::string& folder, const QString& filter);
  std::string askSavePath(const std::string& title, const std::string& proposed, const QString& filter);
  void saveToolbars();
  void restoreToolbars();
  void startPage();
  void reopenLast();
  void buildTextPane();
  bool edAlgoKeyPress(QKeyEvent* key);
  void edAlgoCaretPosChanged(int line);
  TFigure* caretLineModule(int line) const;
  void openModuleDialog(TFigure* module);
  void buildEditingCommands();
  void DeposeFig(int code, bool noCheck);
  // The drawing toggles of the routing tool bar: one pressed, and all following the page.
  void drawingToggle(const std::string& name);
  void followDrawingToggles();
  // "Saisir le titre du module", with the example actions offered; none when cancelled.
  std::optional<std::string> askModuleTitle();
  // Questions that scripts answer: a text (nullopt when cancelled) and a choice among
  // "|"-ended answers (its text).
  std::optional<std::string> askText(const std::string& caption, const std::string& initial);
  std::string askChoice(const std::string& explanation, const std::string& choices, const std::string& caption);
  void timerDocumentDuties();
  void buildConverterPanels();
  void buildToolEntries();
  // The mode button follows the language; the safe-mode checks follow the button.
  void followMode();
  void buildPlacementButtons();
  void buildMacroEntries();
  // The preview picture of a macrostructure button while the pointer is over it.
  void showStructurePreview(QToolButton* button, bool show);
  bool linkKey(QKeyEvent* key);

  QTabWidget* classeur_ = nullptr;
  QTextBrowser* wb_ = nullptr;
  QStackedWidget* pageStack_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTabWidget* txtClasseur_ = nullptr;
  QsciScintilla* edAlgo_ = nullptr;
  QsciScintilla* edProto_ = nullptr;
  QWidget* txtPanel_ = nullptr;
  QMenu* keywordMenu_ = nullptr;
  // The hint of a button that places by its left click and leaves to drop by its right one.
  static QString withPlacementHint(const std::string& text);
  int paneTag_ = 320;                  // the pane's width to come back to
  int simulatedLine_ = -1;             // the line the simulation shows, -1 none
  TFigure* caretModule_ = nullptr;     // the module of the caret's line
  QsciScintilla* edFra_ = nullptr;
  QsciScintilla* syntFra_ = nullptr;
  TC2APanel* c2aPanel_ = nullptr;
  TErrorPanel* errorPanel_ = nullptr;
  QToolBar* tbFichier_ = nullptr;
  QToolBar* tbOrga_ = nullptr;
  QToolBar* tbFigures_ = nullptr;
  QToolBar* tbComp_ = nullptr;
  QToolBar* tbModed_ = nullptr;  // the macrostructure buttons
  bool wheelZoomed_ = false;      // the wheel zoomed since the pointer last moved
  QObject* placementEvents_ = nullptr;  // the application filter of placementEvent
  QLabel* previsPanel_ = nullptr;       // the macrostructure buttons' preview picture
  TMacroForm* macroForm_ = nullptr;
  TDediesForm* dediesForm_ = nullptr;
  std::string dediesToolchain_;  // the toolchain the dedicated modules' bank was chosen for
  TDeditForm* deditForm_ = nullptr;
  std::string dedFile_;                 // the DED editor's current bank (real path)
  QMenu* recentMenu_ = nullptr;
  QMenu* modelsMenu_ = nullptr;
  QMenu* surfaceMenu_ = nullptr;
  QMenu* moduleMenu_ = nullptr;
  std::vector<QAction*> recentItems_;
  QLabel* panels_[7] = {};
  uint32_t statusColor_ = 0;
  QTimer* timer_ = nullptr;
  uint8_t tick_ = 0;
  uint8_t keyCounter_ = 255;
  bool closeRequest_ = false;
  bool inTick_ = false;          // a tick's duty is running (its dialogs run the loop)
  bool insertHintShown_ = false;  // the status line shows the insertion hint
  bool hintHandler_ = false;      // hints go to the status line (MyOnHint)
  uint8_t placementCounter_ = 0;  // numbers the default names of skeletons
  QMenu* linkMenu_ = nullptr;
  QMenu* textMenu_ = nullptr;
  bool startupDone_ = false;
  bool wizardPending_ = false;
  bool pageNoticePending_ = false;
  bool filesListStale_ = true;
  bool standAloneMode_ = false;
  bool endAfterInit_ = false;
  bool closing_ = false;
  int64_t toolchainAge_ = 0;
  int64_t errBtnAge_ = 0;  // age of the outside tools' message file last listed
  QPointer<TTab> shownTab_;  // the page whose text the program pane holds
  // The page whose routing messages the message list holds (pageMessages_), gone when
  // that page closed.
  QPointer<TTab> messagesTab_;
  bool pageMessages_ = false;
  TTempoForm* tempoForm_ = nullptr;
  TTestbitsForm* testBitsForm_ = nullptr;
  TAffectBitsForm* affectBitsForm_ = nullptr;
  TGeneTable* geneTable_ = nullptr;
  TEvalue* evalue_ = nullptr;
  uint8_t testedCount_ = 0;  // flowcharts of the router self-test
  bool modeShown_ = false;   // the mode's button and status follow SecureMode
  // Outside development environment (main_form_launch.cpp).
  void buildLaunchEntries();
  // After routing, with the debug button down: the follower and the environment.
  void routeTail(bool routeButton, bool subFlowchart);
  int lanceCompPicture_ = 3;
  bool launching_ = false;
  bool debugNoticeShown_ = false;
  TDebugForm* debugForm_ = nullptr;
};

// The program's main window (null before it exists or after it is gone).
TMainForm* MainForm();
