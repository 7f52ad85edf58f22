/*
 * Checks the binary form of a document: what the writer produces, what the reader accepts and what
 * becomes of the document when reading or saving fails. Round-trip tests turn a document into a
 * byte string with streamOf, read it into a second document and compare fields or the whole
 * stream. Others patch or cut the bytes and look at the error or at the values the reader puts in
 * their place. A further group goes through real files in a temporary directory, with the messages
 * recorded instead of shown.
 */
#include "flowchart/flowchart_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "flowchart_fixtures.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

class FlowchartStream : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

  // The fixture with every module type, as a binary stream.
  std::string everyTypeStream() {
    auto source = makeBox();
    // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string. The document is a separate one, so the fixture's box stays empty.
    EXPECT_TRUE(source->LoadFromFile(flowchartFixture("every_type.alt")));
    return streamOf(*source);
  }
};

// The length has to be given, as the string contains zero bytes and would otherwise end after the
// first byte. Other tests patch this string at fixed offsets, so a change of layout has to be
// carried into them as well.
const std::string kEmptyStream("\x06\x00\x00\x00\x00\x1c\xa0\x00\x02\x20\x20\x20\x80\x01\x00", 15);

TEST_F(FlowchartStream, EmptyDocumentIsFifteenBytes) {
  EXPECT_EQ(streamOf(*box), kEmptyStream);
  auto other = makeBox();
  other->CurrentModule = other->Pbx().AddFigure();
  other->Clear(false, true);
  ASSERT_TRUE(other->ReadStream(kEmptyStream, false));
  EXPECT_EQ(other->ModuleCount(), 0);
  EXPECT_EQ(other->CurrentModule, nullptr);
}

TEST_F(FlowchartStream, LookAndSideShareOneByte) {
  TFigure* decision = addModule(*box, ftDecision, "CA", 10, 10);
  decision->Gauche = kGaucheSwapped | kGaucheLeftSide;
  TFigure* sequence = addModule(*box, ftSequence, "A", 10, 100);
  // Look 12 and side 1 share the byte as 13 and come apart again because the side uses the lowest
  // bit, which this look leaves clear.
  sequence->Look = flIterationEnd;
  sequence->Gauche = 1;
  auto copy = makeBox();
  ASSERT_TRUE(copy->ReadStream(streamOf(*box), false));
  EXPECT_EQ(copy->Module(0)->Gauche, 0x81);
  EXPECT_EQ(copy->Module(0)->Look, 0x80);  // the swapped bit lands in both fields
  EXPECT_EQ(copy->Module(1)->Look, 12);
  EXPECT_EQ(copy->Module(1)->Gauche, 1);
}

// A value under its floor is replaced by a fixed one that need not be the floor: a width of 299
// becomes 400 and an arrow head of 19 becomes 28, while 350 and 20 are kept.
TEST_F(FlowchartStream, LayoutValuesHaveFloors) {
  struct Case {
    size_t offset;  // in the empty stream
    uint16_t stored;
    // Exactly one of the two member pointers is set in each case; it also tells whether one or two
    // bytes are patched.
    uint16_t TOBox::*field16;
    uint8_t TOBox::*field8;
    int expected;
  } cases[] = {
      {12, 350, &TOBox::ModuleWidth, nullptr, 350}, {12, 299, &TOBox::ModuleWidth, nullptr, 400},
      {6, 100, &TOBox::ModuleHeight, nullptr, 160}, {6, 160, &TOBox::ModuleHeight, nullptr, 160},
      {5, 19, nullptr, &TOBox::ArrowHeadSize, 28},  {5, 20, nullptr, &TOBox::ArrowHeadSize, 20},
  };
  for (const Case& c : cases) {
    std::string s = kEmptyStream;
    s[c.offset] = static_cast<char>(c.stored & 0xFF);
    // Two-byte values are stored low byte first: 350 = 0x015E is written as 5E 01.
    if (c.field16) s[c.offset + 1] = static_cast<char>(c.stored >> 8);
    auto doc = makeBox();
    ASSERT_TRUE(doc->ReadStream(s, false));
    EXPECT_EQ(c.field16 ? (*doc).*c.field16 : (*doc).*c.field8, c.expected) << c.stored;
  }
}

TEST_F(FlowchartStream, EveryFieldSurvivesARoundTrip) {
  const std::string stream = everyTypeStream();
  auto doc = makeBox();
  ASSERT_TRUE(doc->ReadStream(stream, false));
  // Equal streams alone would not show a field that is misplaced in the same way by reader and
  // writer, so the fields below are checked against known values.
  EXPECT_EQ(streamOf(*doc), stream);
  EXPECT_EQ(doc->Background, 4);
  EXPECT_TRUE(doc->FullArrowHead);
  const TFigure& decision = *doc->Module(2);
  EXPECT_EQ(decision.Title, "Compteur\r\n< 10 ?");
  EXPECT_EQ(decision.Structure, "AA1");
  EXPECT_EQ(decision.DownStream[1], doc->Module(4));
  ASSERT_TRUE(decision.Link[1]);
  EXPECT_EQ(decision.Link[1]->PointsNumber, 8);
  EXPECT_EQ(decision.Link[1]->Head, 6);
  EXPECT_EQ(decision.Link[1]->X(1), 40);
  EXPECT_EQ(doc->Module(3)->DownStream[0], nullptr);  // a link entering no module
  EXPECT_TRUE(doc->Module(3)->Link[0]);
  EXPECT_EQ(doc->Module(6)->DownStream[0], doc->Module(1));  // the annotated module
  EXPECT_FALSE(doc->Module(6)->Link[0]);
  EXPECT_EQ(doc->Module(7)->Symbol, "Tempo(unsigned char n)");
  EXPECT_EQ(doc->Module(7)->Hint, "Attente active");
  EXPECT_EQ(doc->Module(5)->Text, "Ceci est\r\nun commentaire à été");
  EXPECT_EQ(doc->ReferencedFiles, " prog ");
  EXPECT_EQ(doc->CurrentModule, doc->Module(0));
}

TEST_F(FlowchartStream, ModulesWithEmptyOrTabTitlesAreKept) {
  TFigure* a = addModule(*box, ftSequence, "", 10, 10);
  TFigure* b = addModule(*box, ftSequence, "un\tdeux", 10, 100);
  TFigure* c = addModule(*box, ftEnd, "FinA", 10, 200);
  // Links are stored as module indexes, so dropping the module with the empty title would shift
  // them.
  box->RouteLink(a, b, 0);
  box->RouteLink(b, c, 0);
  auto copy = makeBox();
  ASSERT_TRUE(copy->ReadStream(streamOf(*box), false));
  ASSERT_EQ(copy->ModuleCount(), 3);
  EXPECT_EQ(copy->Module(1)->Title, "un\tdeux");
  EXPECT_EQ(copy->Module(0)->DownStream[0], copy->Module(1));
  EXPECT_EQ(copy->Module(1)->DownStream[0], copy->Module(2));
}

TEST_F(FlowchartStream, TitlesLoseTrailingBlanksAndBreaks) {
  addModule(*box, ftSequence, "Calcul  \r\n\b", 10, 10);
  auto copy = makeBox();
  ASSERT_TRUE(copy->ReadStream(streamOf(*box), false));
  EXPECT_EQ(copy->Module(0)->Title, "Calcul");
}

TEST_F(FlowchartStream, PartialStreamKeepsItsReferencesAmongItsModules) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 100, 300);
  box->RouteLink(a, b, 0);
  box->RouteLink(b, c, 0);
  box->RouteLink(c, a, 0);
  // Stale indexes from an earlier write must not leak into the partial stream.
  streamOf(*box);
  // That write numbered A, B and C as 0, 1 and 2. In the partial stream B is 0 and C is 1, so A's
  // old 0 in C's link would wrongly point to B.
  b->ModuleColor = SelectColor;
  c->ModuleColor = SelectColor;
  const std::string partial = streamOf(*box, true);

  auto target = makeBox();
  TFigure* existing = addModule(*target, ftSequence, "X", 500, 500);
  // True adds the modules to the document instead of replacing its content, and the added ones
  // arrive selected.
  ASSERT_TRUE(target->ReadStream(partial, true));
  ASSERT_EQ(target->ModuleCount(), 3);
  TFigure* pb = target->Module(1);
  TFigure* pc = target->Module(2);
  EXPECT_FALSE(existing->IsSelected());
  EXPECT_TRUE(pb->IsSelected());
  EXPECT_TRUE(pc->IsSelected());
  EXPECT_EQ(pb->StreamIndex, 0);
  EXPECT_EQ(pc->StreamIndex, 1);
  EXPECT_EQ(pb->DownStream[0], pc);
  EXPECT_EQ(pb->UpStream.Count(), 0);  // A was not copied
  EXPECT_EQ(pc->DownStream[0], nullptr);  // nor is A the target of C's link
  EXPECT_TRUE(pc->Link[0]);
  ASSERT_EQ(pc->UpStream.Count(), 1);
  EXPECT_EQ(pc->Upstream(0), pb);
  EXPECT_EQ(target->Zoom, 2);
}

TEST_F(FlowchartStream, EveryTruncationIsRefusedAndChangesNothing) {
  const std::string stream = everyTypeStream();
  ASSERT_TRUE(box->LoadFromFile(flowchartFixture("every_type.alt")));
  // The document is filled first, and its own stream serves as the measure of change: a reader
  // that altered the document before reaching the cut would be caught at that length.
  const std::string before = streamOf(*box);
  for (size_t length = 0; length < stream.size(); ++length) {
    std::string error;
    EXPECT_FALSE(box->ReadStream(std::string_view(stream).substr(0, length), false, &error)) << length;
    EXPECT_FALSE(error.empty()) << length;
    ASSERT_EQ(streamOf(*box), before) << length;
  }
  std::string error;
  // The uncut stream parses, so the refusals above come from the cuts.
  EXPECT_TRUE(ParseFlowchartStream(stream, false, error));
}

TEST_F(FlowchartStream, HostileStreamsAreRefused) {
  // One module: look, kind, out0 (no link, downstream none), out1, upstream count...
  const std::string module("\x01\x00\xff\xff\xff\xff\x00\x10\x00\x20\x00\x01\x00"
                           "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                           25);
  // The head is the empty stream with its last byte, the module count, set to 1. It takes 15
  // bytes, so byte n of the module lies at offset 15 + n: patching byte 3 gives the error at 18.
  const std::string head = kEmptyStream.substr(0, 14) + "\x01";
  std::string error;
  // The unpatched stream must parse, otherwise the cases below could fail for another reason.
  ASSERT_TRUE(ParseFlowchartStream(head + module, false, error)) << error;

  // With one module only index 0 is in range. 0xFF means no module, so 254 is the highest value
  // that has to be checked as an index.
  struct Case {
    std::string stream;
    const char* reason;
  } cases[] = {
      {std::string("\x06\xff\xff", 3), "fichier tronqué (octet 3)"},
      {kEmptyStream.substr(0, 8) + "\x09" + kEmptyStream.substr(9), "zoom 9 invalide (octet 8)"},
      {head + module.substr(0, 3) + "\x01" + module.substr(4), "référence au module 1 hors limites (octet 18)"},
      {head + module.substr(0, 6) + "\x01\x01" + module.substr(7),
       "référence au module 1 hors limites (octet 22)"},
      {head + module.substr(0, 6) + "\x01\xfe" + module.substr(7),
       "référence au module 254 hors limites (octet 22)"},
      {head + module.substr(0, 2) + std::string("\x03\x00\x00\x00\x00\x00\x00\x00\xff", 9) + module.substr(3),
       "lien invalide (octet 17)"},
      {head + module.substr(0, 2) + std::string("\x02\x00\x00\x00\x00\xff\xff", 7) + module.substr(3),
       "lien invalide (octet 22)"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseFlowchartStream(c.stream, false, error)) << c.reason;
    EXPECT_EQ(error, c.reason);
  }
}

// A file written by an earlier or later version reads like one of version 6.
TEST_F(FlowchartStream, TheVersionByteDoesNotStopTheReader) {
  const std::string stream = everyTypeStream();
  for (const char version : {'\x00', '\x05', '\x07'}) {
    std::string other = stream;
    other[0] = version;
    std::string error;
    auto read = makeBox();
    ASSERT_TRUE(read->ReadStream(other, false, &error)) << int(version) << ": " << error;
    // The writer puts in its own version, 6, so the result matches the original stream and not the
    // patched one.
    EXPECT_EQ(streamOf(*read), stream) << int(version);
  }
}

TEST_F(FlowchartStream, AFileThatDoesNotReadLeavesTheDocumentAsItWas) {
  TempDir dir;
  const std::string good = dir.file("bon.alm"), bad = dir.file("tronque.alm");
  const std::string stream = everyTypeStream();
  ASSERT_TRUE(writeFileAtomic(good, stream));
  ASSERT_TRUE(writeFileAtomic(bad, stream.substr(0, 100)));
  ASSERT_TRUE(box->LoadFromFile(good, "Moteur"));
  EXPECT_EQ(box->Hint, "Moteur");
  EXPECT_FALSE(box->LoadFromFile(bad));
  EXPECT_EQ(streamOf(*box), stream);
  // Hint is checked on its own besides the stream, as a failed load must not rename the document
  // either.
  EXPECT_EQ(box->Hint, "Moteur");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 3);
  EXPECT_EQ(messages.shown()[0].text,
            "Impossible de lire l'algorigramme:\r" + bad + "\r\rfichier tronqué (octet 100)");
}

TEST_F(FlowchartStream, SavingReplacesTheFileAndAFailureKeepsIt) {
  TempDir dir;
  const std::string file = dir.file("moteur.alm"), link = dir.file("lien.alm");
  ASSERT_TRUE(writeFileAtomic(file, "ancien"));
  // A second hard link to the old file shows how it was saved. Replacing gives the name a new file
  // and leaves the old content under the link, while writing in place would change both.
  ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
  addModule(*box, ftSequence, "A", 10, 10);
  ASSERT_TRUE(SaveBinary(*box, file, "programme"));
  std::string bytes;
  ASSERT_TRUE(readFileBytes(file, bytes));
  EXPECT_EQ(bytes, WriteFlowchartStream(*box, false, "programme"));
  ASSERT_TRUE(readFileBytes(link, bytes));
  EXPECT_EQ(bytes, "ancien");  // the old file was replaced, not rewritten in place
  EXPECT_EQ(ReadHeaderText(file), "programme");

  const std::string nowhere = dir.file("absent/moteur.alm");
  EXPECT_FALSE(SaveBinary(*box, nowhere, ""));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 2);
  EXPECT_EQ(messages.shown()[0].text, "Impossible d'écrire le fichier:\r" + nowhere +
                                          "\r\rSauver cet algorigramme sous un autre nom.");
}

TEST_F(FlowchartStream, HeaderTextOfOldVersionsAndMissingFiles) {
  TempDir dir;
  // The literal is split because a hex escape takes in all hex digits that follow, and a, b and c
  // are hex digits. The bytes are the version, the text length 3 in two bytes, and the text.
  std::string old = std::string("\x05\x03\x00" "abc", 6);
  ASSERT_TRUE(writeFileAtomic(dir.file("v5.alm"), old));
  EXPECT_EQ(ReadHeaderText(dir.file("v5.alm")), "");
  old[0] = 6;
  ASSERT_TRUE(writeFileAtomic(dir.file("v6.alm"), old));
  EXPECT_EQ(ReadHeaderText(dir.file("v6.alm")), "abc");
  // Four bytes announce three characters but hold one; the text comes back empty without a
  // message, unlike for the missing file below.
  ASSERT_TRUE(writeFileAtomic(dir.file("court.alm"), old.substr(0, 4)));
  EXPECT_EQ(ReadHeaderText(dir.file("court.alm")), "");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(ReadHeaderText(dir.file("absent.alm")), "");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Le fichier \" " + dir.file("absent.alm") + " \" n'a pas été trouvé.");
}

TEST_F(FlowchartStream, A255ModuleDocumentIsKeptWhole) {
  TFigure* previous = nullptr;
  // kMaxModules is 255, so the indexes run from 0 to 254 and 0xFF stays free to mean none.
  for (int i = 0; i < TOBox::kMaxModules; ++i) {
    // The step of 60 is the height of a decision at zoom 2. The last module lies at 10 + 60 x 254
    // = 15250, which fits in 16 bits.
    TFigure* m = addModule(*box, i % 2 ? ftDecision : ftSequence, "M" + std::to_string(i), 100, 10 + 60 * i);
    if (previous) box->RouteLink(previous, m, 0);
    previous = m;
  }
  const std::string stream = streamOf(*box);
  auto copy = makeBox();
  ASSERT_TRUE(copy->ReadStream(stream, false));
  ASSERT_EQ(copy->ModuleCount(), 255);
  EXPECT_EQ(copy->Module(253)->DownStream[0], copy->Module(254));
  EXPECT_EQ(streamOf(*copy), stream);
  // A paste that would pass 255 modules is refused whole.
  copy->Module(0)->ModuleColor = SelectColor;
  std::string error;
  // One selected module is copied out and pasted back into the full document: 255 + 1 = 256.
  EXPECT_FALSE(copy->ReadStream(streamOf(*copy, true), true, &error));
  EXPECT_EQ(error, "trop de modules (256 pour 255 au plus)");
  EXPECT_EQ(copy->ModuleCount(), 255);
}

}  // namespace
