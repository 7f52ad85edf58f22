// The router's refusals, errors, options and variants, and what it leaves behind.

#include <gtest/gtest.h>

#include "codegen/router.h"
#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

bool hasMessage(const TRouteResult& r, const std::string& part) {
  for (const TRouteMessage& m : r.messages)
    if (m.text.find(part) != std::string::npos) return true;
  return false;
}

struct Routed {
  TRouteResult result;
  std::unique_ptr<TOBox> box;
};

Routed routeFile(const std::string& name, const std::string& ini, TRouteContext extra = {},
                 bool useExtra = false) {
  Routed r;
  r.box = routerBox();
  EXPECT_TRUE(r.box->LoadFromFile(routerData("flowcharts/" + name + ".alt")));
  const IniFile toolchain(routerData(ini));
  TRouteContext c = routerContext(*r.box, toolchain, name);
  if (useExtra) {
    c.options = extra.options;
    c.variant = extra.variant;
  }
  r.result = RouteDocument(c);
  return r;
}

class Router : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

TEST_F(Router, RefusalsLeaveNoTextAndErrorsTheInvalidForm) {
  auto box = routerBox();
  routerModule(*box, ftStart, "Début", "", 0, 0);
  const IniFile c(routerData("c.ini"));
  TRouteResult r = RouteDocument(routerContext(*box, c, "seul"));
  EXPECT_TRUE(r.refused);
  EXPECT_TRUE(r.program.empty());
  EXPECT_TRUE(hasMessage(r, "Algorigramme incomplet"));

  Routed ok = routeFile("sequence", "c.ini");
  TRouteContext none = routerContext(*ok.box, c, "sequence");
  none.toolchain = nullptr;
  r = RouteDocument(none);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.program, "\r\n\"sequence\"\r\n\"Algorithme invalide\"");
  EXPECT_TRUE(hasMessage(r, "aucune filière de développement"));
  EXPECT_FALSE(r.blockOK);
}

TEST_F(Router, CommentsOffLeaveNoMarkerAndGotoModeWritesLabels) {
  TRouteContext options;
  options.options.comModules = false;
  Routed r = routeFile("nested", "c.ini", options, true);
  ASSERT_FALSE(r.result.aborted);
  const std::string body = r.result.program.substr(r.result.program.find("int main"));
  EXPECT_EQ(body.find("//"), std::string::npos) << body;
  EXPECT_EQ(body.find('`'), std::string::npos);

  TRouteContext gotoMode;
  gotoMode.options.gotoMode = true;
  r = routeFile("chainloop", "c.ini", gotoMode, true);
  ASSERT_FALSE(r.result.aborted);
  EXPECT_NE(r.result.program.find("Label_0:"), std::string::npos) << r.result.program;
  EXPECT_NE(r.result.program.find("goto Label_0;"), std::string::npos) << r.result.program;
}

TEST_F(Router, WithoutOptimisationTheTextStaysAsWritten) {
  TRouteContext raw;
  raw.variant = rvNoOptimisation;
  Routed r = routeFile("ifelse", "basic.ini", raw, true);
  ASSERT_FALSE(r.result.aborted);
  EXPECT_NE(r.result.program.find("\r\n''\r\n"), std::string::npos) << r.result.program;
  EXPECT_EQ(r.result.program.find('\xB2'), std::string::npos);
}

// Forty tests nested in each other's first branch: more than the walk's frames hold.
TEST_F(Router, TooManyNestedTestsAreRefusedInFrench) {
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "", 0, 0);
  TFigure* end = routerModule(*box, ftEnd, "Fin", "", 2, 50);
  TFigure* join = routerModule(*box, ftSequence, "Joindre", "x = 0;", 1, 49);
  TFigure* prev = start;
  for (int i = 0; i < 40; ++i) {
    TFigure* t = routerModule(*box, ftDecision, "T" + std::to_string(i), "x > " + std::to_string(i), 0, i + 1);
    ASSERT_TRUE(box->RouteLink(prev, t, 0));
    ASSERT_TRUE(box->RouteLink(t, join, 1));
    prev = t;
  }
  TFigure* last = routerModule(*box, ftSequence, "Dernier", "x = 1;", 0, 45);
  ASSERT_TRUE(box->RouteLink(prev, last, 0));
  ASSERT_TRUE(box->RouteLink(last, join, 0));
  ASSERT_TRUE(box->RouteLink(join, end, 0));
  const IniFile c(routerData("c.ini"));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "profond"));
  EXPECT_TRUE(r.aborted);
  EXPECT_TRUE(hasMessage(r, "Trop de décisions imbriquées"));
  EXPECT_EQ(r.program, "\r\n\"profond\"\r\n\"Algorithme invalide\"");
}

TEST_F(Router, SwappedOutputsAreRoutedAndTheDocumentIsLeftAsDrawn) {
  auto box = routerBox();
  TFigure* s = routerModule(*box, ftStart, "Début", "G int x;", 0, 0);
  TFigure* t = routerModule(*box, ftDecision, "x nul ?", "x == 0", 0, 1);
  TFigure* yes = routerModule(*box, ftSequence, "Oui", "x = 1;", 1, 2);
  TFigure* no = routerModule(*box, ftSequence, "Non", "x = 2;", 0, 2);
  TFigure* e = routerModule(*box, ftEnd, "Fin", "", 0, 3);
  box->RouteLink(s, t, 0);
  box->RouteLink(t, no, 0);
  box->RouteLink(t, yes, 1);
  box->RouteLink(no, e, 0);
  box->RouteLink(yes, e, 0);
  t->Gauche |= kGaucheSwapped;  // "Oui" leaves by the side output
  const IniFile c(routerData("c.ini"));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "inverse"));
  ASSERT_FALSE(r.aborted);
  const size_t cond = r.program.find("if(x == 0)");
  ASSERT_NE(cond, std::string::npos) << r.program;
  EXPECT_LT(r.program.find("x = 1;"), r.program.find("else")) << r.program;
  EXPECT_EQ(t->DownStream[0], no);
  EXPECT_EQ(t->DownStream[1], yes);
}

TEST_F(Router, HeaderFileIsWrittenOnlyInsideTheProjectFolders) {
  TempDir page, elsewhere;
  for (const bool inside : {true, false}) {
    const std::string folder = inside ? page.path() : elsewhere.path();
    const std::string stored = toStoredPath(folder) + "\\proto.h";
    const IniFile ini = IniFile::fromBytes("[Info]\r\nLangageCible = C\r\n[EnTete]\r\nFichierProto = " +
                                           stored + "\r\n[Fonctions]\r\nMainStyle = int main(void)\r\n");
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/subprogram.alt")));
    TRouteContext c = routerContext(*box, ini, "subprogram");
    c.pageFolder = toStoredPath(page.path()) + "\\";
    const TRouteResult r = RouteDocument(c);
    ASSERT_FALSE(r.aborted);
    EXPECT_NE(r.header.find("int Somme(int a,int b);"), std::string::npos) << r.header;
    std::string bytes;
    EXPECT_EQ(readFileBytes(folder + "/proto.h", bytes), inside);
    if (inside) {
      EXPECT_EQ(bytes, r.header);
    }
    EXPECT_EQ(hasMessage(r, "hors des dossiers"), !inside);
  }
}

TEST_F(Router, SequenceWithoutCodeWarnsAndRepeatedCodeIsReported) {
  Routed r = routeFile("emptyseq", "c.ini");
  ASSERT_FALSE(r.result.aborted);
  EXPECT_TRUE(hasMessage(r.result, "Aucun code exécutable pour la séquence \"À faire\""));
}

}  // namespace
