// The application builders seen from the main window: the AVR or PIC builder's window behind
// the builder entry, the check of the toolchain for the stand-alone switches, and the placing of
// the builders' entries into the flowchart.

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "builders/builder.h"
#include "builders/forms/avr_builder_form.h"
#include "builders/forms/pic_builder_form.h"
#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "shell/editing_rules.h"
#include "shell/main_form.h"
#include "shell/tool_entries.h"

namespace {

QPointer<TAtmelBuilderForm> g_avrBuilder;

QPointer<TPicBuilderForm> g_picBuilder;

TAtmelBuilderForm& avrBuilder(QWidget* parent) {
  if (!g_avrBuilder) g_avrBuilder = new TAtmelBuilderForm(parent);
  return *g_avrBuilder;
}

TPicBuilderForm& picBuilder(QWidget* parent) {
  if (!g_picBuilder) g_picBuilder = new TPicBuilderForm(parent);
  return *g_picBuilder;
}

// The builder of kind 1 (AVR) or 2 (PIC).
TBuilderFrame& builderOfKind(int kind, QWidget* parent) {
  if (kind == 1) return avrBuilder(parent);
  return picBuilder(parent);
}

std::string activeToolchainText() {
  auto value = [](const char* key) { return FiliereIni ? FiliereIni->readString("Info", key, "") : std::string(); };
  std::string text = "Filiere actuellement active :\r  - Compilateur: " + value("NomDuLogiciel") + "\r  - Langage: " +
                     value("LangageCible") + "\r  - Processeur: " + value("ControleurCible") + "\r\r";
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

// The builder whose entry follows the pointer (1 AVR, 2 PIC), 0 when none does.
int g_followingKind = 0;

// The builder for the toolchain by its file's name, not by the folders above it (a user's
// folder name may hold "atmel").
int toolchainBuilderKind() {
  const std::string path = FiliereIni ? FiliereIni->path() : std::string();
  return BuilderKind(path.substr(path.find_last_of('/') + 1));
}

}  // namespace

int ReturnAbandonedBuilderEntry() {
  const int kind = std::exchange(g_followingKind, 0);
  TBuilderFrame* frame = kind == 1 ? static_cast<TBuilderFrame*>(g_avrBuilder.data())
                         : kind == 2 ? static_cast<TBuilderFrame*>(g_picBuilder.data())
                                     : nullptr;
  if (!frame || frame->builder().Placed.empty()) return 0;
  frame->builder().Placed.pop_back();
  return kind;
}

void TMainForm::InstallBuilders() {
  builderHook = [this](int kind) {
    if (Config.AutoVolet) setPaneWidth(10);
    static TBuilderHost host;
    // A module goes automatically below the current module: at the insertion point, or
    // into the link that leaves it.
    host.hasInsertPoint = [this] {
      const TFigure* current = CurrentBox ? CurrentBox->CurrentModule : nullptr;
      return CurrentBox && (CurrentBox->InsertPoint.x > 0 || (current && current->Link[0] && current->DownStream[0]));
    };
    host.place = [this](const TBuilderPlacement& p, int k) { return PlaceBuilderItem(p, k); };
    host.vectorsOnPage = [this] { return CurrentBox ? InterruptVectorsOnPage(*CurrentBox) : std::vector<std::string>{}; };
    const bool resume = std::exchange(builderResume_, false);
    builderOfKind(kind == 1 ? 1 : 2, this).Go(nullptr, &host, false, resume);
  };
  ModuleDialogServices().applicationBuilder = [this](std::string& text) {
    const std::string controller =
        LowerCaseAnsi(FiliereIni ? FiliereIni->readString("Info", "ControleurCible", "") : std::string());
    const int kind = controller.find("atmega") != std::string::npos || controller.find("8535") != std::string::npos ? 1 : 2;
    std::string chosen;
    builderOfKind(kind, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this).Go(&chosen, nullptr);
    if (chosen.empty()) return false;
    text = chosen;
    return true;
  };
}

void TMainForm::Builder1Click() {
  SecuVide(true);
  if (!FiliereIni && GetFiliere() <= 0) return;
  if (!BuilderLanguageFits(FiliereIni.get())) {
    ShowMsg("Le constructeur d'application n'est disponible qu'en\rlangage C et avec microcontrôleurs ATMEGA ou PIC\r\r" +
                activeToolchainText(),
            2);
    return;
  }
  const int kind = toolchainBuilderKind();
  if (kind == 1 && !BuilderControllerFits(FiliereIni.get()) &&
      !ShowMsg("Le processeur choisi n'est pas entièrement\rsupporté par le constructeur d'application..\r\r" +
                   activeToolchainText() + "Continuer ?",
               1))
    return;
  if (Config.AutoVolet) setPaneWidth(10);
  builderHook(kind);
}

bool TMainForm::FiliereConvient(bool forPic) {
  auto fits = [forPic] {
    if (!FiliereIni) return false;
    const bool atmel = toolchainBuilderKind() == 1;
    return forPic ? !atmel : atmel;
  };
  if (fits()) return true;
  if (!ShowMsg("Mauvaise filière pour le type de microntroleur choisi.\r\rChoisir une autre filière maintenant ?", 1))
    return false;
  const std::string chosen = askOpenPath("Choisir la filière", Config.Folders[1].str(),
                                         QStringLiteral("Filières (*.ini *.INI);;Tous fichiers (*)"));
  if (chosen.empty()) return false;
  Config.ToolchainIni.assign(chosen);
  EcritConfig();
  if (GetFiliere() <= 0) return false;
  return fits();
}

void TMainForm::StandAloneBuilder(bool forPic) {
  if (GetFiliere() <= 0 || !FiliereConvient(forPic)) return;
  builderOfKind(forPic ? 2 : 1, nullptr).Go(nullptr, nullptr);
}

bool TMainForm::PlaceBuilderItem(const TBuilderPlacement& p, int kind) {
  const bool created = SecuVide(true);
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view) return false;
  TOBox& box = *CurrentBox;
  if (action("bLiensManu") && !action("bLiensManu")->isChecked()) box.AutoLinks = true;
  // A module already following the pointer (an earlier entry dropped by hand) keeps
  // following it: the modules made here are placed at once and leave it the drop.
  TSurfaceEditor& editor = tab->view->editor();
  TFigure* const following = editor.mode() == TSurfaceEditor::Mode::Placing ? box.DroppedModule : nullptr;
  struct KeepFollowing {
    TOBox& box;
    TFigure* module;
    ~KeepFollowing() {
      if (module && box.Pbx().IndexOf(module) >= 0) box.DroppedModule = module;
    }
  } keepFollowing{box, following};
  if (p.action == TBuilderPlacement::StartModule) {
    // One routine per vector: a second one would not compile.
    const std::vector<std::string> vectors = InterruptVectorsOnPage(box);
    if (std::find(vectors.begin(), vectors.end(), p.vector) != vectors.end()) {
      ShowMsg("La routine d'interruption \"" + p.name + "\" est déjà placée dans l'algorigramme.", 2);
      return false;
    }
    // The routine beside what the page holds: its start module, the body and the return,
    // so that the body (a reload) is code of the routine and not the start's declarations.
    // The main chain keeps its insertion point: the routine stands aside.
    PushUndo(box);  // the routine's three modules are one step
    TFigure* const keptCurrent = box.CurrentModule;
    TFigure* const keptLast = box.Pbx().LastModule;
    const TPagePoint keptPoint = box.InsertPoint;
    const bool keptAuto = box.AutoLinks;
    box.AutoLinks = false;
    const TExtent e = box.GetExtent(1);
    const int32_t x = ((std::max(e.Right, 0) + 80) / 8) * 8;
    const int32_t y = 40;
    auto place = [&box](uint8_t type, int32_t left, int32_t top) -> TFigure* {
      if (!box.Pbx().NewFigure(type)) return nullptr;
      TFigure* m = box.DroppedModule;
      const TPagePoint at{static_cast<uint16_t>(std::clamp(left, 0, 65000)), static_cast<uint16_t>(std::clamp(top, 0, 65000))};
      return PlaceFigure(box, false, at) ? m : nullptr;
    };
    TFigure* start = place(ftStart, x, y);
    if (!start) return false;
    start->Kind = static_cast<uint8_t>((start->Kind & ~kKindNatureMask) | snInterruptSubProgram);
    start->Symbol = p.name + " void " + p.vector;
    start->Title = "Traiter " + p.name;
    const std::string source = FiliereIni ? TRouteForm::CleIni(FiliereIni.get(), "Inter1", p.vector) : std::string();
    start->Text = "Interruption provoquée par\r\n" + source;
    start->Hint = start->Text;
    TFigure* body = place(ftSequence, x, y + 100);
    TFigure* end = body ? place(ftEnd, x, y + 200) : nullptr;
    if (body) {
      body->Title = p.text.rfind("//", 0) == 0 ? "Traitement" : "Recharger";
      body->Text = p.text;
      body->Hint = p.text;
      body->Symbol = ExprToName(body->Title);
      box.RouteLink(start, body, 0, true);
    }
    if (end) {
      end->Title = "Retour";
      box.RouteLink(body, end, 0, true);
    }
    box.CurrentModule = keptCurrent;
    box.Pbx().LastModule = keptLast;
    box.InsertPoint = keptPoint;
    box.AutoLinks = keptAuto;
    box.Pbx().Modified = true;
    refreshView();
    return false;
  }
  if (p.action != TBuilderPlacement::SequenceModule) return false;
  if (created && Config.AutoDebut && !p.automatic) return false;
  box.InsertMode = p.automatic;
  // Under a module already linked onward (the model's start and end), the module goes into
  // that link.
  TFigure* const upper = box.CurrentModule;
  if (p.automatic && (InsertAtPoint(box, ftSequence) || (upper && InsertIntoLinkBelow(box, *upper, ftSequence))) &&
      box.CurrentModule && box.CurrentModule != upper) {
    CompleteBuilderModule(*box.CurrentModule, p.title, p.text);
    box.CurrentModule->Look = 8;
    box.Pbx().Modified = true;
    refreshView();
    return false;
  }
  // By hand: the module follows the pointer; the timer completes it once dropped and
  // reopens the builder unless that was its last entry. One module follows the pointer
  // at a time: the one already there is dropped first.
  if (following) {
    ShowMsg("Déposer d'abord le module qui suit le pointeur,\rpuis choisir à nouveau cette entrée.", 2);
    return false;
  }
  PendingModuleTitle = p.title;
  PendingModuleText = p.text;
  BuilderToReopen = p.last ? 0 : kind;
  if (!editor.BeginPlacing(ftSequence)) return false;
  g_followingKind = kind;
  box.PendingModule = box.DroppedModule;
  if (box.PendingModule) box.PendingModule->Look = 8;
  box.PendingDrop = '0';
  refreshView();
  return true;
}
