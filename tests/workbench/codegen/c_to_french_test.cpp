// C statements to French: the translation and the summary of each construct.

#include <gtest/gtest.h>

#include <string>

#include "codegen/c_to_french.h"

namespace {

// Feeds C text to TC2F and compares the French sentences and the shorter summary it gives back.
// translate() uses a new TC2F for each text, so no test sees the state of another, and asks for
// the summary only after Traduit, because Synthese takes no text of its own. Short statements are
// compared whole, spaces included; for longer programs the tests look for phrases that must or
// must not appear.
struct French {
  std::string translation, summary;
};

French translate(const std::string& c) {
  TC2F c2f;
  French f;
  c2f.Traduit(c, f.translation);
  f.summary = c2f.Synthese();
  return f;
}

TEST(C2F, StatementsTranslate) {
  // Wording depends on context as well as on the operator. "while (!fin)" becomes "Jusqu'à fin",
  // the negation being absorbed by "until", whereas "while (x < 3)" keeps "Tant_que". "=" reads
  // "initialisé à" in a declaration and "affecté de" in a statement.
  const std::pair<const char*, const char*> cases[] = {
      {"x = y + 1;", "x affecté de y plus 1"},
      {"if (a == 1) b = 2;", "Si a est égal à 1 b affecté de 2"},
      {"while (!fin) ;", "Jusqu'à fin , ne rien faire."},
      {"while (x < 3) x++;", "Tant_que x inférieur à 3 , faire: x post-incrémenté"},
      {"for (i=0; i<10; i++)",
       "Pour i partant de 0 , Iterer Tant_que i inférieur à 10 , Variation: i post-incrémenté"},
      {"int a, b;", "entiers 16 bits signés a , b"},
      {"unsigned char c = 3;", "entier 8 bits non signé c initialisé à 3"},
      {"double d[4];", "d Tableau 4 réels double précision"},
      {"PORTB.3 = 1;", "bit 3 de PORTB affecté de 1"},
      {"#include <stdio.h>", "Inclure le fichier stdio.h"},
      {"#include <avr/io.h>", "Inclure le fichier avr/io.h"},
      {"#define N 5", "Remplacer N par 5"},
      {"x += 2;", "x auto-affecté de x plus 2"},
      {"y = x << 2;", "y affecté de x décalé à gauche 2 fois"},
      {"--n;", "n pré-décrémenté"},
      {"p->x = 1;", "champ x de l'enregistrement p affecté de 1"},
      {"if ((a)&&b) c = 1;", "Si ( a ) ET logique b c affecté de 1"},
      {"int *p;\r\n*p = 2;", "\r\npointeur p sur entier 16 bits signé\r\ncontenu de l'adresse p affecté de 2"},
      // One colon after each label of a choice.
      {"switch (k) { case 1: x = 1; break; default: x = 2; }",
       "Selon k \r\n{ Cas 1 : x affecté de 1 Sortir de cette structure Par_défaut: x affecté de 2 }"},
  };
  for (const auto& [c, french] : cases) EXPECT_EQ(translate(c).translation, french) << c;
}

TEST(C2F, FunctionsAndTheSummary) {
  const French f = translate(
      "int t;\r\nvoid f(void)\r\n{\r\n  g(2); // 1 `Calculer ?`\r\n  return;\r\n}\r\n"
      "int main(void)  // 2 `Début`\r\n{\r\n  do\r\n  {\r\n    f();\r\n  }\r\n  while(1);\r\n  return 0;\r\n}\r\n");
  // The function's name stands between two runs of 19 underscores, on a line of its own.
  const std::string banner = std::string(19, '_') + " fonction f " + std::string(19, '_') + "\r\n";
  EXPECT_NE(f.translation.find(banner + "Déclarer la fonction f sans type sans paramètre"), std::string::npos)
      << f.translation;
  EXPECT_NE(f.translation.find("Appeler la fonction g( 2 )"), std::string::npos) << f.translation;
  EXPECT_NE(f.translation.find("Sortir de la fonction\r\n"), std::string::npos) << f.translation;
  EXPECT_NE(f.translation.find("fonction main de type entier 16 bits signé sans paramètre"), std::string::npos);
  EXPECT_NE(f.translation.find("Appeler la fonction f sans paramètre"), std::string::npos);
  // The "int" of the definition must not carry over into the body: "t = 1" there is an assignment,
  // so the word kept for declarations may not appear.
  EXPECT_EQ(translate("int main(void)\r\n{\r\n  t = 1;\r\n}").translation.find("initialisé"), std::string::npos);
  EXPECT_NE(f.translation.find("Répéter"), std::string::npos);
  // "while(1)" has no condition worth stating and is rendered as "Toujours".
  EXPECT_NE(f.translation.find("Toujours"), std::string::npos);
  EXPECT_EQ(f.translation.find("return"), std::string::npos);
  // Marker titles go to the summary without their "?", except on a definition's line.
  EXPECT_NE(f.summary.find("Calculer\r\n"), std::string::npos) << f.summary;
  EXPECT_EQ(f.summary.find("Début"), std::string::npos) << f.summary;
  // Lines that hold only a brace go away whole, even when the brace is indented, and leave no
  // blank line behind.
  EXPECT_EQ(SummaryWithoutBraces("Répéter\r\n{\r\n  }\r\nToujours\r\n"), "Répéter\r\nToujours\r\n");
}

// A prototype, with or without parameters, is not a definition: no banner, its own phrase.
TEST(C2F, PrototypesAreNotDefinitions) {
  const std::string t =
      translate("int f0(int x);\r\nint f1(void);\r\nint f0(int x)\r\n{\r\n  return x;\r\n}\r\n").translation;
  EXPECT_NE(t.find("Déclarer le prototype de fonction f0"), std::string::npos) << t;
  EXPECT_NE(t.find("Déclarer le prototype de fonction f1 de type entier 16 bits signé sans paramètre"), std::string::npos) << t;
  // f1 is declared but never defined in this text, so the phrase for a definition must not appear
  // for it.
  EXPECT_EQ(t.find("Déclarer la fonction f1"), std::string::npos) << t;
  // One banner, the definition's.
  const size_t banner = t.find("_ fonction f0 _");
  EXPECT_NE(banner, std::string::npos) << t;
  // Searching from just past the first banner shows whether the prototypes produced another one.
  EXPECT_EQ(t.find("_ fonction ", banner + 1), std::string::npos) << t;
  EXPECT_NE(t.find("Déclarer la fonction f0 de type entier 16 bits signé avec paramètres"), std::string::npos) << t;
}

TEST(C2F, SummaryOfStructures) {
  // The summary keeps the kind of structure but not the bounds or the condition: neither "i" nor
  // "10" is left of this loop.
  EXPECT_EQ(translate("for (i=0; i<10; i++)").summary, "Pour ..\r\n ");
  EXPECT_EQ(translate("if (a == 1) b = 2;").summary, "Si ");
  // Eight characters reach just past "Selon k" to the carriage return, so the cases that follow
  // are not compared.
  EXPECT_EQ(translate("switch (k)\r\n{\r\ncase 1: x = 1; break;\r\n}").summary.substr(0, 8), "Selon k\r");
}

TEST(C2F, LongNamesAndLiteralsStayWhole) {
  // A name of 60 characters must come through uncut, and the ";", "}" and "//" inside the string
  // must not end the statement, the function or the line.
  const std::string name(60, 'n');
  const French f = translate("void " + name + "()\r\n{\r\n  puts(\"a; } // b\");\r\n}\r\n");
  EXPECT_NE(f.translation.find(" fonction " + name + " \r\n"), std::string::npos) << f.translation;
  EXPECT_NE(f.translation.find("\"a; } // b\""), std::string::npos) << f.translation;
}

}  // namespace
