// The main window's editing commands on the current flowchart: the commands of the edit,
// link and text menus, the picture copies, the module and skeleton placement buttons,
// the new-flowchart question, and the services the module dialogs ask of the window.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/forms/choix_form.h"
#include "common/forms/get_str_form.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/orga_prop_form.h"
#include "flowchart/forms/pprint_form.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/clipboard_service.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shell/editing_rules.h"
#include "codegen/tool_source.h"
#include "shell/main_form.h"
#include "shell/sch_form.h"
#include "shell/script_runner.h"

namespace {

// Carries out the editing commands of the main window on CurrentBox, the flowchart of the active
// page. buildEditingCommands registers the menus, buttons and dialog services and must run first,
// since the handlers find their actions by name. Most handlers return when there is no page, take
// an undo step, change the flowchart and call refreshView. The placement buttons go through
// SecuVide, which opens a page if needed, and then either insert at the insertion point or let the
// module follow the pointer. Link commands share HitModule and HitOutput, module commands
// CurrentModule.
constexpr uint32_t kFoundColour = 0x0000FF;

// The placement buttons: object name, caption, code.
struct Placement {
  const char* name;
  const char* text;
  // The two tables use separate code ranges: 16 to 20 go to bFigMouseDown and on to DeposeFig,
  // while 1 to 4 select a case of bTempoClick. The same number does not mean the same thing in
  // both.
  int code;
};
const Placement kSpecialButtons[] = {
    {"bInit", "Configuration des ports", 16}, {"bEntrer", "Lecture de port", 17},
    {"bSortir", "Ecriture sur port", 18},     {"bDebIt", "Début d'itération", 19},
    {"bFinIt", "Fin d'itération", 20},
};
const Placement kSkeletonButtons[] = {
    {"bSP", "Sous-programme", 1}, {"bInter", "Interruption", 2}, {"bIter", "Itération", 3}, {"bAltGen", "Sélecteur", 4},
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Building

void TMainForm::buildEditingCommands() {
  // Registers the action under its name, then adds it to the menu. The menu may be null, because
  // the menus are found by object name and may be absent; the action then still exists and can be
  // looked up.
  auto add = [this](QMenu* menu, const char* name, const std::string& text, std::function<void()> slot,
                    const QKeySequence& key = {}) {
    QAction* a = act(name, text, std::move(slot), key);
    if (menu) menu->addAction(a);
    return a;
  };
  QMenu* edit = menuBar()->findChild<QMenu*>(QStringLiteral("puEdition"));
  if (edit) edit->addSeparator();
  add(edit, "Trouverunmot1", "&Trouver un mot", [this]() { TrouveMot1Click(); }, QKeySequence::Find);
  add(edit, "Simplifierlestitres1", "Simplifier les &titres", [this]() { Simplifierlestitres1Click(); });
  add(edit, "Capturerunmodule1", "Ca&pturer un module", [this]() { Capturerunmodule1Click(false); });
  add(edit, "Supprimerunmodule1", "Supprimer un &module", [this]() { Capturerunmodule1Click(true); });
  add(edit, "Suptouscommentaires1", "Supprimer tous les co&mmentaires", [this]() { Suptouscommentaires1Click(); });
  QMenu* image = edit ? edit->addMenu(toQ("Copier l'&image")) : nullptr;
  add(image, "Encouleur1", "En &couleur", [this]() { CrerImage1Click(0); });
  add(image, "Ennoiretblanc1", "En &noir et blanc", [this]() { CrerImage1Click(1); });
  if (QMenu* exportMenu = menuBar()->findChild<QMenu*>(QStringLiteral("Exportercomme1")))
    add(exportMenu, "Image1", "Image", [this]() { CrerImage1Click(2); });
  else
    act("Image1", "Image", [this]() { CrerImage1Click(2); });

  // The view menu of the surface.
  surfaceMenu_->addSeparator();
  // The zoom value is a right shift applied to module sizes, so a larger value gives a smaller
  // drawing, and 2 is the scale shown as "1". A width of 160 becomes 10 at zoom 4, 40 at zoom 2
  // and 160 at zoom 0, that is 1/4, 1 and 4.
  const struct {
    const char* name;
    const char* text;
    uint8_t zoom;
  } zooms[] = {{"N110", "1/4", 4}, {"N23", "1/2", 3}, {"MenuItem1", "1", 2}, {"MenuItem2", "2", 1}, {"N43", "4", 0}};
  QMenu* zoomMenu = surfaceMenu_->addMenu(toQ("&Zoom"));
  zoomMenu->menuAction()->setObjectName(QStringLiteral("Zoom1"));
  // The handlers copy the zoom value, since the table is a local that is gone when they run.
  for (const auto& z : zooms)
    add(zoomMenu, z.name, z.text, [this, zoom = z.zoom]() {
      if (CurrentBox) SetZoom(*CurrentBox, zoom);
      refreshView();
    });
  add(surfaceMenu_, "Nettoyer1", "&Nettoyer", [this]() {
    if (CurrentBox) Clean(*CurrentBox, true, "");
    refreshView();
  });
  add(surfaceMenu_, "RepartirPointesFleches1", "&Répartir les pointes de flèches", [this]() {
    if (CurrentBox) SpreadArrowHeads(*CurrentBox);
    refreshView();
  });
  add(surfaceMenu_, "Effacertous1", "&Effacer tous les liens", [this]() {
    if (!CurrentBox || !ShowMsg("Voulez-vous vraiment effacer tous les liens ?", 1)) return;
    // The undo step is taken after the question, so that refusing leaves no empty step behind.
    PushUndo(*CurrentBox);
    CurrentBox->Clear(false, false);
    refreshView();
  });
  add(surfaceMenu_, "Voircommetexte1", "&Voir comme texte", [this]() { Voircommetexte1Click(); });
  QMenu* surfaceImage = surfaceMenu_->addMenu(toQ("Copier l'&image"));
  add(surfaceImage, "Encouleur2", "En &couleur", [this]() { CrerImage1Click(0); });
  add(surfaceImage, "Ennoiretblanc2", "En &noir et blanc", [this]() { CrerImage1Click(1); });

  add(surfaceMenu_, "MenuItem3", "&Imprimer", [this]() { PrintOrganClick(); });
  add(surfaceMenu_, "Proprits2", "&Propriétés", [this]() {
    if (!CurrentBox) return;
    // At the right edge of the pages, under the tool bars.
    const QPoint at = classeur_->mapToGlobal(QPoint(classeur_->width(), 0));
    TOrgaPropForm properties(*CurrentBox, at.x() - 320, at.y(), this);
    properties.exec();
    refreshView();
  });
  add(surfaceMenu_, "Fermer2", "&Fermer", [this]() { Fermer1Click(); });

  // The popup menu of the direct-edit editor.
  auto* directMenu = new QMenu(this);
  directMenu->setObjectName(QStringLiteral("EdDirPopUp"));
  add(directMenu, "Agrandir1", "&Agrandir", [this]() {
    TTab* tab = activeTab();
    if (tab && tab->view) tab->view->GrowDirectEditor();
  });
  add(directMenu, "Enleverlignesvides2", "&Enlever les lignes vides", [this]() {
    TTab* tab = activeTab();
    QPlainTextEdit* editor = tab && tab->view ? tab->view->DirectEditor() : nullptr;
    if (!editor) return;
    std::vector<std::string> lines;
    for (const QString& line : editor->toPlainText().split(QLatin1Char('\n'))) lines.push_back(fromQ(line));
    TToolSource::SupprimeLignesVides(lines, 1);
    QStringList kept;
    for (const std::string& line : lines) kept << toQ(line);
    editor->setPlainText(kept.join(QLatin1Char('\n')));
  });

  // The drawing toggles of the routing tool bar; each follows the active page.
  const struct {
    const char* name;
    const char* text;
  } toggles[] = {{"bFondNoir", "Fond noir"}, {"bGras", "Traits gras"}, {"bOmbrage", "Ombrage"},
                 {"bLiensManu", "Liens manuels"}, {"bEditDir", "Edition directe"}};
  tbOrga_->addSeparator();
  for (const auto& t : toggles) {
    QAction* a = act(t.name, t.text, [this, name = std::string(t.name)]() { drawingToggle(name); });
    a->setCheckable(true);
    // The toggles start disabled; followDrawingToggles enables them once there is a page.
    a->setEnabled(false);
    tbOrga_->addAction(a);
  }

  // The module menu.
  moduleMenu_->addSeparator();
  // "Editer le lien" and "Supprimer le lien": the direct (yes) or inverse (no) output, as
  // the module shows them.
  QMenu* editLink = moduleMenu_->addMenu(toQ("&Editer le lien"));
  QMenu* deleteLink = moduleMenu_->addMenu(toQ("Supprimer le &lien"));
  const struct {
    const char* edit;
    const char* remove;
    const char* text;
    int output;
  } linkItems[] = {{"DirectOui1", "Liendirect1", "&Direct / Oui", 0}, {"InverseNon1", "Lieninverse1", "&Inverse / Non", 1}};
  for (const auto& o : linkItems) {
    add(editLink, o.edit, o.text, [this, output = o.output]() { EditLienClick(output); });
    add(deleteLink, o.remove, o.text, [this, output = o.output]() { Lien1Click(output); });
  }
  add(moduleMenu_, "Selectionner1", "&Sélectionner", [this]() {
    if (!CurrentBox || !CurrentBox->CurrentModule) return;
    TFigure* m = CurrentBox->CurrentModule;
    // Switches the selection by colour alone: a module in SelectColor goes back to DrawColor, and
    // one in another colour, such as that of a found word, becomes selected.
    m->ModuleColor = m->ModuleColor == SelectColor ? DrawColor : SelectColor;
    refreshView();
  });
  add(moduleMenu_, "Supprimermodule1", "&Supprimer le module", [this]() { Supprimermodule1Click(); });
  add(moduleMenu_, "PropFig", "&Liens du module", [this]() {
    if (CurrentBox && CurrentBox->CurrentModule) ShowModuleLinks(*CurrentBox->CurrentModule);
  });
  add(moduleMenu_, "Annotation1", "&Annotation", [this]() { DeposeFig(ftAnnotation, true); });
  QMenu* outputs = moduleMenu_->addMenu(toQ("&Permuter les sorties"));
  outputs->setObjectName(QStringLiteral("Permuterlessorties1"));
  const struct {
    const char* name;
    const char* text;
  } outputItems[] = {{"CercleEtLiens1", "Cercle et liens"}, {"Cercle1", "Cercle"}, {"LiensSeuls1", "Liens seuls"}};
  // The row number is the mode handed to ChangeOutput, so the order of the table matters: 0 swaps
  // circle and links, 1 the circle, 2 the links.
  for (int mode = 0; mode < 3; ++mode)
    add(outputs, outputItems[mode].name, outputItems[mode].text, [this, mode]() {
      if (!CurrentBox || !CurrentBox->CurrentModule) return;
      PushUndo(*CurrentBox);
      ChangeOutput(*CurrentBox, mode);
      refreshView();
    });
  QMenu* stick = moduleMenu_->addMenu(toQ("Acc&oler sous ce module"));
  stick->setObjectName(QStringLiteral("Accol"));
  QMenu* swap = moduleMenu_->addMenu(toQ("Permuter a&vec"));
  swap->setObjectName(QStringLiteral("Perm1"));
  // The module lists are made again each time the menu opens.
  connect(moduleMenu_, &QMenu::aboutToShow, this, [this, outputs, stick, swap]() {
    // Clearing also deletes the old entries, which hold pointers to modules. Doing it at each
    // opening keeps an entry from outliving a module deleted since.
    stick->clear();
    swap->clear();
    TFigure* current = CurrentBox ? CurrentBox->CurrentModule : nullptr;
    if (!current) return;
    const bool decision = current->Typ == ftDecision;
    const bool linked = current->DownStream[0] || current->DownStream[1];
    const bool inMacro = IsMacroMember(*current);
    outputs->setEnabled(decision);
    // A linked decision inside a macro can swap its circle and links together but neither one
    // alone. Without links, only the circle can be swapped.
    action("CercleEtLiens1")->setEnabled(linked);
    action("LiensSeuls1")->setEnabled(linked && !inMacro);
    action("Cercle1")->setEnabled((linked && !inMacro) || !linked);
    action("Annotation1")->setEnabled(!current->Text.empty() && (current->Typ == ftSequence || (decision && inMacro)));
    for (int i = 0; i < CurrentBox->ModuleCount(); ++i) {
      TFigure* m = CurrentBox->Module(i);
      if (m == current) continue;
      const QString title = toQ(FlattenLines(m->Title, " "));
      // Modules swap only with their own type. The handlers below take CurrentModule again at the
      // click, while m is the module listed when the menu opened.
      if (m->Typ == current->Typ)
        swap->addAction(title, this, [this, m]() {
          PushUndo(*CurrentBox);
          SwapModules(CurrentBox->CurrentModule, m);
          refreshView();
        });
      // A module can have another one stuck under it only if its first output is free; end
      // modules, comments and annotations are left out.
      if (m->Typ != ftEnd && !m->DownStream[0] && m->Typ != ftComment && m->Typ != ftAnnotation)
        stick->addAction(title, this, [this, m]() {
          PushUndo(*CurrentBox);
          StickUnder(*CurrentBox, m, CurrentBox->CurrentModule);
          refreshView();
        });
    }
    stick->setEnabled(!stick->isEmpty());
    swap->setEnabled(!swap->isEmpty());
  });

  // The link menu.
  linkMenu_ = new QMenu(this);
  linkMenu_->setObjectName(QStringLiteral("LienPopupMenu"));
  QMenu* insert = linkMenu_->addMenu(toQ("&Insérer"));
  insert->setObjectName(QStringLiteral("Inserer1"));
  add(insert, "Simple1", "&Séquence", [this]() { InsereFig(1); });
  add(insert, "InsereTest1", "&Décision", [this]() { InsereFig(2); });
  add(insert, "StructureexterneX1", "Structure e&xterne", [this]() { InsereFig(4); });
  add(linkMenu_, "Simplifiercelien1", "&Simplifier ce lien", [this]() {
    if (!CurrentBox || !CurrentBox->HitModule) return;
    TFigure* m = CurrentBox->HitModule;
    // The mask keeps the index at 0 or 1, the two outputs of a module.
    const int k = CurrentBox->HitOutput & 1;
    if (TFigure* target = m->DownStream[static_cast<size_t>(k)]) {
      PushUndo(*CurrentBox);
      // Linking again to the same target has the path drawn afresh, without changing the flow.
      CurrentBox->RouteLink(m, target, static_cast<uint8_t>(k));
    }
    refreshView();
  });
  add(linkMenu_, "Optimisercelien1", "&Optimiser ce lien", [this]() {
    if (!CurrentBox) return;
    if (FindLinkAt(*CurrentBox, CurrentBox->Pbx().LinkPixel, true)) {
      PushUndo(*CurrentBox);
      StraightenLink(*CurrentBox);
    }
    refreshView();
  });
  add(linkMenu_, "DeplacePointe1", "&Déplacer la pointe de flèche", [this]() {
    if (CurrentBox) OpenArrowHeadDialog(*CurrentBox, this);
    refreshView();
  });
  add(linkMenu_, "Effacercelien1", "&Effacer ce lien", [this]() { Effacercelien1Click(); });
  add(linkMenu_, "Proplien", "&Points du lien", [this]() {
    if (CurrentBox) ShowLinkPoints(*CurrentBox);
  });
  connect(linkMenu_, &QMenu::aboutToShow, this, [this]() {
    // With InsertCursor set, the pointer marks an insertion point rather than a link, so the
    // commands that work on a link's path are disabled. Inserting and erasing stay available.
    const bool onLink = !(CurrentBox && CurrentBox->Pbx().InsertCursor);
    for (const char* name : {"Proplien", "Optimisercelien1", "Simplifiercelien1", "DeplacePointe1"})
      action(name)->setEnabled(onLink);
  });

  // The menu of comments and annotations.
  textMenu_ = new QMenu(this);
  textMenu_->setObjectName(QStringLiteral("puTexte"));
  add(textMenu_, "Editer", "&Editer", [this]() {
    if (!CurrentBox || !CurrentBox->CurrentModule) return;
    TFigure* m = CurrentBox->CurrentModule;
    // Only comments and annotations are edited as plain text here; other modules open their own
    // dialog. A cancelled question returns before the undo step is taken.
    if (m->Typ != ftComment && m->Typ != ftAnnotation) return openModuleDialog(m);
    const auto text = askText("Modifier le texte..", m->Text);
    if (!text) return;
    PushUndo(*CurrentBox);
    m->Text = *text;
    m->SetHW();
    m->Hint = "Double clic pour\rmodifier le texte";
    CurrentBox->Pbx().Modified = true;
    refreshView();
  });
  add(textMenu_, "Copier2", "&Copier", [this]() {
    if (CurrentBox && CurrentBox->CurrentModule) clipboardService().setText(CurrentBox->CurrentModule->Text);
  });
  add(textMenu_, "Supprimer2", "&Supprimer", [this]() { Supprimermodule1Click(); });

  // The special modules and the skeletons of the modules toolbar.
  tbFigures_->addSeparator();
  for (const Placement& p : kSpecialButtons) {
    QAction* a = act(p.name, p.text, [this, code = p.code]() { bFigMouseDown(code, true); });
    a->setData(p.code);
    // The iteration buttons place by either click; the port buttons open their tools.
    if (p.code == 19 || p.code == 20) a->setToolTip(withPlacementHint(p.text));
    tbFigures_->addAction(a);
  }
  // Down, each module placed from the toolbar is first given its title.
  QAction* titles = act("bDirectTitres", "Titres", []() {});
  titles->setCheckable(true);
  titles->setToolTip(toQ("Saisir le titre de chaque module placé"));
  tbFigures_->addAction(titles);
  tbFigures_->addSeparator();
  for (const Placement& p : kSkeletonButtons) {
    QAction* a = act(p.name, p.text, [this, code = p.code]() { bTempoClick(code); });
    if (p.code == 4) a->setToolTip(withPlacementHint(p.text));  // the selector
    tbFigures_->addAction(a);
  }
  tbFichier_->addAction(action("Trouverunmot1"));
  action("Trouverunmot1")->setObjectName(QStringLiteral("bFind"));

  // What the module dialogs ask of the window.
  TModuleDialogServices& dialogs = ModuleDialogServices();
  dialogs.confirmLock = [this]() { return SecuVerrou(true); };
  // Splits the register text at '\r': "A\rB\r" gives "A" and "B", with no empty entry for the
  // final separator. A last line without a separator is kept too, because substr stops at the end
  // of the text.
  dialogs.registers = [this]() {
    bool documented = false;
    std::vector<std::string> lines;
    const std::string text = GetRegs(documented, false);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\r', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  };
  dialogs.simulationMode = []() { return Config.ForceSim != 0; };
  dialogs.notRouted = [this]() { MarkNotRouted(); };
  // "Implanter un nouveau sous-programme" of the sequence dialog: the start module of the
  // new sub-program follows the mouse once the dialog is closed.
  dialogs.plantSubProgram = [this]() { bTempoClick(1); };
  dialogs.whichInterrupt = [this]() { return QuelleInter(); };
  buildPlacementButtons();
}

// ---------------------------------------------------------------------------------------
// Questions

std::optional<std::string> TMainForm::askText(const std::string& caption, const std::string& initial) {
  // When messages are scripted, the question is logged and the next prepared answer is used, so no
  // dialog opens and the initial text is ignored. No value means cancelled, which differs from an
  // empty answer.
  if (ScriptedMessages()) {
    LogLine("[ask] " + caption);
    return TakeAnswer();
  }
  std::string text = initial;
  if (!AskString(caption, text, 0, 0, true)) return std::nullopt;
  return text;
}

// The choices are one string with '|' after each entry, and the result is the text of the chosen
// entry. An empty result means that nothing was chosen, so callers test for that.
std::string TMainForm::askChoice(const std::string& explanation, const std::string& choices,
                                 const std::string& caption) {
  if (ScriptedMessages()) {
    LogLine("[choice] " + caption + ": " + choices);
    return TakeAnswer().value_or(std::string());
  }
  TChoixForm form;
  form.Choisir(explanation, choices, caption);
  return form.ChosenText();
}

// ---------------------------------------------------------------------------------------
// New flowchart

std::vector<std::string> TMainForm::ListeModeles() {
  // Models are binary or text flowcharts; a name found in both forms is listed once.
  const std::string folder = utf8ToCp1252(dataRoot()) + "Modeles/";
  // The binary models are listed first, and the duplicate test below keeps the first occurrence,
  // so their order is preserved. The two lists can be joined directly if each name ends with the
  // separator.
  const std::string list = FileNameList(folder + "*.alm", "\r\n", false) + FileNameList(folder + "*.alt", "\r\n", false);
  std::vector<std::string> names;
  if (list.empty())
    WarnOutdated("Aucun modèle n'a été trouvé dans \"" + folder + "\"");
  for (size_t at = 0; at < list.size();) {
    const size_t end = list.find("\r\n", at);
    const std::string name = list.substr(at, end - at);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    at = end == std::string::npos ? list.size() : end + 2;
  }
  names.push_back("Page vide");
  if (!list.empty()) names.push_back("Page vide et liens auto");
  return names;
}

void TMainForm::NewButtonClick() {
  AbortFlag = 0;
  std::string choices;
  for (const std::string& name : ListeModeles()) choices += name + "|";
  const std::string chosen = askChoice(
      "Vous pouvez utiliser un modèle.\r\rSinon, cliquer sur \"Page vide\".\r\r\"Page vide et liens auto\" active le\r"
      "tracé automatique des liens.",
      choices, "Comment démarrer ce nouvel algorigramme ?");
  // An empty choice leaves the open pages as they are. Otherwise ModelClick receives the text as
  // chosen, be it a model name or one of the blank page entries.
  if (chosen.empty()) return;
  ModelClick(chosen);
}

// ---------------------------------------------------------------------------------------
// Edit menu

void TMainForm::TrouveMot1Click() {
  if (!CurrentBox) return;
  const auto word = askText("Recherche de mot : (sensible à la casse)", "");
  if (!word || word->empty()) return;
  if (TFigure* m = FindModuleByWord(*CurrentBox, *word)) {
    m->ModuleColor = kFoundColour;
    // The page is redrawn before the message, so that the red module can be seen while the message
    // is up.
    refreshView();
    ShowMsg("\"" + *word + "\" trouvé dans le module \"" + FlattenLines(m->Title, " ") + "\"\r\rqui apparait en rouge.", 0);
  } else {
    ShowMsg("Le mot \"" + *word + "\" n'a pas été trouvé..", 2);
  }
}

void TMainForm::Simplifierlestitres1Click() {
  if (!CurrentBox) return;
  PushUndo(*CurrentBox);
  SimplifyTitles(*CurrentBox);
  refreshView();
}

void TMainForm::Capturerunmodule1Click(bool remove) {
  if (!CurrentBox) return;
  // The variable first holds the titles of the flowchart, offered as the list to choose from, and
  // afterwards the title chosen.
  std::string title = ModuleTitles(*CurrentBox);
  if (ScriptedMessages()) {
    LogLine("[ask] Capturer un module");
    title = TakeAnswer().value_or(std::string());
  } else if (!AskString("Capturer un module", title, 0, kAskList | kAskListLines, true)) {
    return;
  }
  if (TrimAll(title).empty()) return;
  // FindModuleByTitle is also what removes the module when asked to, so the undo step has to be
  // taken before the search.
  if (remove) PushUndo(*CurrentBox);
  TFigure* found = FindModuleByTitle(*CurrentBox, title, remove);
  if (!remove && !found) {
    ShowMsg("Module \"" + title + "\" introuvable", 2);
    return;
  }
  if (found) ShowMsg("Module trouvé à X=" + std::to_string(found->Left) + "   Y=" + std::to_string(found->Top), 0);
  refreshView();
}

void TMainForm::Suptouscommentaires1Click() {
  if (!CurrentBox) return;
  // One deleted comment is not announced, as the redrawn page shows it; none or several bring a
  // message.
  const int n = DeleteComments(*CurrentBox);
  if (n == 0)
    ShowMsg("Aucun commentaire n'a été trouvé..", 2);
  else if (n > 1)
    ShowMsg(std::to_string(n) + " commentaires ont été effacés.\r\rUtiliser \"Défaire\" (Ctrl-Z) pour les régénérer", 0);
  refreshView();
}

void TMainForm::Supprimermodule1Click() {
  if (!CurrentBox || !CurrentBox->CurrentModule) return;
  TFigure* m = CurrentBox->CurrentModule;
  // The second character of the module's structure code names its macro; a value below '1' means
  // that it belongs to none. It is read now because it is still needed after the module has been
  // deleted.
  const char id = StructChar(*m, 1);
  const bool inMacro = id >= '1';
  if (m->Typ == ftDecision && !inMacro && SecureMode) {
    ShowMsg("Impossible de supprimer un module\rde décision en mode sécurisé.", 2);
    return;
  }
  if (!inMacro) {
    PushUndo(*CurrentBox);
    DeleteFigure(m, 2);
  } else if (m->DownStream[0] && StructChar(*m, 2) != 'A' && StructChar(*m, 3) < 'C') {
    PushUndo(*CurrentBox);
    DeleteFigure(m, 2);
    CurrentBox->Macro.BuildCode(id);
  } else if (ShowMsg("Supprimer le module \"" + FlattenLines(m->Title, " ") + "\" altèrerait la macro " +
                         std::string(1, id) + ":\rIl ne peut donc pas être supprimé seul.\r\rSupprimer toute la macro ?",
                     1)) {
    PushUndo(*CurrentBox);
    DeleteMacro(*CurrentBox, id);
  }
  refreshView();
}

void TMainForm::Effacercelien1Click() {
  if (!CurrentBox || !CurrentBox->HitModule) return;
  TFigure* m = CurrentBox->HitModule;
  const int k = CurrentBox->HitOutput & 1;
  const char id = StructChar(*m, 1);
  if (id < '1') {
    PushUndo(*CurrentBox);
    DeleteLink(m, k);
    // The hit is forgotten with its link, so that a later link command does not act on a link that
    // is gone.
    CurrentBox->HitModule = nullptr;
    refreshView();
    return;
  }
  const TFigure* next = m->DownStream[static_cast<size_t>(k)];
  // A link leaves the macro when its target is not a member of it. Such a link cannot be erased
  // singly, but the user may detach the macro's exits; a link inside the macro is simply refused.
  const bool leaves = next && !IsMemberOf(next, id);
  const std::string tail = leaves ? "\rDécrocher les sorties de la macro " + std::string(1, id) + " ?" : "";
  const std::string text = "Le lien fait partie de la macro " + std::string(1, id) + ":\rIl ne peut être supprimé.\r" + tail + "\r";
  if (!leaves) {
    ShowMsg(text, 2);
    return;
  }
  if (ShowMsg(text, 1)) {
    PushUndo(*CurrentBox);
    DetachMacro(*CurrentBox, id);
    refreshView();
  }
}

// The kinds are 1 for a sequence, 2 for a decision, 4 for an external structure, and 3 and 5 for
// the sub-program variants.
void TMainForm::InsereFig(int kind) {
  if (!CurrentBox) return;
  TFigure* m = CurrentBox->HitModule;
  if (ExternFile() && m) {
    const TFigure* next = m->DownStream[static_cast<size_t>(CurrentBox->HitOutput & 1)];
    // With an external file, nothing may go right after the start module, nor before an end module
    // that this link alone reaches. An end module with two incoming links does not block the
    // insertion.
    if (m->Typ == ftStart || (next && next->Typ == ftEnd && next->UpStream.Count() == 1)) {
      ShowMsg("Impossible d'insérer un module ici\rcar hors macrostructure.", 2);
      return;
    }
  }
  if (kind == 1 || kind == 2) {
    std::string message;
    CheckInsertion(*CurrentBox, kind == 1 ? ftSequence : ftDecision, false, message);
  } else if (kind == 4) {
    MacExterne(true, false, ftSequence);
  } else if (kind == 3 || kind == 5) {
    InsereSousProgramme(kind);
    return;
  }
  refreshView();
}

// Tag 0 copies the picture in colour and 1 in black and white; 2 also writes it to a file.
void TMainForm::CrerImage1Click(int tag) {
  TTab* tab = activeTab();
  if (!tab || !tab->view) return;
  if (tag != 2) {
    tab->view->CopyImage(tag % 2 == 1);
    return;
  }
  // The picture goes beside the flowchart's file, so the flowchart needs one first.
  if (!SecuSaveExt()) return;
  tab->view->CopyImage(false);
  const std::string path = changeFileExt(tab->Hint, ".Bmp");
  if (!tab->view->SaveImage(QString::fromStdString(resolvePath(path)))) {
    ShowMsg("Impossible d'écrire le fichier:\r" + shownPath(path), 3);
    return;
  }
  ShowMsg("Fichier contenant l'image de l'algorigramme:\r" + shownPath(path), 0);
}

// Answers whether the page has a file, offering to save it first when its caption is still
// "SansNom". The caption is read again at the end because saving changes it, and an empty Hint
// also counts as having no file.
bool TMainForm::SecuSaveExt() {
  const int index = classeur_->currentIndex();
  if (index < 0) return false;
  if (TrimAll(pageCaption(index)) == "SansNom") {
    if (!ShowMsg("L'algorigramme doit d'abord être sauvé.\r\rLe sauver maintenant ?", 1) || !SaveAs(false)) return false;
  }
  refreshView();
  return TrimAll(pageCaption(index)) != "SansNom" && !activeTab()->Hint.empty();
}

bool TMainForm::SecuVerrou(bool ticked) {
  // An unticked box returns false without asking; the question comes up only when the lock is
  // being set.
  return ticked && ShowMsg("Une fois vérrouillé, ce module\rne pourra plus être modifié.\r\r"
                           "Voulez-vous vraiment vérrouiller ce module",
                           1);
}

std::string TMainForm::GetRegs(bool& documented, bool firstWordOnly) {
  documented = false;
  // The controller description is loaded on demand. If the user chooses none, the result is empty
  // and documented stays false.
  if (!FiliereIni && GetFiliere() <= 0) return {};
  return FiliereIni ? ReadRegisters(*FiliereIni, documented, firstWordOnly) : std::string();
}

// ---------------------------------------------------------------------------------------
// Module placement

bool TMainForm::SecuVide(bool placeStart) {
  if (CurrentBox) return false;
  if (LangChar == 0) GetFiliere();
  NewClick();
  if (!CurrentBox) return false;
  CurrentBox->AutoLinks = true;
  CurrentBox->InsertMode = true;
  // With AutoDebut, a new page receives its start module at a fixed point, x 200 and y 40, without
  // waiting for a click.
  if (placeStart && Config.AutoDebut && CurrentBox->Pbx().NewFigure(ftStart))
    PlaceFigure(*CurrentBox, false, TPagePoint{200, 40});
  refreshView();
  return true;
}

void TMainForm::bFigMouseDown(int code, bool leftButton) {
  Rem("");
  if (Config.AutoVolet) setPaneWidth(10);
  const bool created = SecuVide(true);
  if (!CurrentBox) return;
  // Only a left click uses the insertion point, and only if there is one; an x of 0 stands for
  // none.
  CurrentBox->InsertMode = leftButton && CurrentBox->InsertPoint.x != 0;
  CurrentBox->SpecialKind = 0;
  // SecuVide has just placed the start module, so a request for code 0 has nothing left to add.
  if (created && Config.AutoDebut && code == 0) return;
  // The title is asked before the module follows the pointer, so that the question does
  // not end the placement.
  std::optional<std::string> title;
  // Code 16 may open a tool instead of placing a module, and 21 is handled by MacExterne, so
  // neither asks for a title.
  if (action("bDirectTitres")->isChecked() && code != 16 && code != 21) {
    title = askModuleTitle();
    // The page may have gone while the question was open, so it is tested again.
    if (!CurrentBox) return;
  }
  DeposeFig(code, !Config.AutoDebut);
  // A module following the pointer is the DroppedModule; one already put at the insertion point is
  // the CurrentModule. The title goes to whichever applies.
  TFigure* placed = CurrentBox->DroppedModule ? CurrentBox->DroppedModule : CurrentBox->CurrentModule;
  if (title && placed) {
    placed->Title = *title;
    refreshView();
  }
}

std::optional<std::string> TMainForm::askModuleTitle() {
  std::string answer;
  if (ScriptedMessages()) {
    LogLine("[ask] Saisir le titre du module");
    const auto scripted = TakeAnswer();
    if (!scripted) return std::nullopt;
    answer = *scripted;
  } else {
    std::string examples;
    readFileBytes(dataRoot() + "Doc/ExList/action.txt", examples);
    answer = examples;
    if (!AskString("Saisir le titre du module", answer, 0, kAskList | kAskListLines | kAskListIsAnswer, true))
      return std::nullopt;
  }
  // The length is measured after trimming. "Allumer la lampe" has 16 characters and stays on one
  // line; "Allumer la lampe verte" has 22 and becomes "Allumer" and "la lampe verte". A long title
  // without a blank is not split.
  answer = TrimAll(answer);
  // A long title goes on two lines: its first word, then the rest.
  if (answer.size() >= 17)
    if (const size_t blank = answer.find(' '); blank != std::string::npos)
      answer = answer.substr(0, blank) + "\r\n" + TrimAll(answer.substr(blank + 1));
  return answer;
}

// Codes up to ftAnnotation are figure types as they stand; higher ones give a sequence module,
// told apart by SpecialKind. noCheck skips the insertion point, so that the module follows the
// pointer.
void TMainForm::DeposeFig(int code, bool noCheck) {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view) return;
  uint8_t type = code <= ftAnnotation ? static_cast<uint8_t>(code) : static_cast<uint8_t>(ftSequence);
  // Comments and annotations are not part of the flow, so they are never inserted into a link.
  if (code == ftComment || code == ftAnnotation) noCheck = true;
  if (code == 16) {
    const std::string controller =
        cp1252Lower(FiliereIni ? TRouteForm::CleIni(FiliereIni.get(), "Info", "ControleurCible", "") : std::string());
    if (controller.find("atmega") != std::string::npos || controller.find("pic16f") != std::string::npos) {
      // The application builder configures these controllers.
      if (toolHook)
        toolHook('b');
      else
        ShowMsg("Le constructeur d'application n'est pas disponible dans cette version.", 2);
      return;
    }
    CurrentBox->SpecialKind = 'I';
  } else if (code >= 17 && code <= 20) {
    // The code picks the letter by position: 17 gives 'E', 18 'S', 19 'D' and 20 'F'.
    CurrentBox->SpecialKind = "ESDF"[code - 17];
  } else if (code == 21) {
    // A button is not a link point: the module goes to the insertion point, else follows
    // the pointer.
    MacExterne(false, false, ftSequence);
    return;
  }
  // If the insertion does not take place, the code falls through to placing with the pointer.
  if (!noCheck && InsertAtPoint(*CurrentBox, type)) {
    refreshView();
    return;
  }
  tab->view->editor().BeginPlacing(type);
  refreshView();
}

std::string TMainForm::QuelleInter() {
  if (!FiliereIni && GetFiliere() <= 0) return {};
  std::string choices;
  for (const std::string& key : FiliereIni->readSection("Inter1")) choices += key + "|";
  // Without defined interrupts a fixed name is returned, so that the caller can go on. An empty
  // result means no description, a cancelled choice or "Aucune", and bTempoClick then gives up.
  if (choices.empty()) {
    ShowMsg("Aucune interruption n'est définie.\r\nIl faudra gérer le drapeau manuellement", 2);
    return "Tous_vecteurs";
  }
  const std::string chosen = askChoice("Choisir la rubrique désirée, puis Ok", choices + "Aucune|",
                                       "Quelle interruption utiliser ?");
  return chosen == "Aucune" ? std::string() : chosen;
}

// Each case asks its questions, obtains a target module and prepares its title and text; the
// common end writes them into the module. Where a module must follow the pointer, BeginPlacing
// makes it the DroppedModule, which is therefore read just afterwards.
void TMainForm::bTempoClick(int code) {
  Rem("");
  const bool created = SecuVide(true);
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view) return;
  TOBox& box = *CurrentBox;
  const char lang = LangChar;
  const std::string caption = code == 0   ? "Temporisation"
                              : code == 1 ? "Sous-programme"
                              : code == 2 ? "Interruption"
                              : code == 3 ? "Boucle "
                                          : "Selecteur";
  TFigure* target = nullptr;
  std::string title, text;
  // The exits on a cancelled or failed step go through here, so that the cursor shape is restored
  // and the page redrawn.
  auto cancelled = [this]() {
    QGuiApplication::restoreOverrideCursor();
    refreshView();
  };
  switch (code) {
    case 0: {
      if (!delayGeneratorHook) {
        ShowMsg("Le générateur de temporisation n'est pas disponible dans cette version.", 2);
        return cancelled();
      }
      const auto delay = delayGeneratorHook();
      if (!delay) return cancelled();
      // A page that was just created has no place chosen by the user, so insertion is not tried on
      // it.
      if (!created && InsertAtPoint(box, ftSequence)) {
        target = box.CurrentModule;
      } else {
        if (!tab->view->editor().BeginPlacing(ftSequence)) return cancelled();
        target = box.DroppedModule;
      }
      text = delay->code;
      title = delay->name;
      // The counter of the delay is declared once in the main program.
      TFigure* start = MainStartModule(box);
      // The declaration goes in front of the start module's text, and the search for "_dly" keeps
      // a second delay from adding it again.
      if (start && !delay->type.empty() && WordPos("_dly", start->Text, false) == 0)
        start->Text = "G " + delay->type + " _dly;\r\n" + start->Text;
      break;
    }
    case 1:
    case 2: {
      const auto name = askText(code == 1 ? "Nom du sous-programme ?" : "Nom du SP d'interruption ?",
                                code == 1 ? "SousProg" : "MonInter");
      if (!name || TrimAll(*name).empty()) return cancelled();
      std::string vector;
      if (code == 2) {
        // The vector is asked for before BeginPlacing, so that cancelling leaves no half-prepared
        // module on the page.
        vector = QuelleInter();
        if (vector.empty()) return cancelled();
      }
      if (!tab->view->editor().BeginPlacing(ftStart)) return cancelled();
      target = box.DroppedModule;
      // Only the nature bits are replaced; the other bits of Kind keep their values.
      target->Kind = static_cast<uint8_t>((target->Kind & ~kKindNatureMask) | (code == 1 ? snSubProgram : snInterruptSubProgram));
      title = *name;
      if (code == 1) {
        // The name waits for the placement: a dialog that asked for the sub-program
        // writes its call meanwhile.
        box.PendingTitle = *name;
        text = SubProgramCode(lang, *name);
        target->Symbol = lang == 'c' ? ExprToName(*name) + " void" : ExprToName(*name);
      } else {
        // Only the first word of the vector goes into the symbol: "INT0 externe" gives "INT0". A
        // vector without a blank is used whole, because find then returns npos.
        target->Symbol = ExprToName(*name) + " " + (lang == 'c' ? "void" : "-") + " " + vector.substr(0, vector.find(' '));
        const std::string source = FiliereIni ? TRouteForm::CleIni(FiliereIni.get(), "Inter1", vector, "") : std::string();
        title = source.empty() ? *name : source;
        text = "Interruption provoquée par\r\n" + source;
      }
      break;
    }
    case 3: {
      const std::string chosen = askChoice("Choisir la rubrique désirée, puis Ok", IterationChoices(lang), IterationCaption(lang));
      const std::string choices = IterationChoices(lang);
      // The dialog returns text, but the skeleton is selected by rank, counted from 0: with "A|B|"
      // and "B" chosen, index becomes 1. It stays at -1 when nothing matches.
      int index = -1, i = 0;
      for (size_t at = 0; at < choices.size(); ++i) {
        const size_t end = choices.find('|', at);
        if (choices.substr(at, end - at) == chosen) index = i;
        at = end + 1;
      }
      text = IterationSkeleton(lang, index);
      if (text.empty()) return cancelled();
      if (!tab->view->editor().BeginPlacing(ftSequence)) return cancelled();
      target = box.DroppedModule;
      title = "Boucle " + std::to_string(++placementCounter_);
      break;
    }
    case 4: {
      const auto name = askText("Nom du sélecteur ?", "Selecteur");
      if (!name || TrimAll(*name).empty()) return cancelled();
      text = SelectorSkeleton(lang, *name);
      title = "Selon " + *name + "...";
      if (!created && InsertAtPoint(box, ftSequence)) {
        target = box.CurrentModule;
      } else {
        if (!tab->view->editor().BeginPlacing(ftSequence)) return cancelled();
        target = box.DroppedModule;
      }
      break;
    }
    default:
      return;
  }
  if (!target) return cancelled();
  // Reached with an empty title when, for example, the delay has no name: the caption and a number
  // are used, as in "Temporisation1". Loops draw on the same counter, so the numbers run on across
  // both.
  if (title.empty()) title = caption + std::to_string(++placementCounter_);
  target->Title = title;
  if (!text.empty()) target->Text = text;
  // A start module keeps the symbol set in its case above, which carries parameters or a vector.
  // Other modules derive theirs from the title, put on one line first.
  if (target->Typ != ftStart) target->Symbol = ExprToName(FlattenLines(title, " "));
  target->Hint = target->Text;
  box.Pbx().Modified = true;
  refreshView();
}

// ---------------------------------------------------------------------------------------
// Drawing toggles, the module's links, printing

void TMainForm::drawingToggle(const std::string& name) {
  QAction* a = action(name.c_str());
  if (!CurrentBox) {
    a->setChecked(false);
    return;
  }
  TOBox& box = *CurrentBox;
  // The button has already changed state when this runs, so isChecked gives the state wanted.
  const bool down = a->isChecked();
  if (name == "bFondNoir") {
    // Background holds independent flags, 2 for black and 4 for shading. With shading on, turning
    // black on makes 4 into 6, and turning it off gives 4 again.
    box.Background = static_cast<uint16_t>(down ? box.Background | 2 : box.Background & ~2);
    box.SetBlackBackground(down);
  } else if (name == "bGras") {
    box.BoldLines = down;
  } else if (name == "bOmbrage") {
    box.Background = static_cast<uint16_t>(down ? box.Background | 4 : box.Background & ~4);
  } else if (name == "bLiensManu") {
    // The button says manual and the field automatic, hence the negation here and in
    // followDrawingToggles.
    box.AutoLinks = !down;
  } else if (name == "bEditDir") {
    // The mode may refuse (a sub-structure view, a zoom it cannot edit at): the button
    // shows what the page does.
    TTab* tab = activeTab();
    a->setChecked(tab && tab->view && tab->view->SetDirectEdit(down));    // Another zoom would move the modules from under the editor.
    action("Zoom1")->setEnabled(!a->isChecked());
  }
  refreshView();
}

// Works in the opposite direction to drawingToggle: the buttons are set from the page, so they are
// right after a change of page or of its state.
void TMainForm::followDrawingToggles() {
  const bool page = CurrentBox != nullptr;
  for (const char* name : {"bFondNoir", "bGras", "bOmbrage", "bLiensManu", "bEditDir"}) action(name)->setEnabled(page);
  const TTab* tab = page ? activeTab() : nullptr;
  // The schematic button needs a saved page and a picture found from the file's path without its
  // extension.
  action("bSchem")->setEnabled(tab && !tab->Hint.empty() &&
                               !SchematicPicture(resolvePath(changeFileExt(tab->Hint, ""))).empty());
  if (!page) {
    action("bEditDir")->setChecked(false);
    // With no page there is no direct editing, so the zoom menu must not stay locked from the page
    // that was closed.
    action("Zoom1")->setEnabled(true);
    return;
  }
  action("bEditDir")->setChecked(CurrentBox->DirectEdit);
  action("Zoom1")->setEnabled(!CurrentBox->DirectEdit);
  action("bFondNoir")->setChecked(CurrentBox->Background & 2);
  action("bOmbrage")->setChecked(CurrentBox->Background & 4);
  action("bLiensManu")->setChecked(!CurrentBox->AutoLinks);
}

// A swapped decision shows its "yes" output on the side: the item names what the user sees.
static int shownOutput(const TFigure& module, int output) {
  // On a swapped module, item 0 acts on output 1 and item 1 on output 0; otherwise the number is
  // unchanged.
  return (module.Gauche & kGaucheSwapped) ? 1 - output : output;
}

void TMainForm::Lien1Click(int output) {
  if (!CurrentBox || !CurrentBox->CurrentModule) return;
  TFigure* m = CurrentBox->CurrentModule;
  const char id = StructChar(*m, 1);
  // Unlike Effacercelien1Click, this command offers no way to detach the macro: a link leaving one
  // of its members is refused outright.
  if (id >= '1') {
    ShowMsg(std::string("Le lien fait partie d'une macro ") + id + " :\r" + "Il ne peut être supprimé.", 0);
    return;
  }
  PushUndo(*CurrentBox);
  DeleteLink(m, shownOutput(*m, output));
  refreshView();
}

void TMainForm::EditLienClick(int output) {
  if (!CurrentBox || !CurrentBox->CurrentModule) return;
  TFigure* m = CurrentBox->CurrentModule;
  // Sets the hit link by hand, as if the user had clicked on it, because the commands of the link
  // menu read these two fields.
  CurrentBox->HitModule = m;
  CurrentBox->HitOutput = static_cast<uint8_t>(shownOutput(*m, output));
  // The link menu opens where the module menu was.
  linkMenu_->popup(moduleMenu_->pos());
}

void TMainForm::PrintOrganClick() {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab) return;
  // Direct editing is ended before the print dialog opens, and the buttons are then brought into
  // line with the page, which also frees the zoom menu.
  if (CurrentBox->DirectEdit && tab->view) tab->view->SetDirectEdit(false);
  followDrawingToggles();
  const QPoint at = classeur_->mapToGlobal(QPoint(classeur_->width(), 0));
  TPPrintForm::Go(*CurrentBox, at.x() - 320, at.y(), this);
}
