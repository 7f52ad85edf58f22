/*
 * Builds the drawing properties dialog in code and applies each change to the document at once,
 * with no confirming step. Opening takes a snapshot of the geometry, then fills the controls from
 * the document, and only then connects their signals. The size sliders scale from that snapshot,
 * while the arrow pad moves the modules step by step for as long as a button is held. A small
 * preview shows the reference module size and the chosen one.
 */
#include "flowchart/forms/orga_prop_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/drawing_properties.h"
#include "flowchart/forms/dialog_widgets.h"

namespace {

QSlider* slider(Qt::Orientation o, int min, int max, QWidget* parent) {
  auto* s = new QSlider(o, parent);
  s->setRange(min, max);
  s->setTickPosition(QSlider::TicksBelow);
  // A click beside the handle moves it by one position, where Qt's default page step of 10 would
  // cross nearly the whole range.
  s->setPageStep(1);
  return s;
}

// A rectangle of w by h framed in colour (0x00BBGGRR) at the centre of a w0 by h0 box.
void frameCentred(QPainter& p, int w0, int h0, int w, int h, uint32_t bgr) {
  // Red is in the lowest byte: 0x0070E0 gives red 224, green 112 and blue 0.
  p.setPen(QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)));
  // Half the spare room goes on each side: 100 by 50 in the 260 by 100 box starts at 80, 25.
  p.drawRect((w0 - w) / 2, (h0 - h) / 2, w, h);
}

}  // namespace

TOrgaPropForm::TOrgaPropForm(TOBox& box, int left, int top, QWidget* parent) : QDialog(parent), box_(box) {
  setWindowTitle(q("Propriétés"));
  // As a tool window that stays on top, the dialog remains visible beside the drawing it changes.
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  move(left, top);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(q("Contraste de la grille"), this));
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(new QLabel(q("Aucun"), this));
  tbGrille = slider(Qt::Horizontal, 0, 8, this);
  tbGrille->setToolTip(q("Si le contraste est à 0,\nla grille n'est pas dessinée"));
  gridRow->addWidget(tbGrille);
  gridRow->addWidget(new QLabel(q("Maxi"), this));
  layout->addLayout(gridRow);
  auto* arrows = new QGroupBox(q(" Pointes flèches "), this);
  auto* al = new QHBoxLayout(arrows);
  al->addWidget(new QLabel(q("Taille"), arrows));
  tbFleche = slider(Qt::Horizontal, 0, 10, arrows);
  al->addWidget(tbFleche);
  cbPleines = new QCheckBox(q("Pleines"), arrows);
  al->addWidget(cbPleines);
  layout->addWidget(arrows);
  cbFNoir = new QCheckBox(q("Sur fond noir"), this);
  cbNoColor = new QCheckBox(q("Pas de couleurs"), this);
  cbOmbrage = new QCheckBox(q("Ombrage des modules"), this);
  for (QCheckBox* c : {cbFNoir, cbNoColor, cbOmbrage}) layout->addWidget(c);
  auto* sizes = new QGroupBox(q(" Taille des modules "), this);
  auto* sg = new QGridLayout(sizes);
  PB = new QWidget(sizes);
  PB->setFixedSize(260, 100);
  // The preview is a bare widget; its painting is done in eventFilter, which avoids a class of its
  // own.
  PB->installEventFilter(this);
  tbWF = slider(Qt::Horizontal, -6, 14, sizes);
  tbWF->setToolTip(q("Liens : Il faudra peut être modifier la\nposition de certains segments verticaux"));
  tbHF = slider(Qt::Vertical, -5, 8, sizes);
  // A vertical slider normally has its maximum at the top; inverted, dragging down raises the
  // value and makes the modules higher, as the preview shows.
  tbHF->setInvertedAppearance(true);
  sg->addWidget(PB, 0, 0);
  sg->addWidget(tbHF, 0, 1);
  sg->addWidget(tbWF, 1, 0);
  layout->addWidget(sizes);
  auto* pad = new QGridLayout;
  // The three tables run in parallel, one entry per button. The low three bits of a tag are the
  // direction and the 8 marks a large move: 9 is direction 1 and large, 3 is direction 3 and
  // small. The cells are row and column; row 1, column 2 stays free for the reframing button.
  const int tags[] = {2, 1, 0, 3, 9, 8};
  const Qt::ArrowType types[] = {Qt::UpArrow, Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow};
  const int cells[6][2] = {{0, 2}, {1, 1}, {1, 3}, {2, 2}, {1, 0}, {1, 4}};
  timer_ = new QTimer(this);
  timer_->setInterval(200);
  // The timer repeats the move last stored by a pressed button.
  connect(timer_, &QTimer::timeout, this, [this] { NudgeModules(box_, direction_, big_, true); });
  for (int i = 0; i < 6; ++i) {
    auto* b = new QToolButton(this);
    b->setArrowType(types[i]);
    if (tags[i] == 0 || tags[i] == 1) b->setToolTip(q("Petit\ndéplacement"));
    if (tags[i] > 7) {
      b->setToolTip(q("Grand\ndéplacement"));
      b->setText(q(tags[i] == 9 ? "<<" : ">>"));
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    moves[static_cast<size_t>(i)] = b;
    pad->addWidget(b, cells[i][0], cells[i][1]);
    const int tag = tags[i];
    connect(b, &QToolButton::pressed, this, [this, tag] {
      direction_ = tag & 7;
      big_ = tag > 7;
      // The first move comes with the press itself and the timer adds one each 200 ms: a button
      // held for 700 ms moves the modules 4 times, at 0, 200, 400 and 600.
      NudgeModules(box_, direction_, big_, true);
      timer_->start();
    });
    connect(b, &QToolButton::released, timer_, &QTimer::stop);
  }
  SpeedButton7 = new QToolButton(this);
  SpeedButton7->setText(q("[ ]"));
  SpeedButton7->setToolTip(q("Recadrage"));
  pad->addWidget(SpeedButton7, 1, 2);
  layout->addLayout(pad);
  bFermer = new QToolButton(this);
  bFermer->setText(q("Fermer"));
  layout->addWidget(bFermer);

  // Opening: the geometry and undo snapshots, then the controls from the document.
  OpenDrawingProperties(box);
  // The values are set before the signals are connected below, so filling the controls does not
  // write back into the document.
  tbFleche->setValue(PositionOfArrowSize(box.ArrowHeadSize));
  cbPleines->setChecked(box.FullArrowHead);
  cbFNoir->setChecked(box.Color == 0);
  // Bit 0 of Background means no colours and bit 2, value 4, the shadows; the handlers below pass
  // the same bit numbers.
  cbNoColor->setChecked(box.Background & 1);
  cbOmbrage->setChecked(box.Background & 4);
  tbGrille->setValue(PositionOfGrid(box.Grid));

  connect(tbGrille, &QSlider::valueChanged, this, [this](int g) { SetGridPosition(box_, g); });
  connect(tbFleche, &QSlider::valueChanged, this, [this](int a) { SetArrowPosition(box_, a); });
  connect(cbPleines, &QCheckBox::toggled, this, [this](bool on) { SetFullArrowHead(box_, on); });
  connect(cbFNoir, &QCheckBox::toggled, this, [this](bool on) { SetBackgroundBit(box_, 1, on); });
  connect(cbNoColor, &QCheckBox::toggled, this, [this](bool on) { SetBackgroundBit(box_, 0, on); });
  connect(cbOmbrage, &QCheckBox::toggled, this, [this](bool on) { SetBackgroundBit(box_, 2, on); });
  connect(tbWF, &QSlider::valueChanged, this, [this](int w) {
    // 100 is the width of the reference frame drawn in eventFilter, as 50 is its height, so both
    // frames are on one scale.
    previewWidth_ = PreviewLength(SizeFactor(w), 100);
    PB->update();
    // The slider's position itself is passed, not the step since the last change, so moving back
    // and forth does not pile up scalings. The second argument is 0 for width and 1 for height.
    ScaleFromSnapshot(box_, 0, w);
  });
  connect(tbHF, &QSlider::valueChanged, this, [this](int h) {
    previewHeight_ = PreviewLength(SizeFactor(h), 50);
    PB->update();
    ScaleFromSnapshot(box_, 1, h);
  });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { Reframe(box_); });
  connect(bFermer, &QToolButton::clicked, this, &QDialog::accept);
  // finished comes for each way of ending the dialog, Escape included, so a move still repeating
  // stops here too.
  connect(this, &QDialog::finished, this, [this] {
    timer_->stop();
    box_.Repaint();
  });
}

bool TOrgaPropForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PB && event->type() == QEvent::Paint) {
    QPainter p(PB);
    p.fillRect(PB->rect(), Qt::white);
    frameCentred(p, PB->width(), PB->height(), 100, 50, 0x0070E0);
    // At the reference size the second frame would cover the first exactly, so it is left out.
    if (previewWidth_ != 100 || previewHeight_ != 50)
      frameCentred(p, PB->width(), PB->height(), previewWidth_, previewHeight_, 0x008000);
    // Returning true ends the handling of the paint event, so the widget does not paint itself
    // afterwards.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
