/*
 * Checks how a flowchart document passes between its text form, its binary form and the TOBox in
 * memory. The tests either write a small text to a temporary folder and load it, or build modules
 * in the box and look at the text it gives. Round trips read the result into a second box and
 * compare titles, texts or the whole binary stream. The fixture's recording message service
 * catches what a refused load would show to the user, so the wording can be checked too.
 */
#include "flowchart/flowchart_text.h"

#include <array>
#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart/flowchart_image.h"
#include "flowchart_fixtures.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

class FlowchartText : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
  TempDir dir;

  // Loads a text given with LF line ends (written with CR LF like the real files).
  bool load(const std::string& lfText, bool withoutLayout = false) {
    // A CR goes in before each LF, so a literal passed here must hold bare LF: one already written
    // with CR LF would end up with two CRs.
    std::string text;
    for (char c : lfText) {
      if (c == '\n') text += '\r';
      text += c;
    }
    // The name is the same on each call, so a second load in one test replaces the first file, and
    // a test can rebuild the path to compare it with an error message.
    const std::string file = dir.file("essai.alt");
    EXPECT_TRUE(writeFileAtomic(file, text));
    return box->LoadText(file, withoutLayout);
  }
};

// The reader's defaults are not those of a new box: a missing ArrowHeadSize reads as 5 and a
// missing ModuleWidth as 460, where makeBox() gives 28 and 384.
TEST_F(FlowchartText, MissingLayoutKeysTakeTheReaderDefaults) {
  ASSERT_TRUE(load("[Module0]\nLook=1\nType=1\nTitle=A\n"));
  EXPECT_EQ(box->ArrowHeadSize, 5);
  EXPECT_EQ(box->ModuleWidth, 460);
  EXPECT_EQ(box->ModuleHeight, 160);
  EXPECT_EQ(box->Zoom, 2);
  EXPECT_EQ(box->Grid, 2105376u);
  EXPECT_EQ(box->Background, 0);
  ASSERT_EQ(box->ModuleCount(), 1);
  EXPECT_EQ(box->Module(0)->Left, 100);
  EXPECT_EQ(box->Module(0)->Top, 100);
  EXPECT_EQ(box->CurrentModule, box->Module(0));

  // 384 is neither the default 460 nor the 500 in the text, so the check below tells a skipped
  // layout from one that was read or reset.
  box->ModuleWidth = 384;
  ASSERT_TRUE(load("[General]\nModuleWidth=500\n[Module0]\nLook=1\n", true));
  EXPECT_EQ(box->ModuleWidth, 384);  // layout left unread
  // A file that does not exist reads as an empty document.
  box->Pbx().AddFigure();
  // The load replaces the document even here: the figure just added is gone and ModuleWidth goes
  // from 384 back to the default 460.
  ASSERT_TRUE(box->LoadText(dir.file("absent.alt")));
  EXPECT_EQ(box->ModuleCount(), 0);
  EXPECT_EQ(box->ModuleWidth, 460);
}

TEST_F(FlowchartText, ModulesStopAtTheFirstSectionWithoutLook) {
  // Module0 has a Type but no Look, so reading ends there and Module1, though it has its Look, is
  // not reached.
  ASSERT_TRUE(load("[Module0]\nType=1\n[Module1]\nLook=1\n"));
  EXPECT_EQ(box->ModuleCount(), 0);
  // The gap at Module2 ends the list, so Module3 is left out and two modules remain. Look=129 is
  // 0x81: Gauche keeps the whole byte, while Look gives 128, without the low bit.
  ASSERT_TRUE(load("[Module0]\nLook=129\nType=2\n[Module1]\nLook=1\n[Module3]\nLook=1\n"));
  ASSERT_EQ(box->ModuleCount(), 2);
  EXPECT_EQ(box->Module(0)->Gauche, 0x81);
  EXPECT_EQ(box->Module(0)->Look, 128);
}

TEST_F(FlowchartText, DecisionLinkedOnItsSecondOutputOnly) {
  // The six numbers, parted by a tab or by spaces, are three X,Y pairs, so Y(2) is the last one,
  // 60. UpStream names modules 0 and 7; with two modules in the document only 0 can be resolved.
  // Output 0 has no keys at all and must stay without link and without target.
  ASSERT_TRUE(load(
      "[Module0]\nLook=1\nLink1_PointsNumber=6\nLink1_Points=10\t20 30 40 50 60 \nDownStream1=1\n"
      "Type=2\nTitle=CA\n[Module1]\nLook=1\nUpStream=0 7 \nType=3\nTitle=FinA\n"));
  const TFigure& d = *box->Module(0);
  EXPECT_FALSE(d.Link[0]);
  EXPECT_EQ(d.DownStream[0], nullptr);
  ASSERT_TRUE(d.Link[1]);
  EXPECT_EQ(d.Link[1]->PointsNumber, 6);
  EXPECT_EQ(d.Link[1]->Head, 2);  // default
  EXPECT_EQ(d.Link[1]->Y(2), 60);
  EXPECT_EQ(d.DownStream[1], box->Module(1));
  ASSERT_EQ(box->Module(1)->UpStream.Count(), 1);  // the reference past the modules is dropped
}

TEST_F(FlowchartText, LineBreaksAreWrittenAsPoundAndQuotesStay) {
  TFigure* m = addModule(*box, ftSequence, "Deux\r\nlignes", 40, 80);
  m->Text = "x = 1;\r\ny = 2;";
  TFigure* c = addModule(*box, ftComment, "\"Le texte\"", 200, 80);
  c->Hint = "Double cliquer pour\réditer le texte";  // not written for comments
  // With an empty name the first line is the hint about the Escape key; with a name, as in the
  // next test, it gives the file name and the date instead.
  const std::string text = FlowchartToText(*box, "");
  EXPECT_EQ(text.substr(0, text.find("[Module0]")),
            "; Touche Echap pour revenir à l'algorigramme\r\n\r\n[General]\r\nBackground=0\r\n"
            "FullArrowHead=0\r\nArrowHeadSize=28\r\nModuleHeight=160\r\nModuleWidth=384\r\nZoom=2\r\n"
            "Grid=2105376\r\n\r\n");
  EXPECT_NE(text.find("Title=Deux£lignes\r\nText=x = 1;£y = 2;\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Hint"), std::string::npos);

  // Reading back must turn each £ into CR LF again and leave the quotes as part of the title.
  std::string error;
  auto image = ParseFlowchartText(text, false, error);
  ASSERT_TRUE(image);
  auto copy = makeBox();
  ASSERT_TRUE(ApplyFlowchartImage(*copy, *image, false, nullptr));
  EXPECT_EQ(copy->Module(0)->Title, "Deux\r\nlignes");
  EXPECT_EQ(copy->Module(0)->Text, "x = 1;\r\ny = 2;");
  EXPECT_EQ(copy->Module(1)->Title, "\"Le texte\"");
}

TEST_F(FlowchartText, ReferencesFollowTheModulesAsTheyAreNow) {
  TFigure* a = addModule(*box, ftStart, "DebutA", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "A", 100, 200);
  TFigure* c = addModule(*box, ftEnd, "FinA", 100, 300);
  box->RouteLink(a, b, 0);
  box->RouteLink(b, c, 0);
  streamOf(*box);  // StreamIndex 0, 1, 2
  // The stream call numbered the modules 0, 1, 2. With the first one deleted, the writer has to
  // count again: the link from the second to the third must read DownStream0=1 and UpStream=0,
  // where the old numbers would give 2 and 1.
  DeleteFigure(a, 0);
  const std::string text = FlowchartToText(*box, "essai");
  // rfind with position 0 matches only at the very start, so this checks a prefix and leaves the
  // date after it alone.
  EXPECT_EQ(text.rfind("; Fichier \"essai\" créé le ", 0), 0u);
  EXPECT_NE(text.find("[Module0]\r\nLook=1\r\nKind=0\r\nNumber=0\r\nLink0_PointsNumber=8\r\n"), std::string::npos);
  // Left follows DownStream0 directly, which also shows that no UpStream line is left from the
  // deleted module.
  EXPECT_NE(text.find("DownStream0=1\r\nLeft=100\r\nTop=200\r\nType=1\r\nTitle=A\r\n\r\n[Module1]"), std::string::npos)
      << text;
  EXPECT_NE(text.find("UpStream=0 \r\nLeft=100\r\nTop=300\r\nType=3\r\nTitle=FinA\r\n"), std::string::npos);
}

// One number changed in a file can put a link point at 65535: every reader brings it onto
// the page's edge, so the document (and what is drawn, exported or printed of it) keeps
// the page's size.
TEST_F(FlowchartText, LinkPointsPastThePageEnterOnItsEdge) {
  std::string valid;
  ASSERT_TRUE(readFileBytes(flowchartFixture("two_modules.alt"), valid));
  // Page sizes are shifted right by the zoom to compare them with coordinates read from the file.
  const uint16_t right = box->PageWidth >> 2, bottom = box->PageHeight >> 2;  // the file's zoom is 2
  const struct {
    const char* points;
    std::array<uint16_t, 4> expected;
  } cases[] = {
      {"65535 79 148 119 ", {right, 79, 148, 119}},
      {"148 79 148 65535 ", {148, 79, 148, bottom}},
      {"148 79 148 119 ", {148, 79, 148, 119}},  // a link on the page is kept as it is
  };
  for (const auto& c : cases) {
    std::string text = valid;
    // 15 is the length of the text searched for, its final space included; the replacement may be
    // longer.
    text.replace(text.find("148 79 148 119 "), 15, c.points);
    const std::string file = dir.file("abime.alt");
    ASSERT_TRUE(writeFileAtomic(file, text));
    ASSERT_TRUE(box->LoadFromFile(file)) << c.points;
    ASSERT_TRUE(box->Module(0)->Link[0]) << c.points;
    const TLien& link = *box->Module(0)->Link[0];
    EXPECT_EQ((std::array<uint16_t, 4>{link.X(0), link.Y(0), link.X(1), link.Y(1)}), c.expected) << c.points;
    const TExtent e = box->GetExtent(3);
    EXPECT_LE(e.Right, right + 5) << c.points;
    EXPECT_LE(e.Bottom, bottom + 5) << c.points;
  }

  // The binary form (files, undo, clipboard) the same.
  box->Module(0)->Link[0]->Points[0] = 65535;
  // The point was set straight in the model, past every reader, so the stream carries 65535 and it
  // is ReadStream that must bring it to the edge.
  auto copy = makeBox();
  ASSERT_TRUE(copy->ReadStream(streamOf(*box), false));
  ASSERT_TRUE(copy->ModuleCount() == 2 && copy->Module(0)->Link[0]);
  EXPECT_EQ(copy->Module(0)->Link[0]->X(0), right);
}

TEST_F(FlowchartText, OutOfRangeZoomIsRefusedAndTheDocumentKept) {
  addModule(*box, ftSequence, "A", 10, 10);
  // Zoom 40 refuses the whole text, not just that key: the box keeps its own zoom of 2, and a
  // single message gives the path and the reason.
  EXPECT_FALSE(load("[General]\nZoom=40\n[Module0]\nLook=1\n"));
  EXPECT_EQ(box->ModuleCount(), 1);
  EXPECT_EQ(box->Zoom, 2);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Impossible de lire l'algorigramme:\r" + dir.file("essai.alt") + "\r\rzoom 40 invalide");
}

TEST_F(FlowchartText, A255ModuleDocumentIsKeptWhole) {
  TFigure* previous = nullptr;
  // Each module is linked from the one before it, so the first has no incoming link. At 60 apart,
  // the last of 255 stands at 10 + 60 * 254 = 15250, well inside 16 bits.
  for (int i = 0; i < TOBox::kMaxModules; ++i) {
    TFigure* m = addModule(*box, ftSequence, "M" + std::to_string(i), 100, 10 + 60 * i);
    if (previous) box->RouteLink(previous, m, 0);
    previous = m;
  }
  const std::string file = dir.file("grand.alt");
  // SaveText is given the .alm name, and the text is then found beside it as grand.alt.
  ASSERT_TRUE(SaveText(*box, dir.file("grand.alm"), true));
  auto copy = makeBox();
  ASSERT_TRUE(copy->LoadFromFile(file));
  // Comparing the binary streams covers links and layout at once, not only the number of modules.
  EXPECT_EQ(streamOf(*copy), streamOf(*box));
}

}  // namespace
