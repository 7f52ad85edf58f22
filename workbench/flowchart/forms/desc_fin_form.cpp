/*
 * Two dialogs that change the flowchart at different moments. The end module dialog edits copies
 * of the fields and writes them when validated, while the arrow-head dialog applies each slider
 * movement to the link at once. Both keep references to the document and the module, which must
 * outlive them.
 */
#include "flowchart/forms/desc_fin_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/end_arrow_fields.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/module_dialogs.h"
#include "platform/codec.h"

namespace {
int lastPage = 0;  // the page shown last, shown again at the next opening
}

TDescFinForm::TDescFinForm(TOBox& box, TFigure& module, QWidget* parent)
    : QDialog(parent), box_(box), module_(module) {
  setWindowTitle(q("Propriétés de \"" + module.Title + "\""));
  auto* row = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(q("Titre (2 lignes maxi)"), this));
  edTitre = new QPlainTextEdit(this);
  edTitre->setLineWrapMode(QPlainTextEdit::NoWrap);
  edTitre->setMaximumHeight(52);
  left->addWidget(edTitre);
  left->addWidget(new QLabel(q("Retour"), this));
  edRetour = new QLineEdit(this);
  edRetour->setToolTip(q("Paramètre de sortie\nde la fonction"));
  left->addWidget(edRetour);
  left->addStretch();
  bValid = new QPushButton(q("Valider"), this);
  bAnnul = new QPushButton(q("Annuler"), this);
  left->addWidget(bValid);
  left->addWidget(bAnnul);
  row->addLayout(left);
  pages = new QTabWidget(this);
  MemoComm = new QPlainTextEdit(this);
  MemoComm->setToolTip(q("Bulle d'information facultative"));
  reTexteFin = new QPlainTextEdit(this);
  pages->addTab(MemoComm, q("Commentaire"));
  pages->addTab(reTexteFin, q("Texte de fin"));
  // Done once both tabs exist, because QTabWidget ignores an index that has no page. lastPage is
  // shared by successive dialogs and starts at the comment page.
  pages->setCurrentIndex(lastPage);
  pages->setMinimumWidth(260);
  row->addWidget(pages, 1);

  const TEndFields f = LoadEnd(module);
  setMemoText(MemoComm, f.comment);
  setMemoText(edTitre, f.title);
  setMemoText(reTexteFin, f.endText);
  edRetour->setText(q(f.result));
  connect(bValid, &QPushButton::clicked, this, &TDescFinForm::accept);
  connect(bAnnul, &QPushButton::clicked, this, &TDescFinForm::reject);
  connect(pages, &QTabWidget::currentChanged, this, [](int i) { lastPage = i; });
  bValid->setDefault(true);
  resize(480, 260);
}

// When ValidateEnd refuses, the module is not written and the dialog stays open with the user's
// text.
void TDescFinForm::accept() {
  TEndFields f{memoText(edTitre), memoText(MemoComm), memoText(reTexteFin), fromQ(edRetour->text())};
  if (!ValidateEnd(f)) return;
  setMemoText(MemoComm, f.comment);
  WriteEnd(box_, module_, f);
  QDialog::accept();
}

// The link at this output must exist, since it is dereferenced without a test.
TDepFlecheForm::TDepFlecheForm(TOBox& box, TFigure& module, int output, QWidget* parent)
    : QDialog(parent), box_(box), module_(module), output_(output) {
  setWindowTitle(q("Position pointe flèche"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(new QLabel(q("Début"), this));
  Tb = new QSlider(Qt::Horizontal, this);
  Tb->setTickPosition(QSlider::TicksAbove);
  Tb->setMinimum(0);
  const TArrowSlider s = ArrowSliderOf(*module.Link[static_cast<size_t>(output)]);
  Tb->setMaximum(s.maximum);
  Tb->setValue(s.position);
  Tb->setMinimumWidth(200);
  row->addWidget(Tb, 1);
  row->addWidget(new QLabel(q("Fin"), this));
  // Connected after the range and position are set, so opening the dialog moves nothing. The last
  // argument is true until one move has succeeded, which lets MoveArrowHead tell the first change
  // from those that follow.
  connect(Tb, &QSlider::valueChanged, this, [this](int p) {
    if (MoveArrowHead(box_, module_, output_, p, !changed_)) changed_ = true;
  });
}
