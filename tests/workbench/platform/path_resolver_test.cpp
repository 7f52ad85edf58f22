/*
 * Checks how stored paths, written with backslashes and Windows-1252 bytes, are turned into real
 * UTF-8 paths on a case-sensitive disk, and how file names are taken apart. The resolving test
 * builds a small tree first, since the expected spelling comes from what exists there. The name
 * helpers are compared on plain strings alone.
 */
#include "platform/path_resolver.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/codec.h"
#include "support/run_tool.h"

namespace {
// Makes a file (and its folders) under root; name is a real (UTF-8) relative path.
void touch(const std::string& root, const std::string& name) {
  std::filesystem::path p(root + "/" + name);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p.string()) << "x";
}
}  // namespace

TEST(PathResolver, PlaceholdersAndCaseInsensitiveComponents) {
  TempDir tree;
  const std::string root = tree.path() + "/";
  touch(root, "Projets/Moteur/Essai.ALM");
  touch(root, "Filieres/Autres/Mplab.ini");
  touch(root, cp1252ToUtf8("Doc/été.txt"));
  // Three names differing only in case; in byte order they run ABC, aBc, abc, as capitals sort
  // before small letters.
  touch(root, "Dup/ABC");
  touch(root, "Dup/abc");
  touch(root, "Dup/aBc");

  PathContext ctx;
  // The data root is given in stored form, while the base folder for relative paths is a real
  // path.
  ctx.dataRoot = toStoredPath(root);
  ctx.baseFolder = root;
  struct Case {
    const char* stored;
    std::string expected;
  } cases[] = {
      {"<DirProj>\\moteur\\ESSAI.alm", root + "Projets/Moteur/Essai.ALM"},
      {"<DirPlexoria>\\FILIERES\\autres\\MPLAB.INI", root + "Filieres/Autres/Mplab.ini"},
      {"<DirProj>\\", root + "Projets/"},
      {"doc\\ÉTÉ.TXT", root + cp1252ToUtf8("Doc/été.txt")},  // relative, accented
      {"Dup\\aBc", root + "Dup/aBc"},                        // an exact match first
      {"Dup\\Abc", root + "Dup/ABC"},                        // else the first in byte order
      {"projets\\MOTEUR\\Neuf\\x.alm", root + "Projets/Moteur/Neuf/x.alm"},  // rest as written
      {"projets/moteur\\\\essai.alm", root + "Projets/Moteur/Essai.ALM"},
      {"<DirAlgo>\\x.h", root + "<DirAlgo>/x.h"},  // no flowchart open
  };
  // For "projets\MOTEUR\Neuf\x.alm" the first two parts take the disk's spelling, Projets/Moteur;
  // Neuf does not exist, so it and all after it stay as typed.
  for (const Case& c : cases) EXPECT_EQ(resolvePath(c.stored, ctx), c.expected) << c.stored;

  // With a flowchart folder set, the placeholder that was left as text above is now replaced, and
  // the folder's own wrong case is corrected too.
  ctx.algoFolder = toStoredPath(root) + "projets\\moteur\\";
  EXPECT_EQ(resolvePath("<DirAlgo>\\essai.alm", ctx), root + "Projets/Moteur/Essai.ALM");
  EXPECT_EQ(resolvePath(toStoredPath(root) + "PROJETS"), root + "Projets");
}

TEST(PathResolver, StoredFormAndFileNameParts) {
  EXPECT_EQ(toStoredPath(cp1252ToUtf8("/home/u/é/")), "\\home\\u\\é\\");
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
    const char* ext;
    const char* withAlt;
  } cases[] = {
      {"c:\\a\\prog.main.alm", "prog.main.alm", "c:\\a\\", ".alm", "c:\\a\\prog.main.alt"},
      {"c:/a.b/prog", "prog", "c:/a.b/", "",
       "c:/a.b/prog.alt"},  // a dot in a folder is no extension
      {"prog.alm", "prog.alm", "", ".alm", "prog.alt"},
      {"d\\", "", "d\\", "", "d\\.alt"},
  };
  // Folder and name together give back the path. The folder keeps its final separator, and either
  // slash counts as one. Where there is no extension, changeFileExt appends, even to an empty
  // name: "d\" becomes "d\.alt".
  for (const Case& c : cases) {
    EXPECT_EQ(storedFileName(c.path), c.name) << c.path;
    EXPECT_EQ(storedFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(extractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(changeFileExt(c.path, ".alt"), c.withAlt) << c.path;
  }
}
