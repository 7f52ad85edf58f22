/*
 * Samples y(x(n)) for n from 0 to N - 1 and presents the values either as a constant table in the
 * chosen language or as a graph, two pages of one stack. Go must come first, since it sets the
 * language and the caller's editor and so decides where the table can be sent. TableClick fills
 * lines_, which the transfer to the editor or the clipboard then uses; GrapheClick computes its
 * own values and does not need a table. Changing a field clears current_ and lights the indicator
 * until the next successful build.
 */
#include "assistants/forms/gene_table_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <cmath>

#include "assistants/table_generator.h"
#include "codegen/forms/editor_helpers.h"
#include "common/config.h"
#include "flowchart/forms/choix_question.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/codec.h"
#include "platform/clipboard_service.h"
#include "platform/message_service.h"

TTableGraph::TTableGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Graph"));
  // Without tracking, move events would arrive only while a mouse button is held, and the
  // coordinates would not follow the pointer.
  setMouseTracking(true);
  setMinimumSize(560, 360);
}

// Only schedules a repaint; step_ still belongs to the old values until paintEvent has run.
void TTableGraph::setValues(std::vector<double> values) {
  values_ = std::move(values);
  update();
}

void TTableGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
  p.setPen(QColor(0x00, 0x80, 0x80));
  for (int x = 0; x < w; x += 8) p.drawLine(x, 0, x, h - 100 > 0 ? std::max(h - 100, 290) : h);
  const int bottom = std::max(h - 100, 290);
  for (int y = 0; y <= bottom; y += 8) p.drawLine(0, y, w, y);
  p.setPen(QColor(0xFF, 0xFF, 0x00));
  // The value 0 sits at y = 280, the horizontal axis on the grid just below it.
  p.drawLine(8, 8, 8, std::max(h - 90, 300));
  const int axis = (std::max(h - 120, 280) / 8) * 8;
  p.drawLine(0, axis, w - 16, axis);
  // Whole pixels between two points: 64 values in a width of 560 give 8. With no values, or more
  // values than pixels, the step is 0, and mouseMoveEvent then reports nothing instead of dividing
  // by it.
  step_ = values_.empty() ? 0 : w / static_cast<int>(values_.size());
  p.setRenderHint(QPainter::Antialiasing, true);
  QPoint previous;
  for (size_t n = 0; n < values_.size(); ++n) {
    const double y = values_[n];
    // One pixel per unit, upwards from y = 280: a value of 200.4 is rounded to 200 and drawn at
    // 80. Infinite and undefined values are drawn as 0, and the clamp keeps huge ones within what
    // the conversion to int can hold.
    const int py = 280 - static_cast<int>(std::isfinite(y) ? std::clamp(std::nearbyint(y), -10000.0, 10000.0) : 0);
    const QPoint point(step_ * static_cast<int>(n) + 8, py);
    // Each pair of points is joined twice: directly in cyan, and in white as a step that holds the
    // previous value until the next point.
    if (n > 0) {
      p.setPen(QColor(0x00, 0xFF, 0xFF));
      p.drawLine(previous, point);
      p.setPen(Qt::white);
      p.drawLine(previous, QPoint(point.x(), previous.y()));
      p.drawLine(QPoint(point.x(), previous.y()), point);
    }
    p.setPen(Qt::red);
    p.drawEllipse(point, 2, 2);
    previous = point;
  }
}

void TTableGraph::mouseMoveEvent(QMouseEvent* event) {
  // step_ is 0 until the first paint with values, and pointed may be unset; calling an empty
  // std::function would throw.
  if (step_ > 0 && pointed) {
    const int x = static_cast<int>(event->position().x()), y = static_cast<int>(event->position().y());
    // Reverses the drawing formula, with half a step added to pick the nearest point. With a step
    // of 8, point 3 is drawn at x = 32 and the pixels 28 to 35 all give n = 3. The y shown is the
    // pointer's height, not the value of that point.
    pointed(q("n = " + std::to_string((x + step_ / 2 - 8) / step_) + "   y = " + std::to_string(280 - y)));
  }
  QWidget::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------

TGeneTable::TGeneTable(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GeneTable"));
  setWindowTitle(q("Plexoria - Produire une table"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(q("Nombre de points N"), this), 0, 0);
  Npoints = new QSpinBox(this);
  Npoints->setObjectName(QStringLiteral("Npoints"));
  Npoints->setRange(kTableMinPoints, kTableMaxPoints);
  Npoints->setValue(64);
  Npoints->setToolTip(q("Attention à la place occupée en mémoire"));
  fields->addWidget(Npoints, 0, 1);
  LEDPaint1 = new QLabel(this);
  LEDPaint1->setObjectName(QStringLiteral("LEDPaint1"));
  LEDPaint1->setFixedSize(14, 14);
  LEDPaint1->setToolTip(q("Expression modifiée"));
  fields->addWidget(LEDPaint1, 0, 2);
  fields->addWidget(new QLabel(q("x(n) ="), this), 1, 0);
  Variable = new QLineEdit(q("2*pi*n/64"), this);
  Variable->setObjectName(QStringLiteral("Variable"));
  fields->addWidget(Variable, 1, 1, 1, 3);
  fields->addWidget(new QLabel(q("y(x) ="), this), 2, 0);
  // With the default fields x makes one full turn over the 64 points, so y starts at 127, reaches
  // 254 at n = 16 and falls to 0 at n = 48, all within a byte.
  Fonction = new QLineEdit(q("127*(1+sin(X))"), this);
  Fonction->setObjectName(QStringLiteral("Fonction"));
  fields->addWidget(Fonction, 2, 1, 1, 3);
  for (QLineEdit* e : {Variable, Fonction}) e->setToolTip(q("On peut utiliser toute\rfonction mathématique courante"));
  xyMouse = new QLabel(this);
  xyMouse->setObjectName(QStringLiteral("xyMouse"));
  fields->addWidget(xyMouse, 0, 3);
  layout->addLayout(fields);
  stack_ = new QStackedWidget(this);
  edTable = makeProgramEditor(stack_, 'c');
  edTable->setObjectName(QStringLiteral("edTable"));
  Graph = new TTableGraph(stack_);
  Graph->pointed = [this](const QString& text) { xyMouse->setText(text); };
  stack_->addWidget(edTable);
  stack_->addWidget(Graph);
  layout->addWidget(stack_, 1);
  auto* buttons = new QHBoxLayout;
  bTableEE = new QPushButton(q("Construire la table"), this);
  bTableEE->setObjectName(QStringLiteral("bTableEE"));
  bGraph = new QPushButton(q("Voir Graphe"), this);
  bGraph->setObjectName(QStringLiteral("bGraph"));
  bValid = new QPushButton(q(" Valider et transférer\nen début d'algorithme"), this);
  bValid->setObjectName(QStringLiteral("bValid"));
  bCopy = new QPushButton(q("Copier la table et quitter"), this);
  bCopy->setObjectName(QStringLiteral("bCopy"));
  bferme = new QPushButton(q("Fermer"), this);
  bferme->setObjectName(QStringLiteral("bferme"));
  for (QPushButton* b : {bTableEE, bGraph, bValid, bCopy, bferme}) buttons->addWidget(b);
  layout->addLayout(buttons);
  resize(640, 560);
  connect(bTableEE, &QPushButton::clicked, this, [this]() { TableClick(); });
  connect(bGraph, &QPushButton::clicked, this, &TGeneTable::GrapheClick);
  connect(bValid, &QPushButton::clicked, this, &TGeneTable::bValidClick);
  connect(bCopy, &QPushButton::clicked, this, &TGeneTable::bCopyClick);
  connect(bferme, &QPushButton::clicked, this, &QDialog::reject);
  // The table's editor would take Escape for itself: it closes the window as "Fermer" does.
  edTable->installEventFilter(this);
  // Connected after the default values are set; from here on, a change to any of the three fields
  // marks the table as out of date.
  connect(Npoints, &QSpinBox::valueChanged, this, &TGeneTable::sTexteChange);
  connect(Variable, &QLineEdit::textChanged, this, &TGeneTable::sTexteChange);
  connect(Fonction, &QLineEdit::textChanged, this, &TGeneTable::sTexteChange);
}

void TGeneTable::led(bool on) {
  LEDPaint1->setStyleSheet(on ? QStringLiteral("background-color: #ff3030; border-radius: 7px")
                              : QStringLiteral("background-color: #505050; border-radius: 7px"));
}

bool TGeneTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edTable && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    reject();
    // Returning true stops the key here; all other events go on to the editor through the base
    // class.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The caller's editor is kept as a plain pointer and written to on "Valider". When the window is
// not modal, this method returns before that, so the editor must still exist when the button is
// pressed.
void TGeneTable::Go(QsciScintilla* callerEditor, char lang, bool modal) {
  caller_ = callerEditor;
  lang_ = lang;
  // Both transfers stay disabled until TableClick succeeds; which of them is visible depends on
  // whether there is an editor to receive the table.
  bCopy->setEnabled(false);
  bValid->setEnabled(false);
  bCopy->setVisible(!caller_);
  bValid->setVisible(caller_ != nullptr);
  ChoisitAnalyseur(edTable, lang);
  setEditorText(edTable, TableInstructions(lang));
  stack_->setCurrentWidget(edTable);
  // Forces a rebuild even if the fields have not changed, since the language may differ from the
  // last opening.
  current_ = false;
  led(true);
  bGraph->setFocus();
  if (modal) {
    exec();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void TGeneTable::sTexteChange() {
  current_ = false;
  led(true);
}

// Puts the message above the present text, after bringing the editor page forward in case the
// graph was showing. Field 1 is x(n) and field 2 is y(x); any other number gives the message
// without a selection.
void TGeneTable::showError(int field, int pos, const std::string& text) {
  stack_->setCurrentWidget(edTable);
  setEditorText(edTable, text + "\r\n" + editorText(edTable));
  QLineEdit* edit = field == 1 ? Variable : Fonction;
  if (field == 1 || field == 2) {
    edit->setFocus();
    // pos counts from 1 and the selection from 0; a pos of 0 marks the first character.
    edit->setSelection(pos > 0 ? pos - 1 : 0, 1);
  }
}

bool TGeneTable::TableClick() {
  if (current_) return true;  // built from these expressions already
  stack_->setCurrentWidget(edTable);
  TTableRequest r;
  r.points = Npoints->value();
  r.xOfN = fromQ(Variable->text());
  r.yOfX = fromQ(Fonction->text());
  r.lang = lang_;
  // The callback decides whether the build goes on after an out-of-range value. The hook, when
  // set, replaces the question; otherwise answer 1, "Ignorer", continues and any other answer
  // gives up.
  const TTableResult t = BuildTable(r, [this](int n, double y) {
    if (outOfRangeHook) return outOfRangeHook(n, y);
    return ChooseAnswer("Débordement : une valeur externe à\rl'intervalle [0,$ff] a été trouvée",
                        "Abandonner|Ignorer|", "Plexoria", this) == 1;
  });
  if (!t.ok) {
    // A build can fail without an error text; then nothing is added to the editor and the caller
    // only gets false.
    if (!t.error.empty()) showError(t.errorField, t.errorPos, t.error);
    return false;
  }
  lines_ = t.lines;
  std::string table;
  for (const std::string& l : lines_) table += l + "\r\n";
  // The instructions stay below the table.
  std::string rest = editorText(edTable);
  // Cutting at the heading of the instructions removes an older table and any error messages above
  // it, so a rebuild replaces them instead of piling up. The text searched for must match that
  // heading, spaces included; if it is not found, the whole old text stays below the new table.
  if (const size_t at = rest.find(TableCommentMarks(lang_).first + "               Création"); at != std::string::npos)
    rest = rest.substr(at);
  setEditorText(edTable, table + rest);
  current_ = true;
  led(false);
  bCopy->setEnabled(true);
  bValid->setEnabled(true);
  return true;
}

// Evaluates the points directly, so the graph can be seen before any table is built, and no
// question is asked about values outside 0 to 255.
void TGeneTable::GrapheClick() {
  std::vector<double> values;
  TTableRequest r;
  r.points = Npoints->value();
  r.xOfN = fromQ(Variable->text());
  r.yOfX = fromQ(Fonction->text());
  for (int n = 0; n < r.points; ++n) {
    double y = 0;
    int field = 0, pos = 0;
    if (!TableValue(r, n, y, field, pos)) {
      showError(field, pos,
                field == 1 ? "Erreur dans l'expression de la variable: " : "Erreur dans l'expression de la fonction: ");
      break;
    }
    values.push_back(y);
  }
  // If the very first point fails there is nothing to draw, and the editor stays in front with the
  // error message.
  if (values.empty()) return;
  Graph->setValues(std::move(values));
  stack_->setCurrentWidget(Graph);
}

void TGeneTable::bValidClick() {
  if (!caller_ || lines_.empty()) return;
  std::string table;
  for (const std::string& l : lines_) table += l + "\r\n";
  // setEditorText replaces the whole content, so the caller's own text is read back and put after
  // the table and a blank line.
  setEditorText(caller_, table + "\r\n" + editorText(caller_));
  accept();
  close();
}

void TGeneTable::bCopyClick() {
  std::string table;
  for (const std::string& l : lines_) table += l + "\r\n";
  clipboardService().setText(table);
  accept();
  close();
}
