/*
 * Runs the dialog that edits the colours of one lexer. The constructor gets a lexer for the sample
 * editor, copies the user's colours for it from the syntax manager into colours_, and lists the
 * styles that have a name. Each change goes through setStyleColour or resetStyle, which alter
 * colours_ and let refreshItem repaint both the row's swatch and the sample. The edited colours
 * reach the syntax manager only in Keep, which the OK button runs before it closes the dialog, so
 * cancelling drops them.
 */
#include "codegen/forms/syntax_style_form.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "platform/codec.h"

namespace {

// Red sits in the low byte: 0x0000FF gives QColor(255, 0, 0). Bits above the 24th are ignored.
QColor fromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
uint32_t toBgr(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

// A few lines that show the lexer's styles.
const char* sampleText(int index) {
  switch (index) {
    case 0: return "' Commentaire\r\nIf a = 10 Then\r\n  b$ = \"texte\"\r\nEndIf\r\n";
    case 1: return "/* Commentaire */\r\n#include <stdio.h>\r\nint main()\r\n{\r\n  char c = 'a';\r\n  printf(\"texte %d\", 10);\r\n  return 0;\r\n}\r\n";
    case 2: return "{ Commentaire }\r\nprogram essai;\r\nvar i : integer;\r\nbegin\r\n  i := 10; writeln('texte');\r\nend.\r\n";
    case 3:
    case 4: return "// Commentaire\r\nSi x > 3 Alors\r\n  Afficher \"texte\"\r\nFinSi\r\n";
    default: return "; Commentaire\r\n[Section]\r\nCle = valeur\r\n";
  }
}

}  // namespace

TSyntaxStyleForm::TSyntaxStyleForm(int index, QWidget* parent) : QDialog(parent), index_(index) {
  setObjectName(QStringLiteral("SyntaxStyleForm"));
  setWindowTitle(toQ("Couleurs de la syntaxe"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lbStyles"));
  row->addWidget(list_, 1);
  sample_ = new QsciScintilla(this);
  sample_->setObjectName(QStringLiteral("edExemple"));
  sample_->setUtf8(true);
  sample_->setEolMode(QsciScintilla::EolWindows);
  // The lexer may be null. The list then stays empty, currentStyle gives -1 and the colour buttons
  // do nothing, which keeps colourOf and refreshItem from using the null pointer.
  lexer_ = syntaxManager().makeLexer(index, sample_);
  if (lexer_) sample_->setLexer(lexer_);
  sample_->setText(toQ(sampleText(index)));
  sample_->setReadOnly(true);
  row->addWidget(sample_, 2);
  layout->addLayout(row);

  // The key pairs a lexer number with a style. A style without an entry in colours_ has the
  // lexer's default colour.
  for (const auto& [key, colour] : syntaxManager().styles())
    if (key.first == index) colours_[key.second] = colour;
  // Styles without a name are skipped, so a row number can differ from its style number; styles_
  // maps one to the other. It must grow before refreshItem is called, which ignores a row beyond
  // its end.
  for (int style = 0; lexer_ && style < 128; ++style) {
    const QString name = lexer_->description(style);
    if (name.isEmpty()) continue;
    styles_.push_back(style);
    list_->addItem(name);
    refreshItem(list_->count() - 1);
  }

  auto* buttons = new QHBoxLayout;
  auto* colour = new QPushButton(toQ("&Couleur..."), this);
  colour->setObjectName(QStringLiteral("bCouleur"));
  auto* reset = new QPushButton(toQ("&Par défaut"), this);
  reset->setObjectName(QStringLiteral("bDefaut"));
  auto* ok = new QPushButton(toQ("OK"), this);
  ok->setObjectName(QStringLiteral("bOk"));
  auto* cancel = new QPushButton(toQ("Annuler"), this);
  cancel->setObjectName(QStringLiteral("bAnnuler"));
  for (QPushButton* b : {colour, reset}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {ok, cancel}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // A cancelled chooser returns an invalid colour, passed on as nullopt so that the style keeps
  // its colour.
  askColour = [this](uint32_t current) -> std::optional<uint32_t> {
    const QColor chosen = QColorDialog::getColor(fromBgr(current), this, toQ("Couleur du style"));
    if (!chosen.isValid()) return std::nullopt;
    return toBgr(chosen);
  };
  connect(colour, &QPushButton::clicked, this, [this]() {
    const int style = currentStyle();
    if (style < 0 || !askColour) return;
    if (const auto chosen = askColour(colourOf(style))) setStyleColour(style, *chosen);
  });
  connect(list_, &QListWidget::itemDoubleClicked, colour, &QPushButton::click);
  connect(reset, &QPushButton::clicked, this, [this]() {
    if (currentStyle() >= 0) resetStyle(currentStyle());
  });
  connect(ok, &QPushButton::clicked, this, [this]() {
    Keep();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 360);
}

// The fallback asks for defaultColor and not the lexer's present colour, because refreshItem
// overwrites the latter with the user's choice.
uint32_t TSyntaxStyleForm::colourOf(int style) const {
  const auto it = colours_.find(style);
  return it != colours_.end() ? it->second : toBgr(lexer_->defaultColor(style));
}

// Setting the colour on the lexer also recolours the sample, since QScintilla tells the attached
// editor of the change.
void TSyntaxStyleForm::refreshItem(int row) {
  if (row < 0 || row >= static_cast<int>(styles_.size())) return;
  const int style = styles_[static_cast<size_t>(row)];
  QPixmap swatch(14, 14);
  swatch.fill(fromBgr(colourOf(style)));
  list_->item(row)->setIcon(QIcon(swatch));
  lexer_->setColor(fromBgr(colourOf(style)), style);
}

int TSyntaxStyleForm::currentStyle() const {
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(styles_.size()) ? styles_[static_cast<size_t>(row)] : -1;
}

// The mask keeps the three colour bytes, so 0xFF0000FF is stored as 0x0000FF. A style that has no
// row is stored too, but nothing is repainted.
void TSyntaxStyleForm::setStyleColour(int style, uint32_t colour) {
  colours_[style] = colour & 0xFFFFFF;
  for (size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i] == style) refreshItem(static_cast<int>(i));
}

// The entry is erased instead of being set to the default colour, so Keep hands over no colour for
// this style.
void TSyntaxStyleForm::resetStyle(int style) {
  colours_.erase(style);
  for (size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i] == style) refreshItem(static_cast<int>(i));
}

void TSyntaxStyleForm::Keep() {
  // The colours hold for this run even when the file cannot be written.
  if (!syntaxManager().setLexerStyles(index_, colours_))
    ShowMsg("Les couleurs ne peuvent pas être enregistrées dans le fichier \"Styles.s\".", 2);
}

bool TSyntaxStyleForm::Go() { return exec() == QDialog::Accepted; }
