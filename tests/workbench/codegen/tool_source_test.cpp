/*
 * Checks the services that rework generated source text in C, Pascal and Basic: negating
 * conditions, stripping or converting comments, indenting, aligning, and dropping needless blocks.
 * Several tests are tables of input and expected output run in a loop. An object takes its tokens
 * from the letter given to its constructor, whereas static services such as SansCommentaires get
 * no letter and rely on the globals LangChar and CommentMarker, so the language must be set before
 * the call. The last test feeds random lines to the services and checks what must hold whatever
 * the text is.
 */
#include "codegen/tool_source.h"

#include <gtest/gtest.h>

#include "codegen/toolchain.h"
#include "common/string_utils.h"

namespace {

using Lines = std::vector<std::string>;

// Sets the language state that a routing sets.
void useLanguage(char lang) {
  // Services such as SansCommentaires take no language argument, so this letter and the marker
  // below have to change together; a Basic letter with a C marker would describe no real language.
  LangChar = lang;
  CommentMarker = lang == 'b' ? "''" : "//";
}

// Starts each test in C and clears the letter, the marker and the shared ToolSource afterwards.
// They are globals, so without the cleanup one test's language would leak into the next test of
// the same process.
class ToolSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { useLanguage('c'); }
  void TearDown() override {
    LangChar = 0;
    CommentMarker.clear();
    ToolSource.reset();
  }
};

// Compares the two ways to get a token set: the shared object made by Create, which follows
// LangChar, and objects built directly from a letter.
TEST_F(ToolSourceTest, TokensFollowTheLanguage) {
  useLanguage('p');
  // Create takes no argument, so the language must be set first: with 'p' current, the shared
  // object gets the Pascal tokens "Begin" and "End;".
  TToolSource::Create();
  ASSERT_TRUE(ToolSource);
  EXPECT_EQ(ToolSource->BlockBegin, "Begin");
  EXPECT_EQ(ToolSource->BlockEndStatement, "End;");
  EXPECT_EQ(ToolSource->WhileHead, "While(");
  // These objects follow their own letter although LangChar is still 'p'. The letter 'x' stands
  // for no language and gives empty tokens rather than a failure.
  const TToolSource b('b'), c('c'), x('x');
  EXPECT_EQ(b.BlockBegin, "''");
  EXPECT_EQ(b.LoopExit, "Break EndIf");
  EXPECT_EQ(b.StatementEnd, "");
  EXPECT_EQ(c.EndlessTail, "while(1)");
  EXPECT_EQ(c.Negation, "!");
  EXPECT_EQ(x.BlockBegin, "");
  EXPECT_EQ(x.IfHead, "");
}

// Basic negates by swapping operators, so "A<B And C=D" becomes "A>=B Or C<>D". C and Pascal
// instead put a negation around the whole condition, or take it off when it already covers the
// whole: "(x)" gives "(!(x))", and "(!(x))" gives "(x)" again.
TEST_F(ToolSourceTest, NegationOfConditions) {
  struct Case {
    char lang;
    const char* in;
    const char* out;
  } cases[] = {
      {'b', "A<B And C=D", "A>=B Or C<>D"},
      {'b', " A<>B Or X>=3 ", " A= B And X<3 "},
      {'b', " X<=3 ", " X>3 "},
      {'b', " A$=\"<\" And B>1 ", " A$<>\"<\" Or B<=1 "},   // operators inside a string stay
      {'b', "If A=1 Then '' x=2 And y", "If A<>1 Then '' x=2 And y"},  // so does the comment
      {'c', "(x)", "(!(x))"},
      {'c', "(!(x))", "(x)"},
      {'c', "!(x)", "(x)"},
      {'c', "if(x)", "if(!(x))"},
      {'c', "if(x)   // test (y)", "if(!(x))   // test (y)"},
      {'c', "(s == \")\")", "(!(s == \")\"))"},
      {'c', "(c == '(')", "(!(c == '('))"},
      // A negation of a part only is not the negation of the whole.
      {'c', "(a && !(b))", "(!(a && !(b)))"},
      {'c', "(!(a) || !(b))", "(!(!(a) || !(b)))"},
      {'p', "(x)", "Not(x)"},
      {'p', "Not(x)", "(x)"},
      {'p', "(a>1)", "Not(a>1)"},
      {'p', "If(x) Then ", "If Not(x) Then "},
      {'p', "If Not(x) Then", "If (x) Then"},
      {'p', "(not(x))", "(x)"},
      {'p', "(Not(a) And b)", "Not(Not(a) And b)"},
      {'p', "(s = ')')", "Not(s = ')')"},
  };
  for (const Case& c : cases) {
    // The global letter and the object's own letter are set alike, so a case cannot mix the rules
    // of two languages.
    useLanguage(c.lang);
    const TToolSource t(c.lang);
    EXPECT_EQ(t.Contraire(c.in), c.out) << c.lang << ": " << c.in;
    if (c.lang != 'b') {
      // Negating twice must not pile up negations: "(x)" goes to "(!(x))" and then back to "(x)",
      // not to "(!(!(x)))". Basic is left out because it swaps operators instead of adding a
      // prefix.
      EXPECT_EQ(t.Contraire(t.Contraire(c.in)).find("!(!("), std::string::npos);
    }
  }
}

// A condition made of names, parentheses and negations counts as simple, while the comparison in
// "(x>1)" does not. The rest covers edits made at the end of the code but ahead of a trailing
// comment.
TEST_F(ToolSourceTest, SimpleConditionsAndInsertionBeforeComments) {
  EXPECT_TRUE(TToolSource::ConditionSimple("!(porte_ouverte) (x1)"));
  EXPECT_FALSE(TToolSource::ConditionSimple("(x>1)"));

  // Blanks are treated differently with and without a comment. In "while(x)   // boucle" the ";"
  // goes right after the code and the gap before the comment stays. In "if(x)  " the ";" goes
  // after the trailing blanks, but removal first drops those blanks and then takes the ")".
  struct Case {
    const char* line;
    const char* added;
    const char* removed;  // after removing 1 character
  } cases[] = {
      {"while(x)   // boucle", "while(x);   // boucle", "while(x   // boucle"},
      {"x = 1;  // c", "x = 1;;  // c", "x = ;  // c"},
      {"if(x)  ", "if(x)  ;", "if(x"},
      {"s = \"a // b\"", "s = \"a // b\";", "s = \"a // b"},
  };
  for (const Case& c : cases) {
    // Both services edit their string in place, so each gets its own copy of the line.
    std::string a = c.line, r = c.line;
    TToolSource::AjouteAvantCommentaire(";", a);
    TToolSource::RetireAvantCommentaire(1, r);
    EXPECT_EQ(a, c.added);
    EXPECT_EQ(r, c.removed);
  }
  // Asking for 10 characters when the code holds only "ab" removes those two and stops; the blank
  // and the comment survive.
  std::string shortLine = "ab // c";
  TToolSource::RetireAvantCommentaire(10, shortLine);
  EXPECT_EQ(shortLine, " // c");
}

TEST_F(ToolSourceTest, CommentRemovalSkipsLiterals) {
  struct Case {
    char lang;
    const char* in;
    const char* out;
  } cases[] = {
      {'c', "a = \"x // y\"; // c\r\nb = '/'; /* z */ c;\r\n", "a = \"x // y\"; \r\nb = '/';  c;\r\n"},
      {'c', "s = \"a\\\"//b\"; // c\r\n", "s = \"a\\\"//b\"; \r\n"},
      {'c', "c = '\"'; // q\r\nd = 1;", "c = '\"'; \r\nd = 1;"},
      {'c', "x; /* open\r\n y;", "x; "},
      {'c', "a; // one\nb; // two\nc;\n", "a; \nb; \nc;\n"},  // bare LF lines survive
      {'c', "s = \"unclosed // x\r\nt; // y\r\n", "s = \"unclosed // x\r\nt; \r\n"},
      {'p', "s := 'it''s // no'; // yes\r\n", "s := 'it''s // no'; \r\n"},
      {'b', "Print \"http://x\" ' c // d\r\n", "Print \"http://x\" ' c \r\n"},
  };
  for (const Case& c : cases) {
    // The marker must be in place before the call, since the service is given nothing but the
    // text.
    useLanguage(c.lang);
    EXPECT_EQ(TToolSource::SansCommentaires(c.in), c.out) << c.in;
  }
}

// Only whole words outside strings change, so "elsewhere", "for_1" and the quoted "if" stay. Just
// the first letter is raised: "endif" becomes "Endif", not "EndIf".
TEST_F(ToolSourceTest, KeywordCapitals) {
  useLanguage('b');
  EXPECT_EQ(TToolSource::MajusculesMotsCles("if x then y else z endif s = \"if\" elsewhere for_1 while"),
            "If x Then y Else z Endif s = \"if\" elsewhere for_1 While");
}

// A head without a block indents one line only: after "if (a)", "b = 1;" moves in and "c = 2;"
// comes back. An opening delimiter takes the level of its head and the lines inside go one deeper.
// Labels go to column 0, as does a line marked with a leading "\xA3", which loses that mark.
TEST_F(ToolSourceTest, IndentationByLanguage) {
  struct Case {
    char lang;
    Lines in;
    Lines out;
  } cases[] = {
      {'c', {"if (a)", "b = 1;", "c = 2;"}, {"if (a)", "  b = 1;", "c = 2;"}},
      {'c',
       {"void main()", "{", "x;", "if (y)", "{", "z;", "}", "else", "if (w)", "{", "}", "}"},
       {"void main()", "{", "  x;", "  if (y)", "  {", "    z;", "  }", "  else", "  if (w)", "  {",
        "  }", "}"}},
      {'c', {"}", "x;"}, {"}", "x;"}},  // a level below 0 restarts at 0
      {'c',
       {"{", "asm", "movlw 3", "_loop: nop", "endasm", "y;", "}"},
       {"{", "  asm", "  movlw 3", "_loop: nop", "  endasm", "  y;", "}"}},
      {'c',  // the statement form of inline assembler
       {"{", "asm volatile (", "\"nop\"", ");", "y;", "}", "z;"},
       {"{", "  asm volatile (", "  \"nop\"", "  );", "  y;", "}", "z;"}},
      {'p', {"Begin", "asm", "nop", "end;", "y;", "End."}, {"Begin", "  asm", "    nop", "  end;", "  y;", "End."}},
      {'c', {"{", "\xA3#define X 1", "}"}, {"{", "#define X 1", "}"}},
      {'p',
       {"Begin", "If x Then", "y := 1;", "Label_1:", "Repeat", "z;", "Until a;", "End."},
       {"Begin", "  If x Then", "    y := 1;", "Label_1:", "  Repeat", "    z;", "  Until a;", "End."}},
      {'b',
       {"If a Then", "x", "Else", "y", "EndIf", "While b", "z", "EndWhile"},
       {"If a Then", "  x", "Else", "  y", "EndIf", "While b", "  z", "EndWhile"}},
      {'f', {"Si a", "x", "y", "R\xE9p\xE9ter", "{", "z", "}"}, {"Si a", "  x", "y", "R\xE9p\xE9ter", "{", "  z", "}"}},
  };
  for (const Case& c : cases) {
    Lines lines = c.in;
    // Works in place, hence the copy of the constant input; the step is 2 blanks per level.
    TToolSource::Indente(lines, 2, c.lang);
    EXPECT_EQ(lines, c.out) << c.lang << ": " << c.in[0];
  }
  // Line feeds go and carriage returns split; the result is the largest comment column,
  // and a "//" inside a string does not count.
  useLanguage('c');
  // The first entry holds two lines in one string. Its line feeds are deleted and its carriage
  // return splits it, so three entries become four lines.
  Lines lines{"{\r\nx; // a\n", "s = \"//////////////\";", "}"};
  // With a step of 4, "x; // a" has its comment after 4 + 3 = 7 characters, which is column 8
  // counted from 1. Were the "//" in the string counted, the result would be 10.
  EXPECT_EQ(TToolSource::Indente(lines, 4, '?'), 8);
  EXPECT_EQ(lines, (Lines{"{", "    x; // a", "    s = \"//////////////\";", "}"}));
  EXPECT_EQ(TToolSource::IndenteTexte("{\r\nx;\r\n}\r\n"), "{\r\n  x;\r\n}\r\n");
}

// The second argument is the target column counted from 1 and the third is the first line to
// treat.
TEST_F(ToolSourceTest, CommentAlignment) {
  Lines lines{"a; // 1", "bb;   // 2  ", "s = \"//\";", "longer line; // 3", "x; // 4"};
  TToolSource::AligneCommentaires(lines, 10, 1);
  EXPECT_EQ(lines, (Lines{"a; // 1", "bb;      // 2", "s = \"//\";", "longer line; // 3", "x;       // 4"}));
  // A target column of 1 leaves no room for code, and the comments are removed together with the
  // blanks before them.
  TToolSource::AligneCommentaires(lines, 1, 0);
  EXPECT_EQ(lines, (Lines{"a;", "bb;", "s = \"//\";", "longer line;", "x;"}));
}

// Dropping a block must leave a valid program. An empty else part goes with its "Else", and in
// Pascal the "End" before it then gains the ";" that it could not have while "Else" followed. An
// "if" with an empty block and no else is left as it is.
TEST_F(ToolSourceTest, EmptyBlocksBecomeValidCode) {
  struct Case {
    char lang;
    Lines in;
    Lines out;
  } cases[] = {
      // An empty then-part: the test is negated and the else block follows it.
      {'c',
       {"x;", "y;", "if(a) // t", "{", "}", "else", "{", "b;", "}", "z;"},
       {"x;", "y;", "if(!(a)) // t", "{", "b;", "}", "z;"}},
      {'c', {"x;", "y;", "while(a)", "{", "}", "z;", "w;"}, {"x;", "y;", "while(a);", "z;", "w;"}},
      {'c', {"x;", "if(a)", "{", "b;", "}", "else", "{", "}", "z;", "w;"}, {"x;", "if(a)", "{", "b;", "}", "z;", "w;"}},
      // Heads that cannot lose their block stay as they are.
      {'c', {"x;", "y;", "void f(void)", "{", "}", "z;", "w;"}, {"x;", "y;", "void f(void)", "{", "}", "z;", "w;"}},
      {'c', {"x;", "y;", "if(a)", "{", "}", "z;", "w;"}, {"x;", "y;", "if(a)", "{", "}", "z;", "w;"}},
      {'c', {"x;", "y;", "do", "{", "}", "while(a);", "w;"}, {"x;", "y;", "do", "{", "}", "while(a);", "w;"}},
      // Pascal: an empty loop body is the empty statement after "Do".
      {'p', {"x;", "y;", "While(a) Do", "Begin", "End;", "z;", "w;"}, {"x;", "y;", "While(a) Do;", "z;", "w;"}},
      {'p',
       {"x;", "If(a) Then", "Begin", "b;", "End", "Else", "Begin", "End;", "z;", "w;"},
       {"x;", "If(a) Then", "Begin", "b;", "End;", "z;", "w;"}},
      {'p',
       {"x;", "y;", "If(a) Then", "Begin", "End", "Else", "Begin", "b;", "End;", "z;"},
       {"x;", "y;", "If Not(a) Then", "Begin", "b;", "End;", "z;"}},
      {'b',
       {"x", "y", "While a Do", "''", "''", "EndWhile", "z"},
       {"x", "y", "While a ;", "EndWhile", "z"}},
  };
  for (const Case& c : cases) {
    useLanguage(c.lang);
    Lines lines = c.in;
    // The vector is edited in place by a temporary object, whose constructor letter supplies the
    // block delimiters and the negation.
    TToolSource(c.lang).SupprimeBlocsVides(lines);
    EXPECT_EQ(lines, c.out) << c.lang << ": " << c.in[2];
  }
}

// Losing the braces of "if(a) { if(b) c; } else d;" would tie the else to the inner test, because
// C binds an else to the nearest if. Pascal allows no ";" before "Else", so the statement's own
// one is replaced by a blank there.
TEST_F(ToolSourceTest, OneStatementBlocksLoseTheirDelimiters) {
  struct Case {
    char lang;
    Lines in;
    Lines out;
  } cases[] = {
      {'c', {"x;", "if(a)", "{", "b = 1; // c", "}", "z;", "w;"}, {"x;", "if(a)", "b = 1; // c", "z;", "w;"}},
      {'c', {"x;", "for(i=0;i<3;i++)", "{", "b++;", "}", "z;", "w;"}, {"x;", "for(i=0;i<3;i++)", "b++;", "z;", "w;"}},
      // Kept: two statements, a nested test that would take the outer else, a comment
      // alone, a function body, the end of an external block.
      {'c', {"x;", "if(a)", "{", "b; c;", "}", "z;", "w;"}, {"x;", "if(a)", "{", "b; c;", "}", "z;", "w;"}},
      {'c',
       {"x;", "if(a)", "{", "if(b) c;", "}", "else", "d;"},
       {"x;", "if(a)", "{", "if(b) c;", "}", "else", "d;"}},
      {'c', {"x;", "if(a)", "{", "// rien", "}", "z;", "w;"}, {"x;", "if(a)", "{", "// rien", "}", "z;", "w;"}},
      {'c', {"x;", "int f(void)", "{", "return 1;", "}", "z;", "w;"}, {"x;", "int f(void)", "{", "return 1;", "}", "z;", "w;"}},
      {'c',
       {"x;", "else", "{", "b;", "} // Fin de \"bloc\"", "z;", "w;"},
       {"x;", "else", "{", "b;", "} // Fin de \"bloc\"", "z;", "w;"}},
      // Pascal: before "Else" the statement loses its own ";", not one inside a string.
      {'p',
       {"x;", "If(a) Then", "Begin", "s := ';';", "End", "Else", "y;"},
       {"x;", "If(a) Then", "s := ';' ", "Else", "y;"}},
      {'p', {"x;", "Procedure P;", "Begin", "y;", "End;", "z;", "w;"}, {"x;", "Procedure P;", "Begin", "y;", "End;", "z;", "w;"}},
  };
  for (const Case& c : cases) {
    useLanguage(c.lang);
    Lines lines = c.in;
    TToolSource(c.lang).SupprimeBlocsSimples(lines);
    EXPECT_EQ(lines, c.out) << c.lang << ": " << c.in[1] << " / " << c.in[3];
  }
}

// The number passed to these services is the index of the first line they may treat.
TEST_F(ToolSourceTest, BlankLinesAndCommentLines) {
  Lines lines{"a", "", "  ", "\xB2", "b", " "};
  // A run of blank lines shrinks to one empty line. A line holding only "\xB2" counts as blank,
  // and the last line is kept even though it is a blank.
  TToolSource::SupprimeLignesVides(lines, 0);
  EXPECT_EQ(lines, (Lines{"a", "", "b", " "}));

  Lines three{"// a", "", ""};
  // A text this short comes back unchanged, leading comment included.
  TToolSource::SupprimeCommentaires(three, 0);
  EXPECT_EQ(three, (Lines{"// a", "", ""}));

  Lines body{"// tete", "x;", "  // plein", "", "", "y; // fin", "", "z;", "// dernier"};
  // Starting at 1 protects the heading comment. "  // plein" goes and the blank lines after it
  // shrink to one, while a comment that follows code stays, as does the last line.
  TToolSource::SupprimeCommentaires(body, 1);
  EXPECT_EQ(body, (Lines{"// tete", "x;", "", "y; // fin", "", "z;", "// dernier"}));

  useLanguage('b');
  Lines basic{"x", "''", "''  bloc", "y", "' garde"};
  // In Basic the marker is two apostrophes, so both the bare "''" and "''  bloc" are removed.
  TToolSource::SupprimeCommentaires(basic, 0);
  EXPECT_EQ(basic, (Lines{"x", "y", "' garde"}));
}

TEST_F(ToolSourceTest, VisibleAndHiddenComments) {
  for (char lang : {'c', 'p'}) {
    useLanguage(lang);
    const Lines original{"// un", "G int x; ", "// chemin a/b/", "// fin */ ici", "//"};
    Lines lines = original;
    TToolSource::CommentairesVisibles(lines);
    if (lang == 'c')
      EXPECT_EQ(lines, (Lines{"/* un*/", "G int x; ", "/* chemin a/b/*/", "// fin */ ici", "//"}));
    else
      EXPECT_EQ(lines[0], "(* un*)");
    // The way back restores the original lines except for the blank at the end of "G int x; ",
    // which is lost.
    TToolSource::CommentairesCaches(lines);
    EXPECT_EQ(lines, (Lines{"// un", "G int x;", "// chemin a/b/", "// fin */ ici", "//"})) << lang;
  }
  useLanguage('b');
  Lines basic{"// x"};
  // Basic has no block comment to convert to, so the line stays as it is.
  TToolSource::CommentairesVisibles(basic);
  EXPECT_EQ(basic, (Lines{"// x"}));
}

}  // namespace

namespace {

// Program text from the user or from a converter may be anything: every service takes
// random lines made of the characters that matter to it, and keeps what it promises to keep.
// The program's characters of a text: a line's leading "\xA3" is a layout mark that the
// indenter consumes, so it is left out too.
std::string withoutBlanks(const std::string& text) {
  // Line ends are dropped along with blanks, so two texts that differ only in how they are cut
  // into lines compare equal.
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xA3') out += c;
  return out;
}

TEST_F(ToolSourceTest, AnyTextIsHandled) {
  const char alphabet[] = "{}()[];:,.'\"\\/*!<>= \tabifelsewhileDoBeginEndNot\r\n\xA3\xB2_0";
  // A fixed seed makes each run produce the same lines, so a failure can be repeated.
  unsigned seed = 12345;
  // Unsigned arithmetic wraps around by definition, which this generator relies on.
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (char lang : {'b', 'c', 'p', 'f', '?'}) {
    // '?' is no language, so the globals are set to C while the object and Indente still receive
    // the unknown letter.
    useLanguage(lang == '?' ? 'c' : lang);
    const TToolSource tokens(lang);
    for (int round = 0; round < 300; ++round) {
      Lines lines;
      for (unsigned n = next() % 12; n > 0; --n) {
        std::string line;
        // The shift skips the low bits, which repeat quickly in this kind of generator. The size
        // less one leaves out the string's closing null.
        for (unsigned k = next() % 24; k > 0; --k) line += alphabet[(next() >> 8) % (sizeof alphabet - 1)];
        lines.push_back(line);
      }
      std::string text;
      for (const std::string& l : lines) text += l + "\r\n";
      EXPECT_LE(TToolSource::SansCommentaires(text).size(), text.size());
      // Keywords change case only.
      const std::string upper = TToolSource::MajusculesMotsCles(text);
      // Stops the test on a difference, because the loop below indexes both strings up to the size
      // of one.
      ASSERT_EQ(upper.size(), text.size());
      for (size_t i = 0; i < text.size(); ++i)
        ASSERT_TRUE(upper[i] == text[i] || upper[i] == UpperChar(text[i])) << lang << " " << text;
      // Indenting moves blanks and line ends, never the program's characters.
      EXPECT_EQ(withoutBlanks(TToolSource::IndenteTexte(text)), withoutBlanks(text)) << lang << " " << text;
      // Taken by value: the edits below must not reach the lines that later checks start from.
      for (std::string line : lines) {
        // The result is ignored; the call only has to return on malformed brackets and quotes.
        tokens.Contraire(line);
        // What is added before the comment is what is taken away again.
        const std::string before = line;
        TToolSource::AjouteAvantCommentaire(")", line);
        EXPECT_EQ(line.size(), before.size() + 1);
        TToolSource::RetireAvantCommentaire(1, line);
        // Blanks at the end may be lost on the way, so the trimmed line is accepted too.
        EXPECT_TRUE(line == before || line == TrimEnd(before)) << lang << " [" << before << "] [" << line << "]";
      }
      Lines work = lines;
      TToolSource::Indente(work, 2, lang);
      // Whole texts are compared rather than line by line, because Indente can split one entry
      // into several.
      std::string joined, indented;
      for (const std::string& l : lines) joined += l;
      for (const std::string& l : work) indented += l;
      EXPECT_EQ(withoutBlanks(indented), withoutBlanks(joined)) << lang;
      TToolSource::AligneCommentaires(work, static_cast<uint8_t>(next() % 40), 1);
      // Restarts from the raw lines, so the block services also meet text that has not been
      // indented.
      work = lines;
      tokens.SupprimeBlocsVides(work);
      tokens.SupprimeBlocsSimples(work);
      TToolSource::SupprimeLignesVides(work, 1);
      // Between the first and last lines a blank line must be truly empty. Writing the bound as i
      // + 1 keeps it from wrapping around when no line is left.
      for (size_t i = 1; i + 1 < work.size(); ++i) EXPECT_FALSE(TrimAll(work[i]).empty() && work[i] != "") << i;
      TToolSource::CommentairesVisibles(work);
      TToolSource::CommentairesCaches(work);
      TToolSource::SupprimeCommentaires(work, 0);
    }
  }
}

}  // namespace
