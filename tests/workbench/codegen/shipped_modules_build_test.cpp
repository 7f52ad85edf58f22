// Every shipped structure and every shipped dedicated module, put into a flowchart and
// routed with the AVR and PIC toolchains, gives a program that the toolchain's compiler
// accepts: avr-gcc builds the AVR text; the PIC compiler is not in Debian, so gcc checks the
// PIC text's syntax against a stand-in register header.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "codegen/dedicated_modules.h"
#include "codegen/macro_insert.h"
#include "codegen/router.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/";
const char* const kAvr = "C Atmel ATmega32 avr-gcc.ini";
const char* const kPic = "C PIC16F877A SDCC.ini";

// Puts a visible module into the box. A start also takes its title as symbol, so a caller that
// needs a typed symbol must set it after this call. DroppedModule is cleared so that the new
// figure does not stay marked as dropped.
TFigure* place(TOBox& box, uint8_t type, int32_t left, int32_t top, const std::string& title,
               const std::string& text) {
  TFigure* m = box.Pbx().NewFigure(type);
  m->Left = left;
  m->Top = top;
  m->Visible = true;
  m->Title = title;
  m->Text = text;
  if (type == ftStart) m->Symbol = title;
  box.DroppedModule = nullptr;
  return m;
}

// start main -> "x = 0;" -> end, the middle module returned.
TFigure* mainChain(TOBox& box, TFigure** end) {
  TFigure* start = place(box, ftStart, 100, 40, "main", "");
  TFigure* seq = place(box, ftSequence, 100, 140, "Zero", "x = 0;");
  *end = place(box, ftEnd, 100, 900, "Fin", "");
  // Output 0 of "Zero" goes straight to the end; a test that puts its own module between the two
  // removes that link first.
  box.RouteLink(start, seq, 0);
  box.RouteLink(seq, *end, 0);
  return seq;
}

// Routes the box with one shipped toolchain. The context keeps a pointer to the local ini, which
// is enough because routing is over before the return. The check is an EXPECT, since a gtest
// ASSERT cannot be used in a function that returns a value; after a failure the text is still
// handed back.
std::string route(TOBox& box, const std::string& toolchain, const std::string& name) {
  const IniFile ini(kData + "Filieres/" + toolchain);
  TRouteContext c;
  c.box = &box;
  c.toolchain = &ini;
  c.dataRoot = toStoredPath(kData);
  c.pageFolder = toStoredPath(kData);
  c.documentName = c.pageCaption = name;
  const TRouteResult r = RouteDocument(c);
  EXPECT_FALSE(r.refused || r.aborted) << name << " " << toolchain;
  return r.program;
}

class ShippedBuild : public ::testing::Test {
 protected:
  // Builds the AVR text with the toolchain's own command; x stands for port B.
  void avr(const std::string& program, const std::string& name) {
    const IniFile ini(kData + "Filieres/" + kAvr);
    const std::string compiler = ini.readString("EDI", "Acces1", "");
    // Skipping returns from this helper only: the calling test goes on, so the PIC check of the
    // same structure still runs.
    if (!std::filesystem::exists(compiler)) GTEST_SKIP() << compiler << " absent";
    // The counter is shared with the PIC helper and grows at each build, so no program overwrites
    // the files of an earlier one.
    const std::string stem = dir.file("avr" + std::to_string(++count));
    ASSERT_TRUE(writeFileAtomic(stem + ".c", cp1252ToUtf8(program)));
    std::vector<std::string> args;
    std::istringstream line(ini.readString("EDI", "LigneCde", ""));
    // The command is split at white space, without regard to quotes. Words starting with
    // "programme." get the temporary stem in place of the first 9 characters, dot kept:
    // "programme.c" becomes stem + ".c".
    for (std::string w; line >> w;) args.push_back(w.rfind("programme.", 0) == 0 ? stem + w.substr(9) : w);
    args.insert(args.end(), {"-Dx=PORTB", "-Werror=implicit-function-declaration"});
    const ToolRun built = runProgram(compiler, args, {}, {}, 120);
    EXPECT_EQ(built.code, 0) << name << "\n" << built.err << program;
    // A warning fails the test even when the compiler returns 0.
    EXPECT_EQ(built.err.find("warning"), std::string::npos) << name << "\n" << built.err;
  }
  // Turns the SDCC text into something gcc can parse: assembler blocks are blanked and the
  // interrupt suffix is cut. Lines are emptied, not removed, so gcc's line numbers still fit the
  // routed text.
  void pic(const std::string& program, const std::string& name) {
    std::vector<std::string> lines = TextToLines(cp1252ToUtf8(program));
    bool inAsm = false;
    for (std::string& l : lines) {
      const std::string t = TrimAll(l);
      if (t.rfind("__asm", 0) == 0) inAsm = true;
      if (inAsm) {
        // The state is updated before the line is cleared, so the closing line is blanked too and
        // the next one is kept. The closing word must begin its own line: after "__asm nop
        // __endasm;" on one line, blanking would go on.
        inAsm = t.rfind("__endasm;", 0) != 0;
        l.clear();
      }
      // The suffix is 14 characters long with its leading space; what remains is a plain function
      // head.
      if (const size_t at = l.find(" __interrupt 0"); at != std::string::npos) l.erase(at, 14);
    }
    const std::string file = dir.file("pic" + std::to_string(++count) + ".c");
    ASSERT_TRUE(writeFileAtomic(file, LinesToText(lines)));
    // Nothing is generated, only the syntax is checked. Calls to undeclared functions are errors,
    // while other warnings, unlike in the AVR build, do not fail the test.
    const ToolRun built = runProgram("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-main", "-Dx=PORTB",
                                                      "-Werror=implicit-function-declaration", "-I",
                                                      routerData("stubs"), file});
    EXPECT_EQ(built.code, 0) << name << "\n" << built.err << LinesToText(lines);
  }
  TempDir dir;
  int count = 0;
  // Must stay above the scope, which refers to it while being built and destroyed.
  RecordingMessageService quiet;
  ScopedMessageService scope{quiet};
};

TEST_F(ShippedBuild, EveryStructureInBothForms) {
  for (const bool sub : {false, true})
    for (const std::string& name : StructureNames(kData, sub)) {
      SCOPED_TRACE(name);
      TOBox box(TPrinterPage{4950, 7000});
      TFigure* end = nullptr;
      TFigure* seq = mainChain(box, &end);
      TOBox preview(TPrinterPage{4950, 7000});
      ASSERT_TRUE(LoadStructure(preview, kData, name, 'A', sub, "Sp"));
      // The structure is loaded into a box of its own, then copied under the letter A: below
      // "Zero" in the main chain, or in a column to the right when it is a sub-program.
      ASSERT_TRUE(ImplantStructure(box, preview, 'A', sub ? 500 : 100, sub ? 20 : 240));
      if (sub) {
        TFigure* call = place(box, ftSequence, 100, 240, "Appel", "Sp();");
        // Output 0 still leads to the end, so it is freed before the call to the sub-program is
        // put in between.
        DeleteLink(seq, 0);
        box.RouteLink(seq, call, 0);
        box.RouteLink(call, end, 0);
      } else {
        LinkStructureAfter(box, seq, 'A');
      }
      // Members get texts as a student would write them.
      for (int i = 0; i < box.ModuleCount(); ++i) {
        TFigure* m = box.Module(i);
        if (!IsMemberOf(m, 'A')) continue;
        // The third character of a member's structure mark gives its number: 'A' gives 1 and 'C'
        // gives 3, hence "x == 3" for a decision and "x = 3;" otherwise. The modules of the main
        // chain are not members and keep their texts.
        const int n = StructChar(*m, 2) - 'A' + 1;
        m->Text = m->Typ == ftDecision ? "x == " + std::to_string(n) : "x = " + std::to_string(n) + ";";
      }
      avr(route(box, kAvr, "structure"), name);
      pic(route(box, kPic, "structure"), name);
    }
}

TEST_F(ShippedBuild, EveryDedicatedModuleOfTheBanks) {
  const struct {
    const char* bank;
    const char* toolchain;
  } banks[] = {{"ATmega32.ded", kAvr}, {"PIC16F877A.ded", kPic}};
  for (const auto& b : banks) {
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(ReadDedFile(kData + "ModulesDedies/" + b.bank, lines, error)) << error;
    TDedTree tree;
    // -1 means that the whole bank was read; otherwise the tree's error is shown.
    ASSERT_EQ(ConstruitTV(tree, lines, true), -1) << tree.error;
    for (const TDedGroup& g : tree.groups)
      for (const TDedModule& m : g.modules) {
        SCOPED_TRACE(std::string(b.bank) + ": " + m.header);
        const TDedDrop drop = DedDropOf({&m}, g.title);
        TOBox box(TPrinterPage{4950, 7000});
        TFigure* end = nullptr;
        TFigure* seq = mainChain(box, &end);
        DeleteLink(seq, 0);
        // A start cannot stand in the middle of the main chain, so any drop that is not a decision
        // is placed as a sequence; for a start, the text is then replaced by a call.
        TFigure* module = place(box, drop.type == ftDecision ? ftDecision : ftSequence, 100, 240, drop.title, drop.code);
        box.RouteLink(seq, module, 0);
        if (drop.type == ftDecision) {
          // A test: "x = 1;" when true, then the end either way.
          TFigure* then = place(box, ftSequence, 100, 340, "Un", "x = 1;");
          box.RouteLink(module, then, 0);
          box.RouteLink(then, end, 0);
          box.RouteLink(module, end, 1);
        } else {
          box.RouteLink(module, end, 0);
        }
        if (drop.type == ftStart) {
          // A sub-program start: its sub-program, called from the main program.
          ASSERT_FALSE(drop.subProgram.empty());
          module->Text = drop.subProgram + "();";
          TFigure* start = place(box, ftStart, 500, 40, drop.title, drop.code);
          start->Kind = 2;
          // Replaces the symbol that place() took from the title: the name must be the one called
          // from the main chain, followed by its return type.
          start->Symbol = drop.subProgram + " void";
          TFigure* body = place(box, ftSequence, 500, 140, "Corps", "x = 1;");
          TFigure* stop = place(box, ftEnd, 500, 240, drop.subProgram, "");
          box.RouteLink(start, body, 0);
          box.RouteLink(body, stop, 0);
        } else if (m.type == 's') {
          // An empty sub-program with the module's name gives a call to that name something to
          // reach; both builds treat an undeclared function as an error.
          TFigure* start = place(box, ftStart, 500, 40, m.name, "");
          start->Kind = 2;
          start->Symbol = m.name + " void";
          TFigure* stop = place(box, ftEnd, 500, 240, m.name, "");
          box.RouteLink(start, stop, 0);
        }
        const std::string program = route(box, b.toolchain, "module");
        // This compares pointers, not characters. It works because the table above holds kAvr
        // itself; an equal name written there as a literal could take the PIC path.
        if (b.toolchain == kAvr)
          avr(program, m.header);
        else
          pic(program, m.header);
      }
  }
}

}  // namespace
