/*
 * Turns a French pseudo-code algorithm into a flowchart in one pass over its lines. Construit
 * hands each code line to Keyword; ordinary lines gather in text_ and title_ until a keyword, a
 * blank line or a comment line makes EmetSequence turn them into one module. Modules whose output
 * leads nowhere yet wait in pending_, with the output to use in work_, and the next module made
 * takes their links. alt_ and iter_ are stacks of open alternatives and iterations, used from
 * index 1. The drawing is made in a scratch box that replaces the document when no error was
 * signalled.
 */
#include "codegen/algo_to_flowchart.h"

#include <algorithm>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"

namespace {

// The keywords; a keyword's number is the number of blanks in front of it here.
const char* const kKeywords =
    " Alors Faire FinItérer FinSi FinRépéterToujours FinTantQue Itérer Jusqu`à Répéter RépéterToujours Si Sinon "
    "SortirSi TantQue ";

// Values follow the order of kKeywords: Keyword switches on the index WordIndex finds there, and
// keywordName turns a value back into its word. A keyword inserted in the list needs the later
// values raised.
enum Kw {
  kwNone = 0, kwAlors = 1, kwFaire = 2, kwFinIterer = 3, kwFinSi = 4, kwFinRepeterToujours = 5,
  kwFinTantQue = 6, kwIterer = 7, kwJusqua = 8, kwRepeter = 9, kwRepeterToujours = 10, kwSi = 11,
  kwSinon = 12, kwSortirSi = 13, kwTantQue = 14
};

std::string keywordName(int number) { return NthWord(static_cast<uint16_t>(number), kKeywords, 2); }

// The text after the first word of line (blanks and tabs separate words).
std::string afterFirstWord(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return {};
  i = line.find_first_of(" \t", i);
  return i == std::string::npos ? std::string() : line.substr(i);
}

}  // namespace

std::string TAlgo2Orga::PartieCode(const std::string& line) {
  const size_t p = line.find("//");
  return p == std::string::npos ? line : line.substr(0, p);
}

std::string TAlgo2Orga::PartieCommentaire(const std::string& line) {
  const size_t p = line.find("//");
  return p == std::string::npos ? std::string() : line.substr(p + 2, 255);
}

void TAlgo2Orga::Signale(int line, const std::string& message, uint8_t type) {
  static const char* const kPrefix[] = {"Remarque ", "Attention ", "Erreur "};
  static const int kMark[] = {7, 5, 0};
  TConvMessage m;
  m.type = type;
  m.line = line;
  m.mark = line >= 0 && type <= 2 ? kMark[type] : -1;
  m.text = std::string(type <= 2 ? kPrefix[type] : "") +
           (line < 0 ? ": " : "ligne " + std::to_string(line + 1) + ": ") + message;
  if (type == 2) {
    error_ = true;
    ShowGutter = true;
  }
  Messages.push_back(m);
}

// Returns null after signalling an error when no figure can be had, so EmetSequence and EmetTest
// move y_ after checking. Each open iteration without a start takes the new module, so an outer
// loop that opens with an inner one shares its first module.
TFigure* TAlgo2Orga::NewModule(uint8_t type, int32_t x, int32_t y, int line) {
  TFigure* m = box_->Pbx().NewFigure(type);
  if (!m) {
    Signale(line, "Trop de modules : un algorigramme en compte " + std::to_string(TOBox::kMaxModules) + " au plus", 2);
    return nullptr;
  }
  PlaceConvertedModule(*box_, *m, x, y);
  // The first module made inside an iteration is where its loop goes back to.
  if (type != ftEnd)
    for (int d = 1; d <= iterDepth_; ++d)
      if (!iter_[d].first) iter_[d].first = m;
  return m;
}

// hold 0 leaves the module to the next link; another value keeps it waiting until LibereAttente
// clears that mark. The output is read from work_ when the link is made, so it may still change
// while the module waits, as SortirSi and Sinon do.
void TAlgo2Orga::AddPending(TFigure* module, uint8_t hold) {
  work_[module].hold = hold;
  pending_.push_back(module);
}

// Links every pending source not held to target and forgets it; the others stay in their
// order. A loop's end goes back to the start of its loop this way: the end of the body, and
// the No output of a decision that closes the body without an else branch. With leftLane
// the links going up run along the left edge of the drawing.
void TAlgo2Orga::LinkPendingTo(TFigure* target, bool leftLane) {
  std::vector<TFigure*> kept;
  for (TFigure* m : pending_) {
    Work& w = work_[m];
    if (w.hold != 0) {
      kept.push_back(m);
      continue;
    }
    if (leftLane) box_->LeftLoopLane = true;
    box_->RouteLink(m, target, w.output, w.route[w.output]);
  }
  if (leftLane) box_->LeftLoopLane = false;
  pending_ = kept;
}

void TAlgo2Orga::LibereAttente(uint8_t mark) {
  for (TFigure* m : pending_)
    if (work_[m].hold == mark) work_[m].hold = 0;
}

// The module just made is the current one here. It joins pending_ after this call, otherwise it
// would be linked to itself.
void TAlgo2Orga::RelieAttente() { LinkPendingTo(box_->CurrentModule, false); }

void TAlgo2Orga::DecaleColonne(bool left) {
  if (left) {
    x_ -= columnWidth_;
    return;
  }
  // Going right jumps past the drawing's right edge, possibly over several columns: from 87 with
  // columns of 100 and an edge at 250, x_ becomes 287. Going left is one column.
  const TExtent e = box_->GetExtent(3);
  while (x_ <= e.Right) x_ += columnWidth_;
}

void TAlgo2Orga::EmetSequence() {
  // Without text this does nothing, so it can be called before each new structure. A title that
  // has no text yet is kept for the next module.
  if (text_.empty() || error_) return;
  TFigure* m = NewModule(ftSequence, x_, y_ + rowHeight_, line_);
  if (!m) return;
  y_ += rowHeight_;
  RelieAttente();
  work_[m] = Work{};
  AddPending(m);
  m->Text = text_;
  if (!title_.empty()) m->Title = title_;
  m->Symbol = ExprToName(m->Title);
  m->Hint = m->Text;
  text_.clear();
  title_.clear();
  pendingOutput_ = 0;
}

TFigure* TAlgo2Orga::EmetTest(const std::string& condition, int slot, uint8_t output) {
  std::string c = condition;
  if (size_t p = c.find(" Alors"); p != std::string::npos) c.erase(p, 6);
  if (size_t p = c.find(" Faire"); p != std::string::npos) c.erase(p, 6);
  c = TrimAll(c);
  // The flow reaches the decision through the pending sources' links alone: pointing the
  // current module's output at it too would give a sequence a second output when the
  // current module waits as the end of a Yes branch.
  TFigure* t = NewModule(ftDecision, x_, y_ + rowHeight_, line_);
  if (!t) return nullptr;
  y_ += rowHeight_;
  // Slot 1 records the decision for the Sinon and FinSi of the open alternative. Loop tests go to
  // entry 0, which no alternative uses, so they cannot overwrite it.
  alt_[slot == 1 ? altDepth_ : 0].decision = t;
  t->Text = c;
  t->Title = c + "?";
  t->Symbol = ExprToName(c);
  t->Hint = t->Text;
  t->Gauche = 0;
  work_[t] = Work{};
  work_[t].output = output;
  pendingOutput_ = output;
  RelieAttente();
  AddPending(t);
  return t;
}

bool TAlgo2Orga::OpenIteration(int line) {
  if (iterDepth_ >= kMaxDepth) {
    Signale(line, "Imbrication trop profonde (" + std::to_string(kMaxDepth) + " niveaux au plus)", 2);
    return false;
  }
  ++iterDepth_;
  iter_[iterDepth_] = Iteration{};
  return true;
}

// Every "SortirSi" of a loop leaves it: once the loop is closed, the Yes output of each exit
// not yet linked goes on with what follows the loop, like the loop's own way out.
void TAlgo2Orga::ReleaseExits(Iteration& it) {
  // Callers must first link the end of the body back to the loop's start, because anything pending
  // at that moment would go there too. The exits added here meet the module after the loop.
  if (it.exitDecision) it.earlierExits.push_back(it.exitDecision);
  it.exitDecision = nullptr;
  for (TFigure* exit : it.earlierExits) {
    work_[exit].output = 0;
    AddPending(exit);
  }
  it.earlierExits.clear();
}

void TAlgo2Orga::Keyword(int number, const std::string& word, int line, std::string& editorLine) {
  const std::string trimmed = TrimAll(editorLine);
  const std::string code = TrimEnd(PartieCode(trimmed));
  const std::string comment = TrimAll(PartieCommentaire(trimmed));
  const std::string rest = afterFirstWord(code);
  Iteration& it = iter_[iterDepth_];
  auto outside = [&](const std::string& shown) {
    Signale(line, "\"" + shown + "\" hors de toute itération", 2);
  };
  auto wrongEnd = [&](const std::string& shown) {
    Signale(line, "Une itération de type \"" + keywordName(it.opener) + "\" ne peut se terminer par \"" + shown + "\"", 2);
  };
  switch (number) {
    case kwNone:
      // A comment line above wins as title, then the comment on this line, then its first word. "x
      // = 1 // init" followed by "y = 2" gives the title "init" and both statements as text; later
      // lines keep their own comments in the text.
      if (title_.empty()) title_ = comment;
      if (title_.empty()) title_ = word;
      if (text_.empty()) text_ = code;
      else text_ += "\r\n" + trimmed;
      break;
    case kwAlors:
      break;
    case kwSi: {
      if (altDepth_ >= kMaxDepth) {
        Signale(line, "Imbrication trop profonde (" + std::to_string(kMaxDepth) + " niveaux au plus)", 2);
        return;
      }
      ++altDepth_;
      ++altCount_;
      alt_[altDepth_] = Alternative{};
      if (WordPos("Alors", rest, false) == 0) {
        Signale(line, "Le Mot clé \"Alors\" a été ajouté", 1);
        editorLine = code + " Alors" + (comment.empty() ? "" : " // " + comment);
      }
      EmetSequence();
      EmetTest(rest, 1, 0);
      break;
    }
    case kwSinon: {
      if (altDepth_ == 0) {
        Signale(line, "\"Sinon\" sans \"Si\"", 2);
        return;
      }
      EmetSequence();
      Alternative& a = alt_[altDepth_];
      TFigure* d = a.decision;
      // Waiting text has just been emitted, so the decision still being current means that the Yes
      // branch holds no module.
      a.yesEmpty = box_->CurrentModule == d;
      Work& w = work_[d];
      w.output = 1;
      w.route[1] = true;
      // Take Si a, x, Sinon, y, FinSi: pending_ holds x, then the decision with x held behind it.
      // y is linked from output 1, and FinSi frees x so that x and y both lead to the next module.
      if (!a.yesEmpty && !pending_.empty()) {
        // The decision takes the place of the Yes branch's ends, which wait for the FinSi:
        // every source not held for another alternative ends that branch (an alternative
        // closed at its end leaves several).
        std::vector<TFigure*> kept, yesEnds;
        for (TFigure* m : pending_) {
          if (work_[m].hold != 0) {
            kept.push_back(m);
          } else {
            if (yesEnds.empty()) kept.push_back(d);
            yesEnds.push_back(m);
          }
        }
        pending_ = kept;
        work_[d].hold = 0;
        for (TFigure* m : yesEnds) AddPending(m, YesEndMark(altDepth_));
      }
      DecaleColonne(false);
      a.elseSeen = true;
      a.atElse = box_->CurrentModule;
      pendingOutput_ = 1;
      break;
    }
    case kwFinSi: {
      if (altDepth_ == 0) {
        Signale(line, "\"FinSi\" sans \"Si\"", 2);
        return;
      }
      Alternative& a = alt_[altDepth_];
      // Set before EmetSequence, which places the Sinon branch's last text from this height.
      // altCount_ counts the alternatives met since the start, closed ones included, so once three
      // have been met y_ stays as it is.
      if (a.elseSeen && altCount_ < 3) y_ = a.decision->Top + rowHeight_;
      pendingOutput_ = a.elseSeen ? 1 : 0;
      EmetSequence();
      if (a.elseSeen && box_->CurrentModule == a.atElse) {
        Signale(line, "La branche \"Sinon\" de l'alternative \"" + a.decision->Title + "\" est vide: il faut la supprimer", 2);
        return;
      }
      // Only this alternative's Yes branch joins here: the Yes branch of an enclosing
      // alternative whose Sinon holds this one still waits for its own FinSi.
      if (a.elseSeen) LibereAttente(YesEndMark(altDepth_));
      else {
        work_[a.decision].output = 1;
        AddPending(a.decision);
      }
      if (a.yesEmpty) {
        // An empty Yes branch leads straight to what follows; the No output already went to the
        // first module of Sinon.
        work_[a.decision].output = 0;
        AddPending(a.decision);
      }
      if (altCount_ < 2 && a.elseSeen) DecaleColonne(true);
      a.elseSeen = false;
      --altDepth_;
      break;
    }
    case kwFaire:
    case kwIterer:
    case kwRepeter:
    case kwRepeterToujours: {
      if (box_->CurrentModule && box_->CurrentModule->Typ == ftDecision) y_ += 16;
      if (altDepth_ > 0 && alt_[altDepth_].elseSeen) {
        DecaleColonne(false);
        y_ += rowHeight_;
      }
      // The waiting text belongs before the loop. Emitted after OpenIteration, it would become the
      // module the loop goes back to.
      EmetSequence();
      if (!OpenIteration(line)) return;
      iter_[iterDepth_].opener = number;
      if (title_.empty()) title_ = comment;
      break;
    }
    case kwFinIterer:
    case kwFinRepeterToujours: {
      if (iterDepth_ == 0) return outside(word);
      if (it.opener != kwIterer && it.opener != kwRepeterToujours) return wrongEnd(word);
      EmetSequence();
      if (!it.first) {
        Signale(line, "Impossible de représenter graphiquement une itération vide de type \"" + keywordName(it.opener) +
                          ".." + word + "\"",
                2);
        return;
      }
      if (TFigure* exit = it.exitDecision) {
        DecaleColonne(true);
        if (box_->CurrentModule == exit) {
          Signale(line, "\"SortirSi\" en fin d'itération : Utiliser plutôt \"Répéter..Jusqu'à\"", 2);
          return;
        }
        LinkPendingTo(it.first, false);
        y_ = exit->Top + (100 >> box_->Zoom);
        work_[exit].output = 0;
        AddPending(exit);
        it.exitDecision = nullptr;
      } else {
        LinkPendingTo(it.first, false);
      }
      ReleaseExits(it);
      --iterDepth_;
      break;
    }
    case kwSortirSi: {
      if (iterDepth_ == 0) return outside(word);
      EmetSequence();
      TFigure* t = EmetTest(rest, 0, 0);
      if (!t) return;
      // The body goes on from the No output. The Yes output waits in exitDecision until the loop
      // is closed, and an earlier exit moves to earlierExits.
      work_[t].output = 1;
      work_[t].route[1] = true;
      pendingOutput_ = 1;
      if (it.exitDecision) it.earlierExits.push_back(it.exitDecision);
      it.exitDecision = t;
      DecaleColonne(false);
      break;
    }
    case kwJusqua: {
      if (iterDepth_ == 0) {
        Signale(line, "\"Jusqu'à\" hors de toute itération", 2);
        return;
      }
      if (it.opener != kwRepeter) return wrongEnd(word);
      EmetSequence();
      TFigure* first = it.first;
      TFigure* t = EmetTest(rest, 0, 0);
      if (!t) return;
      // Yes stays pending as the way out and No goes back to the start. The closing TantQue is the
      // reverse: Yes goes back and No leaves.
      box_->RouteLink(t, first, 1);
      ReleaseExits(it);
      --iterDepth_;
      break;
    }
    case kwTantQue:
      // Faire on the same line makes this the head of a while loop; without it the line closes an
      // iteration opened by Faire or Répéter.
      if (WordPos("Faire", code, false) > 0) {
        EmetSequence();
        if (!OpenIteration(line)) return;
        // The reference taken on entry still names the enclosing level, so the new one is fetched.
        Iteration& opened = iter_[iterDepth_];
        opened.opener = kwTantQue;
        if (title_.empty()) title_ = comment;
        y_ += 8;
        opened.whileDecision = EmetTest(rest, 0, 0);
      } else {
        if (iterDepth_ == 0) return outside(word);
        if (it.opener != kwFaire && it.opener != kwRepeter) return wrongEnd(word);
        EmetSequence();
        TFigure* first = it.first;
        TFigure* t = EmetTest(rest, 0, 1);
        if (!t) return;
        work_[t].route[1] = true;
        box_->LeftLoopLane = true;
        box_->RouteLink(t, first, 0);
        DecaleColonne(false);
        ReleaseExits(it);
        --iterDepth_;
      }
      break;
    case kwFinTantQue: {
      if (iterDepth_ == 0) return outside(word);
      if (it.opener != kwTantQue) return wrongEnd(word);
      EmetSequence();
      TFigure* w = it.whileDecision;
      if (!w) return;
      // The pending links must be made before the output changes to 1. With an empty body the
      // decision itself is pending with output 0, so its Yes output loops back on the decision.
      LinkPendingTo(w, true);
      work_[w].output = 1;
      work_[w].route[1] = true;
      AddPending(w);
      DecaleColonne(false);
      y_ = w->Top;
      ReleaseExits(it);
      --iterDepth_;
      break;
    }
    default:
      break;
  }
}

bool TAlgo2Orga::Construit(TOBox& box, std::vector<std::string>& lines) {
  Messages.clear();
  ShowGutter = false;
  TOBox scratch(TPrinterPage{box.PageWidth, box.PageHeight});
  CopyLayout(scratch, box);
  box_ = &scratch;
  error_ = false;
  iterDepth_ = altDepth_ = altCount_ = 0;
  for (auto& i : iter_) i = Iteration{};
  for (auto& a : alt_) a = Alternative{};
  pending_.clear();
  work_.clear();
  x_ = 87;
  y_ = 31;
  columnWidth_ = (scratch.ModuleWidth + 98) >> scratch.Zoom;
  rowHeight_ = 288 >> scratch.Zoom;
  pendingOutput_ = 0;
  text_.clear();
  title_.clear();
  line_ = -1;
  const bool replacing = box.ModuleCount() > 0;
  if (replacing)
    Signale(-1, "L'algorigramme précédent a été écrasé. Utiliser \"Défaire\" pour le retrouver", 0);

  TFigure* start = NewModule(ftStart, x_, y_, -1);
  work_[start] = Work{};
  AddPending(start);
  for (size_t i = 0; i < lines.size() && !error_; ++i) {
    line_ = static_cast<int>(i);
    const std::string line = TrimAll(lines[i]);
    // A blank line closes the current sequence, so two blocks of actions become two modules.
    if (line.empty()) {
      EmetSequence();
    } else if (line.compare(0, 2, "//") == 0) {
      EmetSequence();
      if (title_.empty()) title_ = TrimAll(PartieCommentaire(line));
    } else {
      const std::string word = NthWord(1, line, 2);
      // The line is passed by reference because Keyword may add a missing "Alors" to the caller's
      // text; that change stays even when the conversion fails.
      Keyword(WordIndex(word, kKeywords, 0, ' '), word, line_, lines[i]);
    }
  }
  line_ = -1;
  if (!error_) {
    EmetSequence();
    if (NewModule(ftEnd, x_, y_ + 64, -1)) RelieAttente();
  }
  if (!error_) {
    for (const auto& m : scratch.Pbx().Components())
      if (m->Typ == ftSequence && m->UpStream.Vide())
        Signale(-1, "La séquence \"" + m->Title + "\" n'est jamais exécutée", 1);
    if (iterDepth_ > 0) Signale(-1, "Itération non terminée", 2);
    if (altDepth_ > 0) Signale(-1, "Alternative non terminée", 2);
  }
  // These refer to scratch, a local of this call, and must not outlive it.
  box_ = nullptr;
  pending_.clear();
  work_.clear();
  if (error_) {
    // The remark about the overwritten flowchart was signalled first and is not true after a
    // failure, so it is dropped.
    if (replacing) Messages.erase(Messages.begin());
    box.ErrorMarks = true;
    return false;
  }
  ReplaceDocument(box, scratch);
  return true;
}
