// Macrostructures inserted from their structure files: members named and titled, linked
// into the flow after a module, and routed to the structure's C text.

#include <gtest/gtest.h>

#include <string>

#include "codegen/algo_macro.h"
#include "codegen/macro_insert.h"
#include "codegen/router.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/macro.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"

namespace {

// The final slash is needed, since file names are appended directly.
const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/";

// start "main" -> "x = 1;" -> end.
struct Chain {
  // The modules are created through the box and the pointers below only refer to them; nothing
  // here deletes them.
  TOBox box{TPrinterPage{4950, 7000}};
  TFigure* start = nullptr;
  TFigure* seq = nullptr;
  TFigure* end = nullptr;
  Chain() {
    auto place = [&](uint8_t type, int32_t top) {
      TFigure* m = box.Pbx().NewFigure(type);
      m->Left = 100;
      m->Top = top;
      m->Visible = true;
      // Cleared after each creation, so that no module is still marked as being dropped when the
      // next is made or the test starts.
      box.DroppedModule = nullptr;
      return m;
    };
    start = place(ftStart, 40);
    start->Title = "main";
    start->Symbol = "main";
    seq = place(ftSequence, 140);
    seq->Text = "x = 1;";
    seq->Title = "Un";
    end = place(ftEnd, 240);
    box.RouteLink(start, seq, 0);
    box.RouteLink(seq, end, 0);
  }
};

// A refused or aborted routing gives an empty program, so the searches in the tests fail. The
// context holds the addresses of the box and the toolchain, which must both live until
// RouteDocument returns.
std::string route(TOBox& box) {
  const IniFile toolchain(kData + "Filieres/generique/c.ini");
  TRouteContext c;
  c.box = &box;
  c.toolchain = &toolchain;
  c.dataRoot = toStoredPath(kData);
  c.pageFolder = toStoredPath(kData);
  c.documentName = c.pageCaption = "essai";
  const TRouteResult r = RouteDocument(c);
  return r.refused || r.aborted ? std::string() : r.program;
}

// The code without its blanks and line breaks, for comparing structure.
std::string compact(const std::string& text) {
  // Comments go too, up to their line's end, so module markers do not disturb the comparison.
  // "else A_C;" becomes "elseA_C;", which is why the expected texts run words together.
  std::string s;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      // The scan stopped on the line feed, and the loop's own increment steps over it.
      continue;
    }
    if (text[i] != ' ' && text[i] != '\r' && text[i] != '\n') s += text[i];
  }
  return s;
}

// Goes the whole way from the algorithm dialog to C text: the dialog yields a structure code, the
// structure is inserted and linked, its members take the dialog's sentences as titles, and the
// document is routed. The routed text shows names such as A_B, structure letter then member
// letter, not the titles.
TEST(MacroInsert, EachStructureIsInsertedTitledAndRouted) {
  const struct {
    uint8_t code;
    int line;  // the choice of the algorithm dialog
    std::vector<const char*> titles;  // members A, B, C as the dialog titles them
    const char* routed;               // compacted C text of the structure
  } cases[] = {
      {0, 3, {"porte ouverte", "Sonner"}, "x=1;if(A_A)A_B;return"},
      {1, 3, {"porte ouverte", "Sonner", "Attendre"}, "x=1;if(A_A)A_B;elseA_C;return"},
      {6, 4, {"porte ouverte", "Sonner"}, "x=1;while(A_A)A_B;return"},
      {8, 5, {"Sonner", "porte ouverte"}, "x=1;doA_A;while(A_B);return"},
      {12, 4, {"porte ouverte"}, "x=1;while(A_A);return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    RecordingMessageService quiet;
    ScopedMessageService scope(quiet);
    Chain chain;
    TAlgoMacro dialog;
    dialog.Reset();
    dialog.Click(c.line, kData);
    // Fill the placeholders in the order they come, as a user would.
    const std::vector<std::string> sentences =
        c.line == 5 ? std::vector<std::string>{c.titles.size() > 1 ? "Sonner" : "", "porte ouverte"}
                    : std::vector<std::string>{"porte ouverte", c.code == 12 ? "" : "Sonner", "Attendre"};
    // Counts the placeholders met, filled or not, so that a skipped one does not shift the later
    // sentences.
    size_t s = 0;
    for (int i = 0; i < static_cast<int>(dialog.Lines.size()); ++i)
      if (dialog.Lines[static_cast<size_t>(i)].find("<Nom") != std::string::npos) {
        // The line is clicked first, as the chosen example goes to the current line.
        dialog.Click(i, kData);
        if (s < sentences.size() && !sentences[s].empty() && !(c.code == 0 && s == 2))
          dialog.ChooseExample(sentences[s]);
        ++s;
      }
    dialog.Ok();
    ASSERT_EQ(dialog.Result, c.code);

    TFigure* head = InsertStructure(chain.box, kData, c.code, 100, 200);
    ASSERT_NE(head, nullptr);
    const char id = StructChar(*head, 1);
    EXPECT_EQ(id, 'A');
    // Puts the structure between "x = 1;" and the end: output 0 of seq now leads to the head, and
    // the end module must no longer list seq among its predecessors.
    LinkStructureAfter(chain.box, chain.seq, id);
    dialog.Caracterise(chain.box, head);
    EXPECT_EQ(chain.seq->DownStream[0], head);
    for (size_t i = 0; i < c.titles.size(); ++i) {
      TFigure* m = FindByStructPrefix(chain.box, id, static_cast<char>('A' + i));
      ASSERT_NE(m, nullptr);
      std::string title = m->Title;  // titles are wrapped at 16 columns
      // Only the first break is turned back into a blank, enough for a title on two lines.
      if (size_t p = title.find("\r\n"); p != std::string::npos) title.replace(p, 2, " ");
      EXPECT_EQ(title, c.titles[i]);
      EXPECT_EQ(m->Structure.size(), 3u);
    }
    // The way out of the structure reaches the end module.
    EXPECT_GE(chain.end->UpStream.Count(), 1);
    EXPECT_LT(chain.end->UpStream.Existe(chain.seq), 0);
    const std::string program = route(chain.box);
    EXPECT_NE(compact(program).find(c.routed), std::string::npos) << program;
    // One undo step takes the whole insertion back.
    chain.box.Undo();
    // Only the chain's three modules are left, so linking and titling must not record undo steps
    // of their own.
    EXPECT_EQ(chain.box.ModuleCount(), 3);
  }
}

TEST(MacroInsert, AStructureInASubProgramHasItsStartAndEnd) {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  Chain chain;
  // The position given is 0, 0, yet the sub-program is expected at 500 or beyond, clear of the
  // chain at 100.
  TFigure* head = InsertStructure(chain.box, kData, 6, 0, 0, "Attente");
  ASSERT_NE(head, nullptr);
  int starts = 0, ends = 0;
  for (int i = 0; i < chain.box.ModuleCount(); ++i) {
    const TFigure* m = chain.box.Module(i);
    if (m->Typ == ftStart && m != chain.start) {
      ++starts;
      EXPECT_EQ(m->Title, "Attente");
      EXPECT_EQ(m->Symbol, "Attente void");
      EXPECT_GE(m->Left, 500);
    }
    if (m->Typ == ftEnd && m != chain.end) {
      ++ends;
      EXPECT_EQ(m->Title, "Attente");
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  const std::string program = compact(route(chain.box));
    // Nothing in the chain calls the sub-program; it is routed as a function all the same.
    EXPECT_NE(program.find("voidAttente(void){while(A_A)A_B;}"), std::string::npos) << program;
}

TEST(MacroInsert, AMissingStructureInsertsNothing) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  Chain chain;
  EXPECT_EQ(InsertStructure(chain.box, "/nonexistent/", 6, 100, 200), nullptr);
  EXPECT_EQ(InsertStructure(chain.box, kData, 20, 100, 200), nullptr);
  EXPECT_EQ(chain.box.ModuleCount(), 3);
  // One message for each failed insertion, the first for a folder that does not exist, the second
  // for a code without a structure.
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text.rfind("Aucune sortie de module", 0), 0u);
  // Every structure file is shipped in both forms.
  EXPECT_EQ(StructureNames(kData, false), StructureNames(kData, true));
  EXPECT_EQ(StructureNames(kData, false).size(), 13u);
}

}  // namespace

TEST(MacroInsert, ShippedStructuresLoadWithEveryLinkOnThePage) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  for (const bool subProgram : {false, true})
    for (const std::string& name : StructureNames(kData, subProgram)) {
      SCOPED_TRACE(name + (subProgram ? ".stp" : ".str"));
      // A new box for each file, so only that structure's modules are examined.
      TOBox preview{TPrinterPage{4950, 7000}};
      ASSERT_TRUE(LoadStructure(preview, kData, name, 'A', subProgram, "Sp"));
      for (int i = 0; i < preview.ModuleCount(); ++i) {
        const TFigure* m = preview.Module(i);
        for (const auto& link : m->Link) {
          // An output without a link is null. FirstBadValue is negative when the link has no bad
          // value.
          if (link) {
            EXPECT_LT(FirstBadValue(*link), 0) << "module " << i;
          }
        }
        // A decision's side output leaves on the side its mark is drawn.
        if (m->Typ == ftDecision && m->Link[1]) {
          // The link's first point must lie left of the module's centre exactly when the
          // kGaucheLeftSide bit is set.
          EXPECT_EQ(m->Link[1]->X(0) < m->CenterX(), (m->Gauche & kGaucheLeftSide) != 0) << "module " << i;
        }
      }
    }
  EXPECT_TRUE(messages.shown().empty());
}

// Here the structures are inserted without the dialog. Code 12 loops on output 0 and repeats while
// the condition holds; code 13 loops on output 1, so the condition is routed negated.
TEST(MacroInsert, TheTwoWaitsLoopOnOppositeAnswers) {
  const struct {
    uint8_t code;
    int loopOutput;      // the output that comes back to the test
    const char* routed;  // compacted C text
  } cases[] = {
      {12, 0, "x=1;while(A_A);return"},
      {13, 1, "x=1;while(!(A_A));return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StructureNameOfCode(c.code));
    RecordingMessageService quiet;
    ScopedMessageService scope(quiet);
    Chain chain;
    TFigure* head = InsertStructure(chain.box, kData, c.code, 100, 200);
    ASSERT_NE(head, nullptr);
    LinkStructureAfter(chain.box, chain.seq, StructChar(*head, 1));
    EXPECT_EQ(head->DownStream[static_cast<size_t>(c.loopOutput)], head);
    // The other output, 1 - loopOutput, leaves for the end: output 1 for code 12, output 0 for
    // code 13.
    EXPECT_EQ(head->DownStream[static_cast<size_t>(1 - c.loopOutput)], chain.end);
    const std::string program = compact(route(chain.box));
    EXPECT_NE(program.find(c.routed), std::string::npos) << program;
  }
}
