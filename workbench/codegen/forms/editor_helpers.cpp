/*
 * Gives text editors their syntax lexer and colours, and keeps one highlighted line per editor.
 * Lexers are built by index and named "Lx" plus a language letter; later calls read that name to
 * know which colour set an open editor uses. The user's colours are read from a file on first
 * need, cached in the manager, and pushed into the lexers of open editors when they change. The
 * line mark is stored on the editor itself, as Scintilla markers plus dynamic properties, so
 * setting it, reading it back and showing its hint all work from the editor alone.
 */
#include "codegen/forms/editor_helpers.h"

#include <QColor>
#include <QFontDatabase>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <QVariant>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <algorithm>

#include "codegen/forms/word_lexer.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace {

// Markers of the line mark: the four gutter pictures, then the line background. Markers
// 25 to 31 belong to folding.
constexpr int kPictureMarker = 20;
// Must stay just above the four picture markers (20 to 23): MarqueLigne clears the mark by looping
// from kPictureMarker to this number.
constexpr int kBackgroundMarker = 24;

// Dynamic properties that keep the mark's state on the editor.
constexpr const char* kReady = "plexoMarkReady";
constexpr const char* kPicture = "plexoMarkPicture";
constexpr const char* kColour = "plexoMarkColour";
constexpr const char* kHint = "plexoMarkHint";

// Red sits in the low byte, the reverse of the usual RRGGBB order: 0x0070E0 gives red 0xE0, green
// 0x70, blue 0.
QColor fromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QPixmap drawnPicture(int kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::black);
  switch (kind) {
    case 0:  // error: a red disc
      p.setBrush(QColor(0xE0, 0x20, 0x20));
      p.drawEllipse(2, 2, 12, 12);
      break;
    case 1:  // warning: an orange triangle
      p.setBrush(QColor(0xF0, 0xA0, 0x00));
      p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
      break;
    case 2:  // current line: a green arrow
      p.setBrush(QColor(0x20, 0xB0, 0x40));
      p.drawPolygon(QPolygon({QPoint(2, 4), QPoint(8, 4), QPoint(8, 1), QPoint(15, 8), QPoint(8, 15),
                              QPoint(8, 12), QPoint(2, 12)}));
      break;
    default:  // a blue dot
      p.setBrush(QColor(0x20, 0x40, 0xD0));
      p.drawEllipse(4, 4, 8, 8);
      break;
  }
  return pm;
}

// Installs the markers and the hint on first use.
void prepareMarks(QsciScintilla* editor) {
  // The flag keeps the dwell handler connected once per editor, however many marks are set.
  if (editor->property(kReady).toBool()) return;
  editor->setProperty(kReady, true);
  const QList<QPixmap> pictures = syntaxManager().gutterPictures();
  // An editor keeps the pictures that were current at its first mark; pictures given to the
  // manager later reach only editors not yet prepared. A list shorter than four is completed with
  // the drawn pictures.
  for (int i = 0; i < 4; ++i)
    editor->markerDefine(i < pictures.size() ? pictures[i] : drawnPicture(i), kPictureMarker + i);
  editor->markerDefine(QsciScintilla::Background, kBackgroundMarker);
  if (editor->marginWidth(1) < 16) editor->setMarginWidth(1, 16);
  editor->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, 500);
  QObject::connect(editor, &QsciScintillaBase::SCN_DWELLSTART, editor, [editor](int, int x, int y) {
    const std::optional<LineMark> mark = CurrentMark(editor);
    if (!mark || mark->hint.empty()) return;
    const int height = std::max(editor->textHeight(0), 1);
    // Pixels give a display line, which differs from the document line when text above is folded,
    // hence the conversion below. With a text height of 16, y = 40 is two display lines under the
    // first visible one.
    const long visible = editor->firstVisibleLine() + y / height;
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
    if (line == mark->line) QToolTip::showText(editor->viewport()->mapToGlobal(QPoint(x, y)), toQ(mark->hint), editor);
  });
}

}  // namespace

int SyntaxManager::indexOfLetter(char letter) {
  switch (letter) {
    case 'b': return 0;
    case 'c': return 1;
    case 'p': return 2;
    case 'f': return 3;
    case 'g': return 4;
    case 'i': return 5;
    default: return -1;
  }
}

QsciLexer* SyntaxManager::makeLexer(int index, QObject* parent) const {
  QsciLexer* lexer = nullptr;
  switch (index) {
    case 0: lexer = makeBasicLexer(parent); break;
    case 1: lexer = new QsciLexerCPP(parent); break;
    case 2: lexer = new QsciLexerPascal(parent); break;
    case 3:
    case 4: lexer = makeFrenchLexer(parent); break;
    case 5: lexer = new QsciLexerProperties(parent); break;
    default: return nullptr;
  }
  // Index 1 gives "Lxc". ChoisitAnalyseur, reloadStyles and setLexerStyles depend on this form:
  // three characters, the letter last.
  lexer->setObjectName(QStringLiteral("Lx") + QChar(QLatin1Char(letterOf(index))));
  // Generated programs align their comments in a column with blanks: every style writes
  // with the fixed-pitch face, keeping its own size, weight and slant.
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  QFont base = lexer->defaultFont();
  base.setFamily(fixed);
  lexer->setDefaultFont(base);
  for (int style = 0; style < 128; ++style) {
    // A style number without a description is not used by the lexer, so it is skipped.
    if (lexer->description(style).isEmpty()) continue;
    QFont font = lexer->font(style);
    font.setFamily(fixed);
    lexer->setFont(font, style);
  }
  applyStyles(lexer, index);
  return lexer;
}

// Inverse of indexOfLetter; an index outside 0 to 5 gives the null character.
char SyntaxManager::letterOf(int index) {
  static const char kLetters[] = "bcpfgi";
  return index >= 0 && index < 6 ? kLetters[index] : 0;
}

namespace {
std::string stylesFile() { return configFolder() + "Styles.s"; }
}  // namespace

const TSyntaxStyles& SyntaxManager::styles() const {
  // The parsed file stays cached until reloadStyles empties the optional or setLexerStyles
  // replaces it.
  if (!styles_) {
    std::string bytes;
    readFileBytes(stylesFile(), bytes);
    styles_ = ParseSyntaxStyles(bytes);
  }
  return *styles_;
}

void SyntaxManager::reloadStyles() {
  // Emptied before the loop, so that the first applyStyles below reads the file again instead of
  // the old cache.
  styles_.reset();
  for (QWidget* w : QApplication::allWidgets())
    if (auto* editor = qobject_cast<QsciScintilla*>(w); editor && editor->lexer()) {
      const QString name = editor->lexer()->objectName();
      // Lexers whose name is not three characters long were not named by makeLexer and keep their
      // colours.
      if (name.size() == 3) applyStyles(editor->lexer(), indexOfLetter(name.at(2).toLatin1()));
    }
}

void SyntaxManager::applyStyles(QsciLexer* lexer, int index) const {
  if (!lexer || index < 0) return;
  for (int style = 0; style < 128; ++style) {
    if (lexer->description(style).isEmpty()) continue;
    const auto it = styles().find({index, style});
    // A style without a user entry is set back to its default explicitly; this is what undoes a
    // former colour when an entry has been removed.
    lexer->setColor(it != styles().end() ? fromBgr(it->second) : lexer->defaultColor(style), style);
  }
}

bool SyntaxManager::setLexerStyles(int index, const std::map<int, uint32_t>& colours) {
  TSyntaxStyles all = styles();
  // Drops the former entries of this lexer and keeps those of the others; erase returns the next
  // iterator, so the loop must not advance again after it.
  for (auto it = all.begin(); it != all.end();) it = it->first.first == index ? all.erase(it) : std::next(it);
  for (const auto& [style, colour] : colours) all[{index, style}] = colour;
  // The cache is replaced before the editors are recoloured, because applyStyles reads it, and
  // before the write, so the colours hold even if writing fails.
  styles_ = all;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* editor = qobject_cast<QsciScintilla*>(w);
        editor && editor->lexer() && editor->lexer()->objectName() == QStringLiteral("Lx") + QChar(QLatin1Char(letterOf(index))))
      applyStyles(editor->lexer(), index);
  makeFolders(configFolder());
  return writeFileAtomic(stylesFile(), SyntaxStylesText(all));
}

QList<QPixmap> SyntaxManager::gutterPictures() const {
  // An empty list means no pictures were set; the drawn ones are then made once and kept.
  if (pictures_.isEmpty())
    for (int i = 0; i < 4; ++i) pictures_.append(drawnPicture(i));
  return pictures_;
}

SyntaxManager& syntaxManager() {
  static SyntaxManager manager;
  return manager;
}

void ChoisitAnalyseur(QsciScintilla* editor, char letter) {
  if (editor == nullptr) return;
  if (QsciLexer* present = editor->lexer()) {
    const std::string name = fromQ(present->objectName());
    // With "Lxc" present, 'c' stops here, while '?' goes on and becomes 'c', which builds a fresh
    // lexer of the same language. Without a lexer, '?' has no index and the function returns
    // below.
    if (name.size() < 3 || letter == name[2]) return;
    if (letter == '?') letter = name[2];
  }
  const SyntaxManager& manager = syntaxManager();
  const int index = SyntaxManager::indexOfLetter(letter);
  if (index < 0 || index >= manager.count()) return;
  QsciLexer* lexer = manager.makeLexer(index, editor);
  // The editor's paper is copied to the new lexer before it is installed, so that changing
  // language keeps the background colour.
  const QColor paper = editor->paper();
  lexer->setDefaultPaper(paper);
  lexer->setPaper(paper, lexer->defaultStyle());
  QsciLexer* old = editor->lexer();
  editor->setLexer(lexer);
  // Deleted once the editor has switched to the new lexer, and only if the editor is its parent; a
  // lexer owned elsewhere is left alone.
  if (old != nullptr && old->parent() == editor) delete old;
}

uint32_t MarkKindColour(int kind) {
  static const uint32_t kColours[] = {0x8080FF, 0x0070E0, 0xB0FFC0, 0xFFFFC0,
                                      0xD0FFD0, 0xD0FFFF, 0xFFFFFF, 0x00FF00};
  return kind >= 0 && kind < 8 ? kColours[kind] : 0xFFFFFF;
}

void MarqueLigne(QsciScintilla* editor, int line, int kind, const std::string& hint, int32_t colour) {
  if (editor == nullptr) return;
  prepareMarks(editor);
  // The old mark goes first, even when a new one follows, which keeps a single mark per editor.
  for (int m = kPictureMarker; m <= kBackgroundMarker; ++m) editor->markerDeleteAll(m);
  editor->setProperty(kHint, QString());
  if (line <= 0) return;

  // Kinds 0 to 7 share four pictures but have their own colours: kind 5 shows picture 1 (5 & 3) on
  // 0xD0FFFF.
  const int picture = kind & 3;
  const uint32_t bgr = colour > 0 ? static_cast<uint32_t>(colour) : MarkKindColour(kind);
  editor->setMarkerBackgroundColor(fromBgr(bgr), kBackgroundMarker);
  editor->markerAdd(line, kPictureMarker + picture);
  editor->markerAdd(line, kBackgroundMarker);
  editor->setProperty(kPicture, picture);
  editor->setProperty(kColour, bgr);
  editor->setProperty(kHint, toQ(hint));

  const int first = editor->firstVisibleLine();
  const int visible = static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  if (line < first)
    editor->setFirstVisibleLine(std::max(line - 2, 0));
  else if (line > first + visible - 1)
    editor->setFirstVisibleLine(std::max(line - visible + 2, 0));
  editor->viewport()->update();
}

std::optional<LineMark> CurrentMark(const QsciScintilla* editor) {
  if (editor == nullptr || !editor->property(kReady).toBool()) return std::nullopt;
  // The line comes from the marker, not from a stored number, because Scintilla moves markers with
  // their text when lines are inserted or removed above.
  const int line = editor->markerFindNext(0, 1u << kBackgroundMarker);
  if (line < 0) return std::nullopt;
  return LineMark{line, editor->property(kPicture).toInt(), editor->property(kColour).toUInt(),
                  fromQ(editor->property(kHint).toString())};
}
