// External structures saved as flowcharts of their own beside the page.

#include <gtest/gtest.h>

#include "codegen/sub_structure.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "support/run_tool.h"

namespace {
const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/";
}

TEST(SubStructure, FileIsNamedAfterThePageAndTheId) {
  EXPECT_EQ(SubStructurePath("<DirProj>\\moteur.alm", 'A'), "<DirProj>\\moteur.A.alm");
  EXPECT_EQ(SubStructurePath("/home/j.doe/moteur", 'b'), "/home/j.doe/moteur.b.alm");
  EXPECT_EQ(SubStructurePath("/p/moteur.init.alm", 'C'), "/p/moteur.init.C.alm");
  // A page read from the text form gets a binary sub-structure, the form that holds its code.
  EXPECT_EQ(SubStructurePath("/p/sequence.alt", 'A'), "/p/sequence.A.alm");
}

TEST(SubStructure, StructureIsSavedWithItsFramingModulesAndCode) {
  TempDir dir;
  TOBox page(TPrinterPage{4950, 7000});
  const std::string file = dir.file("moteur.B.alm");
  ASSERT_TRUE(MakeSubStructure(kData, "6 Tant que", 'B', page, file));
  TOBox sub(TPrinterPage{4950, 7000});
  ASSERT_TRUE(sub.LoadFromFile(file, file));
  const TFigure* start = nullptr;
  const TFigure* end = nullptr;
  const TFigure* note = nullptr;
  int members = 0;
  for (int i = 0; i < sub.ModuleCount(); ++i) {
    const TFigure* m = sub.Module(i);
    if (m->Typ == ftStart) start = m;
    if (m->Typ == ftEnd) end = m;
    if (m->Typ == ftComment) note = m;
    if (m->Structure.size() == 3 && m->Structure[0] == 'B') ++members;
  }
  ASSERT_TRUE(start && end && note);
  EXPECT_EQ(start->Title.rfind("Sous structure", 0), 0u);
  EXPECT_EQ(start->Kind, snSharedProcess);
  EXPECT_EQ(start->Hint, "Tant que");
  EXPECT_EQ(end->Title, "Fin\r\nsous-structure");
  EXPECT_EQ(note->Title, "A lire");
  EXPECT_NE(note->Text.find("Tant que"), std::string::npos);
  EXPECT_GE(members, 2);
  // The structure's code is the program text stored with it.
  const std::string header = ReadHeaderText(file);
  EXPECT_NE(header.find("while"), std::string::npos) << header;
  // A call drops the header's first line: the structure's code starts on the second.
  EXPECT_EQ(header.rfind("/** Plexo Desk - moteur.B **/\r\nwhile", 0), 0u) << header;

  EXPECT_FALSE(MakeSubStructure(kData, "absente", 'C', page, dir.file("x.alm")));
}
